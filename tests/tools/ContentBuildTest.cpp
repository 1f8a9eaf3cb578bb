// The content build on a small fixture: where recordings land on the frames, what the cache
// skips, a teacher's recording replacing a synthesised one, and faults that lose nothing.
// The synthesiser is a stand-in (tones whose length follows the text); encoding, tempo change
// and rasterising use the real programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/sound/SoundDecoder.h"
#include "engine/sound/WavWriter.h"
#include "engine/sound/capture/WavFileAudioInput.h"
#include "engine/sound/take/RecordingPlan.h"
#include "engine/sound/take/TakeProcessing.h"
#include "engine/sound/take/TakeWriter.h"
#include "support/WavBytes.h"
#include "tests/tools/ContentTestSupport.h"
#include "tools/content_build/ContentBuilder.h"
#include "tools/content_build/RecordingPlanStage.h"

namespace {

using namespace content_testing;
using contentbuild::BuildResult;
using contentbuild::kSamplesPerFrame;

engine::ClassNeeds soundClip(int count, int first, int last, std::vector<int> fixed = {}) {
    engine::ClassNeeds needs;
    needs.soundClip = engine::SoundClipLayout{count, first, last, std::move(fixed)};
    return needs;
}

class ContentBuild : public ::testing::Test {
  protected:
    void SetUp() override {
        copyFolder(fixture("source"), source());
        auto none = [] { return engine::DisplayObjectPtr{}; };
        classes.add("FixedClip", none, soundClip(3, 40, 250, {40, 80, 250}));
        classes.add("LeadIn", none, soundClip(2, 30, 60));
    }

    std::string source() const { return scratch / "content"; }
    std::string out() const { return scratch / "built"; }

    BuildResult build() {
        BuildResult result = buildWithFaults();
        EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
        return result;
    }
    BuildResult buildWithFaults() {
        contentbuild::BuildOptions options;
        options.sourceDir = source();
        options.outDir = out();
        options.classes = &classes;
        options.fonts = false;
        synthesiser.calls = 0;
        return contentbuild::buildContent(options, tools());
    }
    contentbuild::BuildTools tools() const {
        return {&synthesiser, &programs.encoder, &programs.tempo, &programs.rasteriser};
    }

    engine::SymbolDef clip(const std::string& name) const {
        std::vector<engine::SymbolDef> symbols =
            readLibrary(out() + "/library/sound_clip_" + name + ".lib");
        EXPECT_EQ(symbols.size(), 1u);
        return symbols.empty() ? engine::SymbolDef{} : symbols.front();
    }
    engine::SoundBufferPtr sound(const std::string& name) const {
        return engine::decodeSoundFile(out() + "/sound/" + name + ".ogg", name);
    }

    ScratchFolder scratch;
    engine::ClassRegistry classes;
    ToneSynthesiser synthesiser;
    contentbuild::StandardTools programs;
};

/// Sample frames (at 44100 Hz) before the recording first reaches a fifth of its tone's level.
std::int64_t silenceAtStart(const engine::SoundBuffer& pcm) {
    for (std::int64_t i = 0; i < pcm.frames(); ++i) {
        if (std::abs(pcm.data()[i * pcm.channels()]) > 2400) {
            return i;
        }
    }
    return pcm.frames();
}

TEST_F(ContentBuild, EverySegmentSoundsFromItsLabelAndEndsOnItsEndFrame) {
    const BuildResult result = build();
    for (const char* name : {"TestClip", "FixedClip", "LeadIn"}) {
        SCOPED_TRACE(name);
        const engine::SymbolDef s = clip(name);
        const std::vector<int> ends = endFramesOf(s);
        ASSERT_EQ(ends.size(), s.audio.size());
        EXPECT_EQ(s.frames, ends.back());  // playing never passes the last end frame
        for (std::size_t k = 0; k < s.audio.size(); ++k) {
            SCOPED_TRACE("segment " + std::to_string(k + 1));
            const engine::AudioDef& piece = s.audio[k];
            // The label (where there is one) and the piece start together.
            auto label = s.labels.find(piece.fromFrame);
            if (std::string(name) != "LeadIn" || k > 0) {
                ASSERT_NE(label, s.labels.end());
                EXPECT_EQ(label->second,
                          "_" + std::to_string(std::string(name) == "LeadIn" ? k : k + 1));
            }
            EXPECT_GT(piece.fromFrame, k == 0 ? 0 : ends[k - 1]);
            const engine::SoundBufferPtr pcm = sound(piece.asset);
            ASSERT_FALSE(pcm->empty());
            // No silence between the tap and the voice...
            EXPECT_LT(silenceAtStart(*pcm), 441) << "more than 10 ms before the voice";
            // ...nor between the voice and the stop: the piece ends inside the frame before its
            // end frame (a padded one fills it exactly).
            const std::int64_t room = std::int64_t(ends[k] - piece.fromFrame) * kSamplesPerFrame;
            EXPECT_LE(pcm->frames(), room);
            EXPECT_GT(pcm->frames(), room - kSamplesPerFrame);
        }
    }
    // The fixed end frames are kept exactly: every one, or the first and the last.
    EXPECT_EQ(endFramesOf(clip("FixedClip")), (std::vector<int>{40, 80, 250}));
    EXPECT_EQ(endFramesOf(clip("LeadIn")).front(), 30);
    EXPECT_EQ(endFramesOf(clip("LeadIn")).back(), 60);
    EXPECT_EQ(clip("LeadIn").audio.front().fromFrame, 1);
    EXPECT_EQ(result.stages.at("layout").padded, 1);     // the lead-in, up to frame 30
    EXPECT_EQ(result.stages.at("layout").shortened, 1);  // FixedClip's long third segment
    // ...and each fit is logged.
    int fitNotes = 0;
    for (const std::string& note : result.notes) {
        fitNotes += note.find("padded to") != std::string::npos ||
                    note.find("sped up") != std::string::npos;
    }
    EXPECT_EQ(fitNotes, 2) << ::testing::PrintToString(result.notes);
}

TEST_F(ContentBuild, FreeEndFramesFollowTheRecordings) {
    build();
    const engine::SymbolDef s = clip("TestClip");
    std::vector<std::pair<int, int>> segments;
    const std::vector<int> ends = endFramesOf(s);
    for (std::size_t k = 0; k < s.audio.size(); ++k) {
        segments.emplace_back(s.audio[k].fromFrame, ends[k]);
    }
    // Back to back from frame 2, each as long as its trimmed tone; one frame between.
    const int first = contentbuild::framesFor(static_cast<std::size_t>(
        ToneSynthesiser::secondsFor("بَا") * contentbuild::kVoiceRate + 0.5));
    EXPECT_EQ(segments[0].first, 2);
    EXPECT_NEAR(segments[0].second - segments[0].first, first, 1);
    EXPECT_EQ(segments[1].first, segments[0].second + 1);
    EXPECT_EQ(segments[2].first, segments[1].second + 1);
}

TEST_F(ContentBuild, AnUnchangedSourceIsNotMadeAgain) {
    const BuildResult first = build();
    EXPECT_EQ(first.stages.at("voice").made, 9);
    EXPECT_EQ(first.stages.at("encode").made, 9);
    EXPECT_EQ(first.stages.at("art").made, 2);

    const BuildResult again = build();
    EXPECT_EQ(synthesiser.calls, 0);
    for (const char* stage : {"voice", "encode", "art", "library", "files"}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(again.stages.at(stage).made, 0);
        EXPECT_EQ(again.stages.at(stage).cached, again.stages.at(stage).total);
    }
    // Every stage reports its counts on one line.
    EXPECT_EQ(again.lines.front(),
              "voice: 9 recordings (0 recorded by hand): 9 cached, 0 synthesised, 0 read");
}

TEST_F(ContentBuild, AChangedTextRemakesOnlyItsRecording) {
    build();
    const std::string script = source() + "/voice/TestClip.txt";
    std::string text = readFile(script);
    text.replace(text.find("شاباش"), std::string("شاباش").size(), "بہت خوب");
    writeFile(script, text);
    const BuildResult result = build();
    EXPECT_EQ(synthesiser.calls, 1);
    EXPECT_EQ(result.stages.at("voice").made, 1);
    EXPECT_EQ(result.stages.at("encode").made, 1);
    EXPECT_EQ(result.stages.at("library").made, 1);  // the clip's frames moved
}

TEST_F(ContentBuild, ChangedToolSettingsRemakeEverythingTheyShaped) {
    build();
    synthesiser.version = "tone 2";
    const BuildResult result = build();
    EXPECT_EQ(result.stages.at("voice").made, result.stages.at("voice").total);
    EXPECT_EQ(result.stages.at("art").made, 0);
}

TEST_F(ContentBuild, ATeachersRecordingReplacesTheSynthesisedOneByNameAlone) {
    build();
    const std::string before = readFile(out() + "/library/sound_clip_TestClip.lib");
    // A one-second recording at another rate, with silence around it as a microphone gives.
    std::string error;
    fs::create_directories(source() + "/voice/recorded");
    ASSERT_TRUE(contentbuild::writeWavFile(source() + "/voice/recorded/TestClip-02.wav",
                                           toneWithSilence(16000, 0.6, 1.0, 0.8), error))
        << error;
    const BuildResult result = build();
    EXPECT_EQ(synthesiser.calls, 0);
    EXPECT_EQ(result.stages.at("voice").recorded, 1);
    EXPECT_EQ(result.stages.at("voice").made, 1);
    EXPECT_EQ(result.stages.at("encode").made, 1);

    const engine::SoundBufferPtr pcm = sound("TestClip-02");
    EXPECT_NEAR(static_cast<double>(pcm->frames()) / contentbuild::kVoiceRate, 1.0, 0.03);
    EXPECT_LT(silenceAtStart(*pcm), 441);
    // Its segment now follows the recording's length; the script was not touched.
    const engine::SymbolDef s = clip("TestClip");
    const std::vector<int> ends = endFramesOf(s);
    EXPECT_EQ(ends[1] - s.audio[1].fromFrame, contentbuild::framesFor(pcm->frames()));
    EXPECT_NE(readFile(out() + "/library/sound_clip_TestClip.lib"), before);

    // Taking it away brings the synthesised voice back.
    fs::remove(source() + "/voice/recorded/TestClip-02.wav");
    EXPECT_EQ(build().stages.at("voice").recorded, 0);
    EXPECT_EQ(readFile(out() + "/library/sound_clip_TestClip.lib"), before);
}

/// A take as the studio makes it: a WAV file heard as the microphone, checked, trimmed,
/// levelled and written to voice/recorded/NAME.wav.
engine::ProcessedTake recordThroughTheStudioPath(const std::string& microphoneWav,
                                                 const std::string& recordedFolder,
                                                 const std::string& name) {
    engine::VirtualClock clock;
    engine::WavFileAudioInput microphone(microphoneWav, clock,
                                         engine::WavFileAudioInput::Pacing::AllAtOnce);
    microphone.start();
    engine::Take raw;
    microphone.takeSamples(raw.samples);
    engine::ProcessedTake processed = engine::processTake(raw);
    if (processed.ok()) {
        const engine::TakeWriteResult written =
            engine::writeTake(recordedFolder, name, processed.take);
        EXPECT_TRUE(written.ok) << written.reason;
    }
    return processed;
}

TEST_F(ContentBuild, ATakeRecordedThroughTheStudioPathReplacesTheSynthesisedItem) {
    build();
    // The microphone hears half a second of silence, 0.7 s of voice, then silence again.
    const std::string microphone = scratch / "microphone.wav";
    std::string error;
    ASSERT_TRUE(
        contentbuild::writeWavFile(microphone, toneWithSilence(44100, 0.5, 0.7, 0.9), error));
    const engine::ProcessedTake take =
        recordThroughTheStudioPath(microphone, source() + "/voice/recorded", "TestClip-03");
    ASSERT_TRUE(take.ok()) << take.check.reason;

    const BuildResult result = build();
    EXPECT_EQ(result.stages.at("voice").recorded, 1);
    EXPECT_EQ(result.stages.at("encode").made, 1);
    const engine::SoundBufferPtr pcm = sound("TestClip-03");
    EXPECT_NEAR(static_cast<double>(pcm->frames()) / contentbuild::kVoiceRate, 0.7, 0.03);
    EXPECT_LT(silenceAtStart(*pcm), 441);

    std::vector<std::string> problems;
    contentbuild::BuildOptions options;
    options.sourceDir = source();
    const std::vector<std::string> report = contentbuild::recordingReport(options, problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_NE(std::find(report.begin(), report.end(), "voice/TestClip.txt: 1 of 3 recorded"),
              report.end())
        << ::testing::PrintToString(report);

    // A silent take never reaches the folder, so the build keeps the synthesised voice.
    const std::string quiet = scratch / "quiet.wav";
    ASSERT_TRUE(contentbuild::writeWavFile(quiet, toneWithSilence(44100, 1.0, 0.0, 1.0), error));
    EXPECT_EQ(recordThroughTheStudioPath(quiet, source() + "/voice/recorded", "TestClip-01")
                  .check.verdict,
              engine::TakeVerdict::Silent);
    EXPECT_FALSE(fs::exists(source() + "/voice/recorded/TestClip-01.wav"));
}

/// Each sample in both channels, widened to 24 bits with a low byte of its own.
std::vector<unsigned char> stereo24(const std::vector<std::int16_t>& samples) {
    std::vector<std::int32_t> wide;
    for (const std::int16_t v : samples) {
        wide.insert(wide.end(), 2, v * 256 + 0x5a);
    }
    return testing_support::int24(wide);
}

TEST_F(ContentBuild, AChangedTakeIsMadeAgainAndAStereoTakeAtAnotherRateIsTaken) {
    const std::string take = source() + "/voice/recorded/TestClip-02.wav";
    std::string error;
    fs::create_directories(source() + "/voice/recorded");
    ASSERT_TRUE(contentbuild::writeWavFile(take, toneWithSilence(44100, 0.3, 0.5, 0.3), error));
    build();
    EXPECT_NEAR(static_cast<double>(sound("TestClip-02")->frames()) / contentbuild::kVoiceRate, 0.5,
                0.03);

    // The same name, new bytes: 48 kHz stereo in 24 bits as many recorders save, 0.9 s of voice.
    const contentbuild::MonoPcm mono = toneWithSilence(48000, 0.3, 0.9, 0.3);
    testing_support::WavBytes wav;
    wav.bits = 24;
    wav.channels = 2;
    wav.rate = 48000;
    wav.data = stereo24(mono.samples);
    ASSERT_TRUE(testing_support::writeBytes(take, wav.file()));
    const BuildResult result = build();
    EXPECT_EQ(result.stages.at("voice").made, 1);
    EXPECT_EQ(result.stages.at("encode").made, 1);
    const engine::SoundBufferPtr pcm = sound("TestClip-02");
    EXPECT_EQ(pcm->channels(), 1);
    EXPECT_NEAR(static_cast<double>(pcm->frames()) / contentbuild::kVoiceRate, 0.9, 0.03);
}

TEST_F(ContentBuild, ATakeInAWaveFormatNotReadIsAFaultThatSaysWhichFormat) {
    // 64-bit float, as some editors export: refused with its format, the build's own words.
    fs::create_directories(source() + "/voice/recorded");
    const std::string take = source() + "/voice/recorded/TestClip-02.wav";
    testing_support::WavBytes wav;
    wav.tag = 3;
    wav.bits = 64;
    wav.data = testing_support::bytesOf<double>({0.25});
    ASSERT_TRUE(testing_support::writeBytes(take, wav.file()));
    engine::DebugLog& log = engine::DebugLog::instance();
    log.clearKept();
    log.setKeeping(true);
    log.setQuiet(true);
    const BuildResult result = buildWithFaults();
    log.setQuiet(false);
    log.setKeeping(false);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(::testing::PrintToString(result.errors),
              ::testing::PrintToString(std::vector<std::string>{
                  "voice/recorded/TestClip-02.wav: TestClip-02: cannot be decoded (64-bit float "
                  "samples (16, 24 and 32-bit integer and 32-bit float are read))"}));
    // The player's "stays silent" is not the build's to say.
    for (const std::string& line : log.keptLines()) {
        EXPECT_EQ(line.find("silent"), std::string::npos) << line;
    }
    log.clearKept();
}

TEST_F(ContentBuild, TheRecordingPlanListsEveryRecordingInOrder) {
    build();
    std::vector<std::string> problems;
    const std::vector<engine::PlannedRecording> plan = engine::readRecordingPlan(out(), problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    std::vector<std::string> names;
    for (const engine::PlannedRecording& r : plan) {
        names.push_back(r.name);
    }
    // The voice scripts in name order, each segment in its order; an asset is one recording.
    EXPECT_EQ(names, (std::vector<std::string>{"FixedClip-01", "FixedClip-02", "FixedClip-03",
                                               "LeadIn-01", "LeadIn-02", "TestClip-01",
                                               "TestClip-02", "TestClip-03", "greeting"}));
    const engine::PlannedRecording& second = plan[6];
    EXPECT_EQ(second.source, "voice/TestClip.txt");
    EXPECT_EQ(second.label, "_2");
    ASSERT_EQ(second.parts.size(), 2u);
    EXPECT_EQ(second.parts[1].language, "ur");
    EXPECT_EQ(second.parts[1].text, "یہ تے ہے");
    EXPECT_EQ(plan.back().parts.size(), 2u);
}

TEST_F(ContentBuild, ARecordingNamedAfterNothingIsPointedOut) {
    writeFile(source() + "/voice/recorded/TestClip-9.wav", "");
    const BuildResult result = build();
    const bool pointedOut =
        std::any_of(result.notes.begin(), result.notes.end(), [](const std::string& note) {
            return note.find("no recording is named 'TestClip-9'") != std::string::npos;
        });
    EXPECT_TRUE(pointedOut) << ::testing::PrintToString(result.notes);
}

TEST_F(ContentBuild, OutputsOfARemovedSourceGo) {
    build();
    ASSERT_TRUE(fs::exists(out() + "/sound/greeting.ogg"));
    fs::remove(source() + "/voice/greeting.txt");
    fs::remove(source() + "/art/dot.svg");
    fs::remove(source() + "/library/page.lib");
    build();
    EXPECT_FALSE(fs::exists(out() + "/sound/greeting.ogg"));
    EXPECT_FALSE(fs::exists(out() + "/art/dot.png"));
    EXPECT_FALSE(fs::exists(out() + "/art/dot@2x.png"));
    EXPECT_FALSE(fs::exists(out() + "/library/page.lib"));
    EXPECT_TRUE(fs::exists(out() + "/sound/TestClip-01.ogg"));
}

TEST_F(ContentBuild, ArtComesAtOneAndTwoTimesItsSizeAndOtherFilesAsTheyAre) {
    build();
    for (const char* file : {"art/dot.png", "art/dot@2x.png", "config/test.conf",
                             "self_advert/app_list.xml", "self_advert/logo/other.png"}) {
        EXPECT_TRUE(fs::exists(out() + "/" + file)) << file;
    }
    // PNG width sits in the IHDR chunk, big-endian, at byte 16.
    auto width = [&](const std::string& file) {
        const std::string png = readFile(out() + "/" + file);
        return png.size() < 24 ? -1
                               : (static_cast<unsigned char>(png[18]) << 8) |
                                     static_cast<unsigned char>(png[19]);
    };
    EXPECT_EQ(width("art/dot.png"), 20);
    EXPECT_EQ(width("art/dot@2x.png"), 40);
}

TEST_F(ContentBuild, AFaultNamesItsFileAndLineAndLosesNothingBuilt) {
    build();
    writeFile(source() + "/voice/TestClip.txt", "clip TestClip\n_1 ar بَا\n_2 fr bonjour\n");
    contentbuild::BuildOptions options;
    options.sourceDir = source();
    options.outDir = out();
    options.fonts = false;
    const BuildResult result = contentbuild::buildContent(options, tools());
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.errors.front().find("voice/TestClip.txt:3:"), std::string::npos)
        << result.errors.front();
    EXPECT_TRUE(fs::exists(out() + "/sound/TestClip-03.ogg"));
    EXPECT_TRUE(fs::exists(out() + "/library/sound_clip_TestClip.lib"));
}

}  // namespace
