#pragma once
// A running world for the sound tests: a runtime on virtual time, a headless sound system on
// its clock whose every mixed sample is kept, a symbol library whose clips are sound-bound, and
// a content folder for the recordings. Ticks come every 1/30 s from time 0, so tick n mixes up
// to sample n * 1470 exactly.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/display/Clip.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/AudioFormat.h"
#include "engine/sound/ClipSoundDecorator.h"
#include "engine/sound/SoundSystem.h"

namespace sound_test {

/// A sound clip as the app drives one: still at frame 1, and at each end frame (its symbol's
/// `data endFrames` line) it stops and, while `loopLabel` is set, plays again from that label.
class SegmentClip : public engine::Clip {
  public:
    SegmentClip() {
        addFrameScript(1, [this] { stop(); });
        const engine::Timeline* t = timeline();
        if (t == nullptr || t->data.count("endFrames") == 0) {
            return;
        }
        const auto it = t->data.find("endFrames");
        std::stringstream list(it->second);
        std::string item;
        while (std::getline(list, item, ',')) {
            addFrameScript(std::stoi(item), [this] {
                stop();
                if (!loopLabel.empty()) {
                    gotoAndPlay(loopLabel);
                }
            });
        }
    }
    static inline std::string loopLabel;
};

/// Every sample of frame F (from 1) of the recording holds (F + base) * 8, so the output says
/// which frame of which recording sounds.
inline std::vector<std::int16_t> codedRecording(int frames, int base = 0) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames) * 1470);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<std::int16_t>((static_cast<int>(i / 1470) + 1 + base) * 8);
    }
    return s;
}

struct SoundWorld {
    ContentFolder content;
    engine::SymbolLibrary library;
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(engine::Runtime::Options{true, 1});
    std::shared_ptr<engine::SoundSystem> sound =
        engine::SoundSystem::createHeadless(runtime->clock(), content.path());
    std::vector<float> mixed;  // interleaved stereo, from sample 0

    SoundWorld() {
        sound->nullOutput()->setCapture(&mixed);
        engine::installClipSound(library, sound);
        library.classes().add<SegmentClip>("Talk");
        std::weak_ptr<engine::SoundSystem> weak = sound;
        runtime->addEnterFrame([weak] {
            if (auto s = weak.lock()) {
                s->update();
            }
        });
        SegmentClip::loopLabel.clear();
    }
    ~SoundWorld() {
        // The runtime's teardown ends the clips, which stop their voices on a live system.
        runtime.reset();
        sound.reset();
    }
    SoundWorld(const SoundWorld&) = delete;
    SoundWorld& operator=(const SoundWorld&) = delete;

    void record(const std::string& name, const std::vector<std::int16_t>& samples) {
        writeWav(content.soundPath(name + ".wav"), samples);
    }
    bool load(const std::string& text) {
        library.addText(text, "sound.lib");
        return library.finish();
    }
    /// Makes a symbol, puts it on the stage and runs its first frame.
    std::shared_ptr<engine::Clip> show(const std::string& className) {
        auto clip = library.createAs<engine::Clip>(className);
        if (clip) {
            runtime->stage().addChild(clip);
            clip->runPendingEntry();
        }
        return clip;
    }
    /// Starts the frame ticks; the first is due 1/30 s from now.
    void start() { runtime->start(); }
    /// Moves virtual time on to `ms` after time 0, running every tick on the way, and mixes up
    /// to there.
    void at(double ms) {
        runtime->advanceMicros(engine::millisToMicros(ms) - runtime->clock().now());
        sound->update();
    }
    /// The sample that clock time `ms` falls on.
    static long sampleAt(double ms) {
        return static_cast<long>(engine::sampleAtMicros(engine::millisToMicros(ms)));
    }
    /// The left channel mixed so far.
    std::vector<float> out() const { return left(mixed); }
};

/// The recording frame each sample of `mono` codes (0 for silence).
inline std::vector<int> codes(const std::vector<float>& mono, long from, long to) {
    std::vector<int> c;
    for (long i = from; i < to && i < static_cast<long>(mono.size()); ++i) {
        c.push_back(codedFrame(mono[static_cast<std::size_t>(i)]));
    }
    return c;
}

/// True when samples [from, from + 1470 * (last - first + 1)) code frames first..last in order,
/// 1470 samples each.
inline ::testing::AssertionResult playsFrames(const std::vector<float>& mono, long from, int first,
                                              int last) {
    const long n = 1470L * (last - first + 1);
    if (from < 0 || from + n > static_cast<long>(mono.size())) {
        return ::testing::AssertionFailure() << "output too short: " << mono.size() << " samples";
    }
    for (long j = 0; j < n; ++j) {
        const int want = first + static_cast<int>(j / 1470);
        const int got = codedFrame(mono[static_cast<std::size_t>(from + j)]);
        if (got != want) {
            return ::testing::AssertionFailure()
                   << "sample " << from + j << " codes frame " << got << ", expected " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace sound_test
