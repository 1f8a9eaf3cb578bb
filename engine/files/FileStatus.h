#pragma once
// How an attempt to reach a shipped file ended. A security error means the path was refused
// before anything was read (it leaves the content folder); an I/O error means the file was
// allowed but could not be read (missing, unreadable, too large).

namespace engine {

enum class FileStatus { Ok, IoError, SecurityError };

/// "ok", "io error" or "security error", for log lines.
const char* fileStatusName(FileStatus status);

}  // namespace engine
