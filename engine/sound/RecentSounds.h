#pragma once
// Keeps the most recently played sound assets decoded, up to a memory budget. The app makes a
// sound asset afresh on every tap that plays it and lets go of it once it has played, which on
// its own would decode the same short recording again on every tap; holding the last few keeps
// a repeated tap free of decoding, while the budget keeps the memory of assets that are no
// longer played from growing: the least recently used goes first.

#include <cstddef>
#include <list>

#include "engine/sound/SoundBuffer.h"

namespace engine {

class RecentSounds {
  public:
    /// `budgetBytes` bounds the decoded samples held; a single recording larger than that is
    /// not held at all.
    explicit RecentSounds(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    /// Marks `buffer` as just used, holding it and letting go of the oldest beyond the budget.
    void use(const SoundBufferPtr& buffer);
    /// Lets go of everything.
    void clear();

    std::size_t heldBytes() const { return held_; }
    std::size_t count() const { return buffers_.size(); }

    /// About 45 seconds of mono speech.
    static constexpr std::size_t kDefaultBudget = 4u << 20;

  private:
    static std::size_t bytesOf(const SoundBuffer& b);

    std::size_t budget_;
    std::size_t held_ = 0;
    std::list<SoundBufferPtr> buffers_;  // most recent first
};

}  // namespace engine
