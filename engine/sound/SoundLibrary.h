#pragma once
// Recordings by name. A name maps to a file in the content's sound folder
// (<content>/sound/<name>.ogg, or .wav), unless a file was registered for it explicitly. A
// recording is decoded on first use and kept only while something holds it: the cache keeps
// weak references, so the memory of a page's recordings goes when the page's clips and the
// voices still playing them are gone, while a recording held for the whole run (the root's)
// simply stays.

#include <map>
#include <memory>
#include <string>

#include "engine/sound/SoundBuffer.h"

namespace engine {

class SoundLibrary {
  public:
    /// `contentDir` is the content folder; recordings are looked for in its "sound" folder.
    explicit SoundLibrary(std::string contentDir = {});

    void setContentDir(std::string dir) { contentDir_ = std::move(dir); }
    const std::string& contentDir() const { return contentDir_; }

    /// Makes `name` load from `path` (any SDL_RWops path) instead of the sound folder.
    void registerFile(const std::string& name, std::string path);

    /// The decoded recording for `name`, shared with every other current user of it. A name
    /// that is not a plain file name, or has no file, or cannot be decoded gives a silent
    /// buffer and one log line.
    SoundBufferPtr load(const std::string& name);

    /// Whether `name` is decoded and held by someone now.
    bool isLoaded(const std::string& name) const;
    /// How many recordings are decoded and held now.
    std::size_t loadedCount() const;

    /// The file `name` would be read from, or empty when there is none (or the name is unsafe).
    std::string resolve(const std::string& name) const;

  private:
    static bool safeName(const std::string& name);

    std::string contentDir_;
    std::map<std::string, std::string> files_;
    mutable std::map<std::string, std::weak_ptr<const SoundBuffer>> cache_;
};

}  // namespace engine
