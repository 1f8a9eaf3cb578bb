/*
 * Writes each share as a picture and a text file in a folder of its own, then opens that folder.
 * deliverShare() settles the base folder, claims a free name and writes both files; only then does
 * it set lastFolder_ and call the opener. A failure before that point logs one line and leaves
 * lastFolder_ empty.
 */
#include "engine/services/DesktopShareService.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/net/PercentEncoding.h"
#include "engine/platform/UserDataFolder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string defaultBaseFolder() {
    const std::string user = userDataFolder();
    return user.empty() ? std::string() : (fs::path(user) / "shares").string();
}

bool writeBytes(const fs::path& file, const void* data, std::size_t size, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "wb");
    if (rw == nullptr) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = SDL_RWwrite(rw, data, 1, size) == size;
    if (!ok) {
        error = SDL_GetError();
    }
    // Buffered bytes may reach the disk only on close, so a failed close counts as a failed write.
    // An earlier write error keeps its own message.
    if (SDL_RWclose(rw) != 0 && ok) {
        error = SDL_GetError();
        return false;
    }
    return ok;
}

}  // namespace

bool openFolderWithSystem(const std::string& folder) {
    const std::string url = "file://" + percentEncodeKeeping(folder, "/");
    if (SDL_OpenURL(url.c_str()) != 0) {
        logLine("share: could not open the folder " + folder + ": " + SDL_GetError());
        return false;
    }
    return true;
}

DesktopShareService::DesktopShareService(std::string baseFolder, FolderOpener openFolder)
    : baseFolder_(std::move(baseFolder)), openFolder_(std::move(openFolder)) {
    // Calling an empty std::function throws, so deliverShare() relies on one being set here.
    if (!openFolder_) {
        openFolder_ = openFolderWithSystem;
    }
}

void DesktopShareService::deliverShare(const std::string& text, const BitmapData& image,
                                       const std::string& link) {
    lastFolder_.clear();
    const std::string base = baseFolder_.empty() ? defaultBaseFolder() : baseFolder_;
    if (base.empty()) {
        logLine("share: no per-user data folder to write the share to");
        return;
    }
    std::error_code ec;
    // A failure here surfaces in the loop below, where create_directory fails in turn and sets ec.
    fs::create_directories(base, ec);
    // create_directory is false for a name that exists, so a folder is never reused.
    fs::path folder;
    for (int n = 1;; ++n) {
        folder = fs::path(base) / ("share-" + std::to_string(n));
        if (fs::create_directory(folder, ec)) {
            break;
        }
        // A taken name leaves ec clear and the loop goes on: with share-1 and share-2 present, the
        // third pass makes share-3. A real error stops it at once, and share-100000 is the last
        // name tried.
        if (ec || n >= 100000) {
            logLine("share: cannot make a folder in " + base +
                    (ec ? ": " + ec.message() : std::string()));
            return;
        }
    }
    std::string error;
    const std::vector<std::uint8_t> png = encodePng(image);
    const std::string message = text + "\n" + link + "\n";
    bool written = !png.empty();
    if (!written) {
        error = "the picture is empty";
    }
    // The && chain stops at the first failure, so error still holds its cause when logged.
    written = written && writeBytes(folder / "picture.png", png.data(), png.size(), error) &&
              writeBytes(folder / "message.txt", message.data(), message.size(), error);
    if (!written) {
        logLine("share: cannot write the share to " + folder.string() + ": " + error);
        fs::remove_all(folder, ec);
        return;
    }
    lastFolder_ = folder.string();
    logLine("share: the picture and the message are in " + lastFolder_);
    openFolder_(lastFolder_);
}

}  // namespace engine
