#pragma once
// The app as it ships, on virtual time: the content as the build makes it (the lesson pages and
// sound clips are generated from content/pages and content/voice), run by the real host. Where
// the build has not made it, the authored library from content/ stands in, with a silent clip
// for the alphabet sound clip, so the shell can be tested without the content pipeline.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "app/AppHost.h"
#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "engine/display/Clip.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/SoundSystem.h"
#include "support/TestRuntime.h"
#include "support/Touch.h"

namespace app_testing {

/// A content folder holding the shipped library and configuration, built once per test binary.
inline const std::string& shellContentFolder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const fs::path built = fs::path(LUMIVARA_BINARY_DIR) / "content";
        if (fs::exists(built / "library" / "book.lib")) {
            return built.string();
        }
        const fs::path source = fs::path(LUMIVARA_SOURCE_DIR) / "content";
        const fs::path dir =
            fs::temp_directory_path() / ("lumivara-shell-content-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "library");
        bool hasAlphabet = false;
        for (const auto& entry : fs::directory_iterator(source / "library")) {
            fs::copy_file(entry.path(), dir / "library" / entry.path().filename());
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            hasAlphabet = hasAlphabet || text.find("symbol mcAlifSnd_22") != std::string::npos;
        }
        if (!hasAlphabet) {
            std::ofstream(dir / "library" / "stand_in_sounds.lib")
                << "symbol mcAlifSnd_22 frames=120\n  label 1 _1\n  label 60 _2\nend\n";
        }
        fs::copy(source / "config", dir / "config", fs::copy_options::recursive);
        return dir.string();
    }();
    return folder;
}

/// A fresh folder for one test's local store, removed with the test, so that no test reads or
/// writes the bookmarks of the user running it.
class ScratchStoreFolder {
  public:
    ScratchStoreFolder() {
        std::string pattern = "/tmp/lumivara-store-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchStoreFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchStoreFolder(const ScratchStoreFolder&) = delete;
    ScratchStoreFolder& operator=(const ScratchStoreFolder&) = delete;
    const std::string& str() const { return path_; }

  private:
    std::string path_;
};

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(storeFolder.str().empty()) << "no scratch folder for the store";
        startHost();
        wait(100);  // boot, then the start screen and its delayed set-up
    }
    void TearDown() override { host.reset(); }

    /// Makes and starts the host on this test's store folder.
    void startHost() {
        lumivara::AppHost::Settings settings;
        settings.contentDir = shellContentFolder();
        settings.storeDir = storeFolder.str();
        settings.virtualTime = true;
        host = std::make_unique<lumivara::AppHost>(settings);
        std::string error;
        ASSERT_TRUE(host->start(error)) << error;
    }

    engine::Runtime& runtime() { return host->runtime(); }
    lumivara::Lumivara& root() { return *lumivara::Lumivara::getInstance(); }
    void wait(double ms) { runtime().advance(ms); }

    engine::DisplayObject* find(const std::string& path) { return root().findPath(path); }
    engine::Clip* clip(const std::string& path) { return dynamic_cast<engine::Clip*>(find(path)); }

    /// Press and release at the centre of an element, as a finger does.
    void tap(const std::string& path) {
        engine::DisplayObject* target = find(path);
        ASSERT_NE(target, nullptr) << path;
        testing_support::tapCentre(runtime(), *target);
    }
    void tapAt(double x, double y) { testing_support::tapAt(runtime(), {x, y}); }
    void swipe(double x1, double y1, double x2, double y2) {
        runtime().input().pointerDown({x1, y1}, true, 0);
        runtime().input().pointerMove({(x1 + x2) / 2, (y1 + y2) / 2}, true, 0);
        runtime().input().pointerUp({x2, y2}, true, 0);
    }
    /// From the start screen to the main screen, past its delayed set-up.
    void enterMainScreen() {
        tap("btnPlay");
        wait(100);
        ASSERT_EQ(root().currentFrameLabel(), "main");
    }
    int page() { return root().currentPage(); }

    ScratchStoreFolder storeFolder;
    testing_support::LogCapture log;
    std::unique_ptr<lumivara::AppHost> host;
};

/// On the main screen from the start, with the run's sound system at hand.
class MainScreenFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        enterMainScreen();
        sound = lumivara::AppServices::current().sound;
        ASSERT_TRUE(sound);
    }
    void TearDown() override {
        sound.reset();
        ShellFixture::TearDown();
    }

    std::shared_ptr<engine::SoundSystem> sound;
};

}  // namespace app_testing
