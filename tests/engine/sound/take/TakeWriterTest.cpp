// The take writer: a written take reads back as the content build will read it; an outside
// name cannot point the write elsewhere; a killed writer, a read-only folder or a full disk
// leave the earlier take of that name whole.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "TakeFixtures.h"
#include "engine/sound/SoundDecoder.h"
#include "engine/sound/WavWriter.h"
#include "engine/sound/take/TakeFile.h"
#include "engine/sound/take/TakeWriter.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing take shows up as a failed
// comparison with the expected bytes.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

engine::Take toneOf(double ms, float amplitude) {
    return take_test::makeBurst(
        {.silenceBeforeMs = 0, .toneMs = ms, .silenceAfterMs = 0, .amplitude = amplitude});
}

// The whole file a take should become, header included. Comparing all bytes catches a cut-off file
// as well as a mixture of two takes.
std::string expectedBytes(const engine::Take& take) {
    return engine::wavBytes(engine::takeToPcm16(take), 1, take.rate);
}

class TakeWriter : public testing::Test {
  protected:
    void SetUp() override {
        // Each test works under a folder of its own name, so tests run side by side do not disturb
        // each other. "recorded" lies one level down, so a write that escaped through ".." would
        // still land inside the test's folder, where it can be looked for and is removed.
        folder_ = fs::path(LUMIVARA_BINARY_DIR) / "take-writer-test" /
                  testing::UnitTest::GetInstance()->current_test_info()->name() / "recorded";
        fs::remove_all(folder_.parent_path());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        // Permissions go back first: entries cannot be removed from a folder left at 0555. The
        // error code keeps the clean-up from throwing.
        fs::permissions(folder_, fs::perms::owner_all, ec);
        fs::remove_all(folder_.parent_path(), ec);
    }
    std::string folder() const { return folder_.string(); }
    fs::path file(const std::string& name) const { return folder_ / name; }

    /// Writes `earlier` as the take "p18_mcSound1-03" and checks it landed.
    void writeEarlierTake(const engine::Take& earlier) {
        // A failed ASSERT returns from this helper only; the calling test is marked failed but
        // runs on.
        ASSERT_TRUE(engine::writeTake(folder(), kName, earlier).ok);
        ASSERT_EQ(readBytes(file(kName + std::string(".wav"))), expectedBytes(earlier));
    }

    static constexpr const char* kName = "p18_mcSound1-03";
    fs::path folder_;
};

TEST_F(TakeWriter, WritesAWaveFileTheContentBuildReads) {
    const engine::Take take = toneOf(400, 0.5f);
    const engine::TakeWriteResult result = engine::writeTake(folder(), kName, take);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.path, file("p18_mcSound1-03.wav").string());

    // The engine's own decoder reads it as it is: one channel at the mixer's rate.
    const engine::SoundBufferPtr sound = engine::decodeSoundFile(result.path, kName);
    EXPECT_EQ(sound->channels(), 1);
    EXPECT_EQ(sound->frames(), static_cast<std::int64_t>(take.samples.size()));
    EXPECT_EQ(readBytes(result.path), expectedBytes(take));
    // And it reads back as the take it was, to 16-bit precision.
    engine::Take back;
    std::string error;
    ASSERT_TRUE(engine::readTakeFile(result.path, back, error)) << error;
    ASSERT_EQ(back.samples.size(), take.samples.size());
    for (std::size_t i = 0; i < take.samples.size(); ++i) {
        // 1/32768 is one step of a 16-bit sample, the most that rounding to it may cost.
        ASSERT_NEAR(back.samples[i], take.samples[i], 1.0f / 32768) << i;
    }
    // Counts the folder's entries: a second one would be a temporary file the writer had not
    // cleared away.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1)
        << "only the take itself is left in the folder";
}

TEST_F(TakeWriter, MakesTheFolderWhenMissing) {
    const std::string deeper = folder() + "/voice/recorded";
    EXPECT_TRUE(engine::writeTake(deeper, kName, toneOf(100, 0.2f)).ok);
    EXPECT_TRUE(fs::exists(deeper + "/" + kName + ".wav"));
}

TEST_F(TakeWriter, RefusesANameThatIsNotARecordingsName) {
    // Dots are refused along with slashes, so even "x.wav" fails; the writer adds the extension
    // itself. A dash is refused only in front, as the valid name below has one inside.
    for (const std::string name :
         {"", "../escape", "a/b", "-dash-first", "with space", "x.wav", "..", "p18\\x"}) {
        const engine::TakeWriteResult result = engine::writeTake(folder(), name, toneOf(100, 0.2f));
        EXPECT_FALSE(result.ok) << name;
        EXPECT_NE(result.reason.find("not a recording's name"), std::string::npos) << name;
    }
    EXPECT_TRUE(fs::is_empty(folder_));
    // Where "../escape" would have landed had the name been joined to the folder unchecked.
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape.wav"));
    EXPECT_TRUE(engine::isValidTakeName("mcAlifSnd_22-01"));
}

TEST_F(TakeWriter, RefusesAnEmptyTake) {
    const engine::TakeWriteResult result = engine::writeTake(folder(), kName, engine::Take{});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(fs::is_empty(folder_));
}

/// Runs `body` in a forked child and returns how it ended (as waitpid reports it).
int inChild(const std::function<void()>& body) {
    // Output still in the buffer would be copied into the child by the fork and could be printed
    // twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // `_exit` ends the child without exit handlers or stdio flushing, so it never goes on to
        // run the parent's remaining tests.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(TakeWriter, AWriterKilledBeforeItsRenameLeavesTheEarlierTakeWhole) {
    const engine::Take earlier = toneOf(600, 0.3f);
    writeEarlierTake(earlier);

    const int status = inChild([&] {
        engine::TakeWriteOptions options;
        // The hook runs when the partial file is there but has not taken the final name. SIGKILL
        // cannot be caught, so no clean-up runs and the partial file stays, as checked below.
        options.beforeRename = [](const std::string&) { raise(SIGKILL); };
        engine::writeTake(folder(), kName, toneOf(900, 0.6f), options);
    });
    // Had the child ended in any other way, the moment before the rename would not have been
    // tested.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(readBytes(file(std::string(kName) + ".wav")), expectedBytes(earlier));
    EXPECT_TRUE(fs::exists(file(std::string(kName) + ".wav.partial")));

    // The next write of the name replaces the take and takes the leftover with it.
    const engine::Take next = toneOf(300, 0.4f);
    ASSERT_TRUE(engine::writeTake(folder(), kName, next).ok);
    EXPECT_EQ(readBytes(file(std::string(kName) + ".wav")), expectedBytes(next));
    EXPECT_FALSE(fs::exists(file(std::string(kName) + ".wav.partial")));
}

TEST_F(TakeWriter, WritersKilledAtAnyMomentLeaveOneWholeTake) {
    // Two takes written in turn, over and over, and the writer killed at varied moments: the
    // file is always one of them, whole.
    const engine::Take a = toneOf(2000, 0.3f);
    const engine::Take b = toneOf(1500, 0.5f);
    writeEarlierTake(a);
    const std::string bytesA = expectedBytes(a);
    const std::string bytesB = expectedBytes(b);
    // The fixed seed repeats the same 25 delays, 0 to 30 ms, on every run; where in a write each
    // kill falls still depends on the machine.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    for (int round = 0; round < 25; ++round) {
        std::fflush(stdout);
        const pid_t pid = fork();
        // Must come before the kill: a failed fork returns -1, and `kill(-1, SIGKILL)` would reach
        // every process this user may signal.
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Has no end of its own; only the parent's signal stops it. It starts with `b`, as the
            // file holds `a` before the first round.
            for (int k = 0;; ++k) {
                engine::writeTake(folder(), kName, k % 2 == 0 ? b : a);
            }
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing can still be writing when the file is
        // read.
        waitpid(pid, &status, 0);
        const std::string now = readBytes(file(std::string(kName) + ".wav"));
        ASSERT_TRUE(now == bytesA || now == bytesB)
            << "round " << round << ": " << now.size() << " bytes, neither take whole";
    }
}

TEST_F(TakeWriter, AReadOnlyFolderKeepsTheEarlierTakeAndSaysWhy) {
    const engine::Take earlier = toneOf(300, 0.3f);
    writeEarlierTake(earlier);
    // Without write permission on the folder no file can be created or renamed in it, though the
    // earlier take stays readable.
    lumivara_test::setMode(folder_, 0555);
    // Root is not held back by permission bits, so the write would succeed if it ran with that
    // privilege.
    lumivara_test::runUnprivileged({folder_}, [&] {
        const engine::TakeWriteResult result =
            engine::writeTake(folder(), kName, toneOf(500, 0.5f));
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find("read-only"), std::string::npos) << result.reason;
    });
    EXPECT_EQ(readBytes(file(std::string(kName) + ".wav")), expectedBytes(earlier));
    // Unlike a killed writer, one that fails and lives leaves no partial file.
    EXPECT_FALSE(fs::exists(file(std::string(kName) + ".wav.partial")));
}

TEST_F(TakeWriter, ADiskThatFillsMidWriteKeepsTheEarlierTakeAndSaysWhy) {
    const engine::Take earlier = toneOf(300, 0.3f);
    writeEarlierTake(earlier);
    // A file-size limit in a child stands in for a full disk: the write stops part way.
    const int status = inChild([&] {
        // By default this signal ends the process at the size limit. Ignored, it lets the write
        // fail with an error instead, which the writer can then report.
        signal(SIGXFSZ, SIG_IGN);
        // 20000 bytes, while 2000 ms of sound at two bytes a sample needs far more, so the write
        // stops part way. The limit binds only the child; the parent's later tests write freely.
        const rlimit limit{20000, 20000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const engine::TakeWriteResult result =
            engine::writeTake(folder(), kName, toneOf(2000, 0.5f));
        const bool told =
            !result.ok && result.reason.find("larger than this disk") != std::string::npos;
        if (!told) {
            std::fprintf(stderr, "ok=%d reason=%s\n", result.ok, result.reason.c_str());
        }
        // A failed expectation in the child would be lost with its memory, so the result travels
        // as the exit code: 0 when the write failed with the right reason, 1 otherwise.
        _exit(told ? 0 : 1);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readBytes(file(std::string(kName) + ".wav")), expectedBytes(earlier));
    EXPECT_FALSE(fs::exists(file(std::string(kName) + ".wav.partial")));
}

}  // namespace
