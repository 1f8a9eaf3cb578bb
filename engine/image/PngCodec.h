#pragma once
// PNG files to pixels and back. Decoding accepts PNG only; anything that cannot be read or
// decoded gives an error message and an empty image, never a crash. Files are read and written
// through SDL_RWops so that they may live in an application package or a browser's file system.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/BitmapData.h"

namespace engine {

/// An image as it came out of a file: straight RGBA pixels, or an error and no pixels.
struct ImageResult {
    BitmapData image;
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
};

/// The largest width or height accepted, so a hostile header cannot make us allocate gigabytes.
constexpr int kMaxImageSide = 16384;

/// Decodes PNG bytes in memory.
ImageResult decodePng(const std::uint8_t* data, std::size_t size);

/// Reads and decodes a PNG file. On failure the error names the file and the reason, and the
/// same line goes to the debug log.
ImageResult loadPng(const std::string& path);

/// Encodes straight RGBA pixels as PNG; empty if the image is empty or malformed.
std::vector<std::uint8_t> encodePng(const BitmapData& image);

/// Writes a PNG file. Returns false, with a reason in `error` if given, when it cannot.
bool savePng(const std::string& path, const BitmapData& image, std::string* error = nullptr);

}  // namespace engine
