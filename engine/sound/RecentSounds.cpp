/*
 * Holds shared buffer references in order of last use, with a running byte total that has to
 * change along with each insertion and removal.
 */
#include "engine/sound/RecentSounds.h"

namespace engine {

std::size_t RecentSounds::bytesOf(const SoundBuffer& b) {
    return static_cast<std::size_t>(b.frames()) * static_cast<std::size_t>(b.channels()) *
           sizeof(std::int16_t);
}

void RecentSounds::use(const SoundBufferPtr& buffer) {
    if (!buffer || buffer->empty()) {
        return;
    }
    for (auto it = buffers_.begin(); it != buffers_.end(); ++it) {
        if (*it == buffer) {
            buffers_.splice(buffers_.begin(), buffers_, it);
            return;
        }
    }
    const std::size_t bytes = bytesOf(*buffer);
    // Tested before inserting, so an oversized buffer evicts nothing.
    if (bytes > budget_) {
        return;
    }
    buffers_.push_front(buffer);
    held_ += bytes;
    // The newcomer at the front fits the budget alone, so eviction from the back stops before
    // reaching it.
    while (held_ > budget_) {
        held_ -= bytesOf(*buffers_.back());
        buffers_.pop_back();
    }
}

void RecentSounds::clear() {
    buffers_.clear();
    held_ = 0;
}

}  // namespace engine
