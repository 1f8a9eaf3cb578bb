#pragma once
// Helpers for the content build's tests: a scratch folder per test, a copy of the fixture
// content, a stand-in synthesiser and the library text the build wrote.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/library/LibraryParser.h"
#include "engine/library/SymbolDef.h"
#include "tools/content_build/ExternalTools.h"
#include "tools/content_build/MonoPcm.h"

namespace content_testing {

namespace fs = std::filesystem;

/// A folder that exists for one test.
class ScratchFolder {
  public:
    ScratchFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        path_ =
            fs::temp_directory_path() / ("lumivara-content-" + std::to_string(::getpid())) / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline std::string fixture(const std::string& relative) {
    return std::string(LUMIVARA_TEST_FIXTURES) + "/content/" + relative;
}

inline void copyFolder(const std::string& from, const std::string& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// A tone of `seconds` between stretches of silence, the shape of a spoken word.
inline contentbuild::MonoPcm toneWithSilence(int rate, double before, double seconds,
                                             double after) {
    contentbuild::MonoPcm pcm;
    pcm.rate = rate;
    const auto n = [&](double s) { return static_cast<std::size_t>(std::lround(s * rate)); };
    pcm.samples.assign(n(before), 0);
    for (std::size_t i = 0; i < n(seconds); ++i) {
        pcm.samples.push_back(
            static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * 300.0 * i / rate)));
    }
    pcm.samples.insert(pcm.samples.end(), n(after), 0);
    return pcm;
}

/// Speaks every text as a tone 60 ms per byte long, between 0.25 s and 0.35 s of silence, at
/// espeak-ng's rate; counts its calls.
class ToneSynthesiser : public contentbuild::Synthesiser {
  public:
    static double secondsFor(const std::string& text) {
        return 0.06 * static_cast<double>(text.size());
    }

    std::string settings() const override { return version; }
    bool synthesise(const contentbuild::VoicePart& part, const std::string& wavPath,
                    const std::string&, std::string& error) const override {
        ++calls;
        return contentbuild::writeWavFile(
            wavPath, toneWithSilence(22050, 0.25, secondsFor(part.text), 0.35), error);
    }

    std::string version = "tone 1";
    mutable std::atomic<int> calls{0};
};

/// The symbols of one library file of the built content.
inline std::vector<engine::SymbolDef> readLibrary(const std::string& path) {
    std::vector<std::string> errors;
    std::vector<engine::SymbolDef> symbols =
        engine::parseLibraryText(readFile(path), fs::path(path).filename().string(), errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    return symbols;
}

inline std::vector<int> endFramesOf(const engine::SymbolDef& s) {
    std::vector<int> out;
    auto it = s.data.find("endFrames");
    if (it == s.data.end()) {
        return out;
    }
    std::size_t pos = 0;
    const std::string& text = it->second;
    while (pos < text.size()) {
        std::size_t comma = text.find(',', pos);
        out.push_back(
            std::stoi(text.substr(pos, comma == std::string::npos ? comma : comma - pos)));
        pos = comma == std::string::npos ? text.size() : comma + 1;
    }
    return out;
}

}  // namespace content_testing
