/*
 * Pulls a file into memory in chunks of 16384 bytes, testing the size limit on the reported size
 * and again on the bytes that arrive. Each failure return leaves the output string empty and the
 * error text set, while success does not touch the error text.
 */
#include "engine/files/FileReader.h"

#include <SDL.h>

namespace engine {

FileStatus readFile(const std::string& path, std::string& out, std::string& error) {
    out.clear();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        error = SDL_GetError();
        return FileStatus::IoError;
    }
    // A negative size means the length is unknown: the early limit check, the reserve and the
    // later length comparison then have no effect.
    Sint64 size = SDL_RWsize(rw);
    if (size > static_cast<Sint64>(kMaxReadFileBytes)) {
        SDL_RWclose(rw);
        error = "file too large";
        return FileStatus::IoError;
    }
    if (size > 0) {
        out.reserve(static_cast<std::size_t>(size));
    }
    char chunk[16384];
    // A read returns 0 both at the end and on failure, so old error text is cleared first.
    SDL_ClearError();
    while (true) {
        std::size_t got = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (got == 0) {
            break;
        }
        out.append(chunk, got);
        if (out.size() > kMaxReadFileBytes) {
            SDL_RWclose(rw);
            out.clear();
            error = "file too large";
            return FileStatus::IoError;
        }
    }
    // A read that stopped short of the size (a folder, a failing disk) is an error, not a
    // shorter file.
    const char* sdlError = SDL_GetError();
    bool failed = (size >= 0 && static_cast<Sint64>(out.size()) != size) ||
                  (sdlError != nullptr && *sdlError != '\0');
    SDL_RWclose(rw);
    if (failed) {
        error = (sdlError != nullptr && *sdlError != '\0') ? sdlError : "short read";
        out.clear();
        return FileStatus::IoError;
    }
    return FileStatus::Ok;
}

void endFileReadingOnThisThread() {
    SDL_TLSCleanup();
}

}  // namespace engine
