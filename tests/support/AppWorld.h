#pragma once
// The app's own classes on a small fixture library, on virtual time, without the host: the root
// `Lumivara`, the book and whatever the fixture places on its pages, with a headless sound
// system whose recordings are registered by name. For tests of page behaviour that a shipped
// page cannot show (a missing label, a page without mcSound1, a 30-letter layout of fixtures).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "app/timeline/TimelineClasses.h"
#include "engine/display/Clip.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/ClipSoundDecorator.h"
#include "engine/sound/SoundSystem.h"
#include "support/TestRuntime.h"
#include "support/Touch.h"

namespace testing_support {

class AppWorld : public ::testing::Test {
  protected:
    static constexpr double kFrameMs = 1000.0 / 30;

    /// The folder whose *.lib files make the library, and the recordings to register by name.
    virtual std::string libraryFolder() const = 0;
    virtual std::vector<std::pair<std::string, std::string>> recordings() const { return {}; }
    virtual std::uint64_t seed() const { return 1; }

    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>(engine::Runtime::Options{true, seed()});
        lumivara::registerTimelineClasses(library.classes());
        library.addFolder(libraryFolder());
        ASSERT_TRUE(library.finish()) << joined(library.errors());
        sound = engine::SoundSystem::createHeadless(runtime->clock(), "");
        for (const auto& [name, file] : recordings()) {
            sound->library().registerFile(name, file);
        }
        engine::installClipSound(library, sound);
        runtime->addEnterFrame([weak = std::weak_ptr<engine::SoundSystem>(sound)] {
            if (auto s = weak.lock()) {
                s->update();
            }
        });
        auto& services = lumivara::AppServices::current();
        services.sound = sound;
        services.library = &library;
        rootObject = library.create("Lumivara");
        ASSERT_NE(rootObject, nullptr);
        runtime->stage().addChild(rootObject);
        dynamic_cast<engine::Clip&>(*rootObject).runPendingEntry();
        runtime->start();
        wait(100);
    }
    void TearDown() override {
        rootObject.reset();
        runtime.reset();
        auto& services = lumivara::AppServices::current();
        services.sound.reset();
        services.library = nullptr;
        sound.reset();
    }

    lumivara::Lumivara& root() { return *lumivara::Lumivara::getInstance(); }
    void wait(double ms) { runtime->advance(ms); }
    void waitFrames(int frames) { wait(frames * kFrameMs); }
    engine::DisplayObject* find(const std::string& path) { return root().findPath(path); }
    engine::Clip* clip(const std::string& path) { return dynamic_cast<engine::Clip*>(find(path)); }
    engine::Clip& book() { return *root().book(); }

    /// The main screen, past its delayed set-up.
    void enterMainScreen() {
        root().gotoAndStop("main");
        wait(100);
    }
    /// A page shown as the navigation shows it.
    void showPage(int page) {
        book().gotoAndStop(page);
        root().manageNP();
    }
    /// Press and release at the centre of an element, as a finger does.
    void tap(const std::string& path) {
        engine::DisplayObject* target = find(path);
        ASSERT_NE(target, nullptr) << path;
        tapCentre(*runtime, *target);
    }
    bool pauseShown() { return find("btnPause")->visible(); }
    /// A field the element exposes to the automation's `get`.
    std::string field(const std::string& path, const std::string& name) {
        std::string value;
        engine::DisplayObject* o = find(path);
        return o != nullptr && o->automationField(name, value) ? value : "(no field)";
    }
    std::size_t logLinesWith(const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& line : log.lines()) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    LogCapture log;
    // Declared before the runtime so that it outlives the tree the runtime tears down.
    engine::SymbolLibrary library;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<engine::SoundSystem> sound;
    engine::DisplayObjectPtr rootObject;

  private:
    static std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines) {
            out += l + "\n";
        }
        return out;
    }
};

}  // namespace testing_support
