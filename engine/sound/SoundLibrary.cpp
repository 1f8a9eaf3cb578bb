/*
 * Finds the file behind a sound name, decodes it and remembers the buffer by weak reference. A
 * recording is therefore shared while something holds it and decoded again once the last holder
 * has let go. Names that lead to no file get a silent buffer.
 */
#include "engine/sound/SoundLibrary.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/sound/SoundDecoder.h"

namespace engine {

namespace {

bool canOpen(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return false;
    }
    SDL_RWclose(rw);
    return true;
}

}  // namespace

SoundLibrary::SoundLibrary(std::string contentDir) : contentDir_(std::move(contentDir)) {}

// Registering a name again replaces its path, but load() keeps returning the earlier buffer for as
// long as that is held.
void SoundLibrary::registerFile(const std::string& name, std::string path) {
    files_[name] = std::move(path);
}

bool SoundLibrary::safeName(const std::string& name) {
    // Names come from authored content and the app; they must not reach outside the sound
    // folder, so only plain file-name characters pass.
    if (name.empty() || name.size() > 200 || name[0] == '.') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    // Single dots inside a name pass, so "a.b" is accepted and "a..b" is not.
    return name.find("..") == std::string::npos;
}

std::string SoundLibrary::resolve(const std::string& name) const {
    // Registered names skip the character check, so their paths may lie outside the sound folder.
    const auto registered = files_.find(name);
    if (registered != files_.end()) {
        return registered->second;
    }
    if (!safeName(name)) {
        return {};
    }
    const std::string base =
        (contentDir_.empty() ? std::string(".") : contentDir_) + "/sound/" + name;
    // Order matters: the .ogg file wins when both exist.
    for (const char* ext : {".ogg", ".wav"}) {
        if (canOpen(base + ext)) {
            return base + ext;
        }
    }
    return {};
}

SoundBufferPtr SoundLibrary::load(const std::string& name) {
    // A name seen for the first time gets an empty entry here, whose lock() yields null just as an
    // expired one does.
    auto& slot = cache_[name];
    if (SoundBufferPtr held = slot.lock()) {
        return held;
    }
    SoundBufferPtr buffer;
    if (files_.count(name) == 0 && !safeName(name)) {
        logLine("sound: '" + name + "' is not a valid sound name; it stays silent");
        buffer = SoundBuffer::silent(name);
    } else {
        const std::string path = resolve(name);
        if (path.empty()) {
            logLine("sound: no file for '" + name + "' in " + contentDir_ +
                    "/sound (.ogg or .wav); it stays silent");
            buffer = SoundBuffer::silent(name);
        } else {
            buffer = decodeSoundFile(path, name);
        }
    }
    // Silent results are remembered too, so a bad name is not tried and logged again while its
    // buffer is held.
    slot = buffer;
    return buffer;
}

// A silent buffer counts as loaded as long as it is held.
bool SoundLibrary::isLoaded(const std::string& name) const {
    const auto it = cache_.find(name);
    return it != cache_.end() && !it->second.expired();
}

std::size_t SoundLibrary::loadedCount() const {
    std::size_t n = 0;
    // Expired entries are dropped while counting; erase() returns the following iterator, so only
    // the other branch advances.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.expired()) {
            it = cache_.erase(it);
        } else {
            ++n;
            ++it;
        }
    }
    return n;
}

}  // namespace engine
