#pragma once
// Small helpers for the sound tests: a folder of generated recordings, a WAV writer, a log
// listener, and ways to read the mixer's output back.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sound/WavWriter.h"

namespace sound_test {

/// A test-name part made of a file name or phrase: letters and digits kept, anything else
/// becomes '_' ("tone_8bit.wav" -> "tone_8bit_wav"), as GoogleTest names allow.
inline std::string testName(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out += keep ? c : '_';
    }
    return out.empty() ? std::string("empty") : out;
}

/// Keeps the debug log's lines while alive.
class LogLines {
  public:
    LogLines() {
        engine::DebugLog::instance().clearKept();
        engine::DebugLog::instance().setKeeping(true);
        engine::DebugLog::instance().setQuiet(true);
    }
    ~LogLines() {
        engine::DebugLog::instance().setQuiet(false);
        engine::DebugLog::instance().setKeeping(false);
        engine::DebugLog::instance().clearKept();
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& line : engine::DebugLog::instance().keptLines()) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    std::size_t size() const { return engine::DebugLog::instance().keptLines().size(); }
};

/// A content folder with a "sound" folder inside, removed afterwards.
class ContentFolder {
  public:
    ContentFolder() {
        const auto base = std::filesystem::path(LUMIVARA_BINARY_DIR) / "sound-test";
        std::filesystem::create_directories(base);
        dir_ = base / ("content-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "sound");
    }
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    std::string path() const { return dir_.string(); }
    std::string soundPath(const std::string& file) const {
        return (dir_ / "sound" / file).string();
    }

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
};

/// Writes interleaved 16-bit PCM as a canonical WAVE file.
inline void writeWav(const std::string& path, const std::vector<std::int16_t>& samples,
                     int channels = 1, int rate = 44100) {
    engine::writeWavFile(path, samples, channels, rate);
}

/// A recording in which every sample of frame F (from 1) has the value F * 8: the output then
/// says, sample by sample, which frame of the recording is playing. Never silent.
inline std::vector<std::int16_t> frameCoded(int frames) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames) * 1470);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<std::int16_t>((i / 1470 + 1) * 8);
    }
    return s;
}

/// The recording frame a mixed (left channel) sample of a frameCoded recording comes from; 0
/// for silence.
inline int codedFrame(float left) {
    return static_cast<int>(std::lround(left * 32768.0f / 8.0f));
}

/// Left channel of interleaved stereo.
inline std::vector<float> left(const std::vector<float>& stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = stereo[2 * i];
    }
    return out;
}

/// Index of the first / one past the last non-zero sample; -1 / -1 when all are silent.
inline long firstSound(const std::vector<float>& mono) {
    for (std::size_t i = 0; i < mono.size(); ++i) {
        if (mono[i] != 0.0f) {
            return static_cast<long>(i);
        }
    }
    return -1;
}
inline long endOfSound(const std::vector<float>& mono) {
    for (std::size_t i = mono.size(); i > 0; --i) {
        if (mono[i - 1] != 0.0f) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

/// Runs of non-silent samples as [begin, end) pairs.
inline std::vector<std::pair<long, long>> soundRuns(const std::vector<float>& mono) {
    std::vector<std::pair<long, long>> runs;
    long start = -1;
    for (std::size_t i = 0; i <= mono.size(); ++i) {
        const bool on = i < mono.size() && mono[i] != 0.0f;
        if (on && start < 0) {
            start = static_cast<long>(i);
        } else if (!on && start >= 0) {
            runs.emplace_back(start, static_cast<long>(i));
            start = -1;
        }
    }
    return runs;
}

}  // namespace sound_test
