#pragma once
// Reads a whole file through SDL_RWops, so that the same call reaches a plain file on a desktop,
// an asset inside an Android package or a file in a browser's virtual file system. Safe to call
// from any thread.

#include <cstddef>
#include <string>

#include "engine/files/FileStatus.h"

namespace engine {

/// Largest file readFile accepts; shipped text and images are far smaller.
constexpr std::size_t kMaxReadFileBytes = 64u * 1024u * 1024u;

/// Reads the bytes of `path` into `out`. Ok, or IoError with `error` set (missing, unreadable,
/// a folder, larger than kMaxReadFileBytes).
FileStatus readFile(const std::string& path, std::string& out, std::string& error);

/// Frees what reading left on the calling thread (SDL keeps its error text per thread and frees
/// it only for threads it made itself). A thread of ours that read files calls this last.
void endFileReadingOnThisThread();

}  // namespace engine
