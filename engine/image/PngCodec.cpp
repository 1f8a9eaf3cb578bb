/*
 * Wraps stb for the pixel work and SDL_RWops for the file work, and keeps the two apart. Loading
 * reads the whole file into a byte vector and hands it to the in-memory decoder; saving encodes
 * into a byte vector first and opens the file only once there is something to write. Failures
 * travel as text in a result or as an empty vector, and the path-based functions add the path and
 * log the line.
 */
#include "engine/image/PngCodec.h"

#include <SDL.h>

#include "engine/core/Log.h"

// The stb implementations live here and nowhere else in the engine.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// The macro is expanded inside the stb_image implementation, so PngCodec.h, which defines the
// constant, has to be included before it.
#define STBI_MAX_DIMENSIONS engine::kMaxImageSide
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        error = "cannot open: " + std::string(SDL_GetError());
        return false;
    }
    const Sint64 size = SDL_RWsize(rw);
    // A negative size means SDL cannot tell the length; anything over 1 GiB is refused with the
    // same message, before memory is reserved for it.
    if (size < 0 || size > (Sint64{1} << 30)) {
        SDL_RWclose(rw);
        error = "cannot read its size";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with no bytes; decodePng then reports it as "no
    // data".
    const std::size_t got = size > 0 ? SDL_RWread(rw, out.data(), 1, out.size()) : 0;
    SDL_RWclose(rw);
    if (got != out.size()) {
        error = "short read";
        return false;
    }
    return true;
}

}  // namespace

ImageResult decodePng(const std::uint8_t* data, std::size_t size) {
    ImageResult result;
    if (data == nullptr || size == 0) {
        result.error = "no data";
        return result;
    }
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        result.error = "too large";
        return result;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, STBI_rgb_alpha);
    if (pixels == nullptr) {
        const char* why = stbi_failure_reason();
        result.error = std::string("not a readable PNG: ") + (why ? why : "unknown reason");
        return result;
    }
    result.image.width = w;
    result.image.height = h;
    // STBI_rgb_alpha makes stb deliver four channels whatever the file holds, hence the factor 4.
    // A 100 by 50 image copies 20000 bytes.
    result.image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return result;
}

ImageResult loadPng(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    ImageResult result;
    if (!readWholeFile(path, bytes, result.error)) {
        result.error = "image " + path + ": " + result.error;
        logLine(result.error);
        return result;
    }
    // This replaces the whole result, so the path prefix is added again for decoding errors.
    result = decodePng(bytes.data(), bytes.size());
    if (!result.ok()) {
        result.error = "image " + path + ": " + result.error;
        logLine(result.error);
    }
    return result;
}

std::vector<std::uint8_t> encodePng(const BitmapData& image) {
    std::vector<std::uint8_t> out;
    if (image.empty() || image.width > kMaxImageSide || image.height > kMaxImageSide ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        return out;
    }
    // The lambda captures nothing, so it converts to the plain function pointer stb expects; the
    // output vector arrives through the context argument.
    auto append = [](void* context, void* data, int size) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        v->insert(v->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        out.clear();
    }
    return out;
}

bool savePng(const std::string& path, const BitmapData& image, std::string* error) {
    auto fail = [&](const std::string& why) {
        const std::string line = "snapshot " + path + ": " + why;
        logLine(line);
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    const std::vector<std::uint8_t> bytes = encodePng(image);
    if (bytes.empty()) {
        return fail("nothing to encode");
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "wb");
    if (rw == nullptr) {
        return fail("cannot open for writing: " + std::string(SDL_GetError()));
    }
    const std::size_t wrote = SDL_RWwrite(rw, bytes.data(), 1, bytes.size());
    // Closing can flush buffered bytes and fail, so its result counts as much as the write count.
    // It runs before the test so that the handle is released either way.
    const bool closed = SDL_RWclose(rw) == 0;
    if (wrote != bytes.size() || !closed) {
        return fail("write failed");
    }
    return true;
}

}  // namespace engine
