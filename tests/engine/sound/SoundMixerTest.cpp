// The mixer on its own: voices play exactly the stretch asked for, stops land on block edges,
// queued voices begin on the sample their predecessor ends, finished voices hand their buffers
// back, and many loud voices stay inside [-1, 1] without the distortion of a hard clip.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/sound/Mixer.h"

namespace {

using engine::Mixer;
using engine::MixerEvent;
using engine::SoundBuffer;
using engine::SoundBufferPtr;

SoundBufferPtr ramp(std::int64_t frames, int channels = 1) {
    // Sample i holds i + 1 (both channels; right negated), so output says where it came from.
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames * channels));
    for (std::int64_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const auto v = static_cast<std::int16_t>(i + 1);
            s[static_cast<std::size_t>(i * channels + c)] =
                c == 0 ? v : static_cast<std::int16_t>(-v);
        }
    }
    return std::make_shared<const SoundBuffer>("ramp", channels, std::move(s));
}

SoundBufferPtr sine(double hz, double amplitude, std::int64_t frames, double phase = 0) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(
            amplitude * 32767.0 * std::sin(2 * std::numbers::pi * hz * i / 44100.0 + phase)));
    }
    return std::make_shared<const SoundBuffer>("sine", 1, std::move(s));
}

/// Renders `frames` in device-sized blocks and returns the interleaved output.
std::vector<float> render(Mixer& m, int frames, int block = 256) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (int at = 0; at < frames; at += block) {
        m.render(out.data() + 2 * at, std::min(block, frames - at));
    }
    return out;
}

/// Which ramp sample each output frame holds (0 for silence).
std::vector<int> rampIndex(const std::vector<float>& stereo) {
    std::vector<int> idx(stereo.size() / 2);
    for (std::size_t i = 0; i < idx.size(); ++i) {
        idx[i] = static_cast<int>(std::lround(stereo[2 * i] * 32768.0f));
    }
    return idx;
}

struct Stretch {
    const char* what;
    std::int64_t start, end;  // asked for
    long firstOut, endOut;    // where output is non-silent
    int firstValue;           // the ramp value of the first output sample
};

void PrintTo(const Stretch& c, std::ostream* os) {
    *os << c.what << " [" << c.start << ", " << c.end << ")";
}

class MixerStretch : public ::testing::TestWithParam<Stretch> {};

TEST_P(MixerStretch, PlaysExactlyTheStretchAskedFor) {
    const Stretch& c = GetParam();
    Mixer m;
    m.play(1, ramp(1000), c.start, c.end);
    const auto out = render(m, 1500);
    const auto mono = sound_test::left(out);
    EXPECT_EQ(sound_test::firstSound(mono), c.firstOut);
    EXPECT_EQ(sound_test::endOfSound(mono), c.endOut);
    if (c.firstOut >= 0) {
        EXPECT_EQ(rampIndex(out)[static_cast<std::size_t>(c.firstOut)], c.firstValue);
        // Mono feeds both channels alike.
        EXPECT_EQ(out[2 * static_cast<std::size_t>(c.firstOut)],
                  out[2 * static_cast<std::size_t>(c.firstOut) + 1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sound, MixerStretch,
                         ::testing::Values(Stretch{"WholeBuffer", 0, -1, 0, 1000, 1},
                                           Stretch{"MiddleStretch", 100, 600, 0, 500, 101},
                                           Stretch{"EndPastTheBuffer", 900, 5000, 0, 100, 901},
                                           Stretch{"StartsAtTheEnd", 1000, -1, -1, -1, 0},
                                           Stretch{"StartBeforeZero", -50, 10, 0, 10, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SoundMixer, StereoKeepsItsChannelsAndLoneVoicesPassBitExact) {
    Mixer m;
    m.play(1, ramp(300, 2), 0);
    const auto out = render(m, 300);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(out[2 * static_cast<std::size_t>(i)], static_cast<float>(i + 1) / 32768.0f);
        ASSERT_EQ(out[2 * static_cast<std::size_t>(i) + 1], -static_cast<float>(i + 1) / 32768.0f);
    }
}

TEST(SoundMixer, StopSilencesFromTheNextBlockAndStopAtEndsOnItsSample) {
    Mixer m;
    m.play(1, ramp(5000), 0);
    m.play(2, ramp(5000), 0);
    auto first = render(m, 256);
    m.stop(1);
    m.stopAt(2, 300);  // 44 samples into the next block
    m.stopAt(3, 10);   // unknown voice: nothing
    const auto second = rampIndex(render(m, 256));
    EXPECT_EQ(second[0], 2 * 257 / 2);  // only voice 2 is left: its sample 256 holds 257
    EXPECT_EQ(second[43], 300);
    EXPECT_EQ(second[44], 0);
    std::vector<MixerEvent> events;
    m.collect(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, MixerEvent::Kind::Ended);
}

TEST(SoundMixer, AQueuedVoiceBeginsOnTheSampleItsPredecessorEnds) {
    Mixer m;
    // 700 is not a multiple of the block: the hand-over happens inside a block, and a
    // zero-length voice in the chain passes it straight on.
    m.play(1, ramp(700), 0);
    m.play(2, ramp(700), 700, -1, 1.0f, 1);  // empty stretch
    m.play(3, ramp(2000), 1000, -1, 1.0f, 2);
    const auto idx = rampIndex(render(m, 1280));
    EXPECT_EQ(idx[699], 700);
    EXPECT_EQ(idx[700], 1001);  // voice 3's first sample, no gap and no overlap
    EXPECT_EQ(idx[1279], 1580);
}

TEST(SoundMixer, StoppingAPredecessorStartsItsFollowerButStopAllSilencesBoth) {
    Mixer m;
    m.play(1, ramp(5000), 0);
    m.play(2, ramp(5000), 0, -1, 1.0f, 1);
    render(m, 256);
    m.stop(1);
    EXPECT_EQ(rampIndex(render(m, 256))[0], 1);  // the follower starts on the next block
    m.play(3, ramp(5000), 0, -1, 1.0f, 2);
    m.stopAll();
    EXPECT_EQ(sound_test::endOfSound(sound_test::left(render(m, 2048))), -1);
    EXPECT_EQ(m.liveVoices(), 0);
}

TEST(SoundMixer, FinishedVoicesHandTheirBuffersBackToTheCollector) {
    Mixer m;
    auto buffer = ramp(300);
    m.play(1, buffer, 0);
    m.play(2, buffer, 0);
    render(m, 256);
    EXPECT_EQ(buffer.use_count(), 3);
    render(m, 256);
    // Ended on the audio side, but the references travel back rather than being dropped there.
    EXPECT_EQ(buffer.use_count(), 3);
    std::vector<MixerEvent> events;
    m.collect(events);
    EXPECT_EQ(events.size(), 2u);
    events.clear();
    EXPECT_EQ(buffer.use_count(), 1);
}

TEST(SoundMixer, PlaysBeyondTheVoiceLimitAreRejectedAndReported) {
    Mixer m;
    for (int i = 1; i <= Mixer::kMaxVoices + 1; ++i) {
        m.play(static_cast<engine::VoiceId>(i), ramp(10000), 0);
    }
    render(m, 256);
    std::vector<MixerEvent> events;
    m.collect(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, MixerEvent::Kind::Rejected);
    EXPECT_EQ(events[0].id, static_cast<engine::VoiceId>(Mixer::kMaxVoices + 1));
    EXPECT_EQ(m.liveVoices(), Mixer::kMaxVoices);
}

TEST(SoundMixer, CommandsBeyondTheQueueWaitTheirTurnInOrder) {
    Mixer m;
    // Far more commands than the queue holds between two callbacks: none is lost and their
    // order holds (each voice is stopped right after it starts, so nothing may be left).
    for (int i = 1; i <= 3000; ++i) {
        m.play(static_cast<engine::VoiceId>(i), ramp(10000), 0);
        m.stop(static_cast<engine::VoiceId>(i));
    }
    m.play(9999, ramp(10000), 0);
    std::vector<MixerEvent> events;
    for (int n = 0; n < 20; ++n) {
        render(m, 256);
        m.collect(events);
    }
    EXPECT_EQ(m.liveVoices(), 1);
    int rejected = 0;
    for (const auto& e : events) {
        rejected += e.kind == MixerEvent::Kind::Rejected ? 1 : 0;
    }
    EXPECT_EQ(rejected, 0);
}

/// Magnitude of frequency `hz` in `x` (Goertzel), normalised by length.
double tone(const std::vector<float>& x, double hz) {
    const double w = 2 * std::numbers::pi * hz / 44100.0;
    double s1 = 0, s2 = 0;
    for (float v : x) {
        const double s = v + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / static_cast<double>(x.size());
}

TEST(SoundMixer, TwentyLoudVoicesStayInRangeWithoutClippingDistortion) {
    // Twenty full-scale voices of one 441 Hz tone in phase sum to twenty times full scale. A hard
    // clip would square the wave off (strong odd harmonics); the limiter must instead scale it.
    Mixer m;
    for (int i = 1; i <= 20; ++i) {
        m.play(static_cast<engine::VoiceId>(i), sine(441, 0.999, 44100), 0);
    }
    const auto out = sound_test::left(render(m, 44100));
    float worst = 0;
    for (float v : out) {
        worst = std::max(worst, std::fabs(v));
    }
    EXPECT_LE(worst, 1.0f);
    EXPECT_GT(worst, 0.5f);  // still loud: scaled, not muted
    // Past the first 20 ms (the limiter's first grab), the wave must be a clean sine.
    const std::vector<float> settled(out.begin() + 882, out.end());
    const double fundamental = tone(settled, 441);
    EXPECT_LT(tone(settled, 3 * 441), fundamental * 0.01);  // below -40 dB
    EXPECT_LT(tone(settled, 5 * 441), fundamental * 0.01);
    // What the test guards against: the same sum hard-clipped.
    std::vector<float> clipped(settled.size());
    for (std::size_t i = 0; i < settled.size(); ++i) {
        const double x = 20 * 0.999 * std::sin(2 * std::numbers::pi * 441 * (i + 882) / 44100.0);
        clipped[i] = static_cast<float>(std::clamp(x, -1.0, 1.0));
    }
    EXPECT_GT(tone(clipped, 3 * 441), tone(clipped, 441) * 0.1);
}

TEST(SoundMixer, VoicesJoiningALoudMixDoNotJumpTheLevel) {
    // Twenty voices of different pitches joining one after another every 10 ms: the output
    // stays in range and never jumps from one sample to the next by more than the voices'
    // own steepest slope allows.
    Mixer m;
    std::vector<float> out;
    double steepest = 0;
    for (int i = 0; i < 20; ++i) {
        const double hz = 200 + 37.0 * i;
        steepest += 0.9 * 2 * std::numbers::pi * hz / 44100.0;
        m.play(static_cast<engine::VoiceId>(i + 1), sine(hz, 0.9, 44100, 0.5 * i), 0);
        const auto block = render(m, 441);
        out.insert(out.end(), block.begin(), block.end());
    }
    const auto mono = sound_test::left(out);
    for (std::size_t i = 1; i < mono.size(); ++i) {
        ASSERT_LE(std::fabs(mono[i]), 1.0f);
        // A voice starting mid-wave may step by its own value at the start (0.9 at most).
        ASSERT_LE(std::fabs(mono[i] - mono[i - 1]), steepest + 0.9) << "at " << i;
    }
}

}  // namespace
