/*
 * Supplies the library folder and recordings that the base fixture asks for during its set-up,
 * then moves to the main screen before each test body runs. The helpers read the live tree and
 * sound system, so they report the state at the moment of the call.
 */
#pragma once
// The fixture primer of tests/fixtures/lessons on the main screen: one page per controller
// variant, short sound clips of the real classes, every recording the fixture tone.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/Lumivara.h"
#include "engine/sound/SoundReport.h"
#include "support/AppWorld.h"

namespace testing_support {

constexpr const char* kTone = LUMIVARA_TEST_FIXTURES "/sound/tone_mono.wav";

class Lessons : public AppWorld {
  protected:
    std::string libraryFolder() const override { return LUMIVARA_TEST_FIXTURES "/lessons"; }
    std::vector<std::pair<std::string, std::string>> recordings() const override {
        std::vector<std::pair<std::string, std::string>> r = {
            {"tone", kTone},
            {"broken_take", LUMIVARA_TEST_FIXTURES "/sound/garbage.wav"},
        };
        for (const char* asset : {"waw_madda", "wawmadda", "jazm", "jazam", "betarteeb_alfaz",
                                  "milihuisakle_only", "other"}) {
            r.emplace_back(asset, kTone);
        }
        return r;
    }
    void SetUp() override {
        // Must come first: it creates the root that enterMainScreen moves to "main".
        AppWorld::SetUp();
        enterMainScreen();
    }
    engine::Clip* sound1() { return clip("mcCon.mcSound1"); }
    // Returns "(no field)" when the controller is missing or does not expose the field.
    std::string highlighted(const std::string& controller = "mcCon.mcLesson") {
        return field(controller, "highlighted");
    }
    std::vector<std::string> audible() {
        return engine::describeAudibleSoundsWithLabels(*sound, &root());
    }
    bool audibleAsset(const std::string& name) {
        const auto lines = audible();
        // Compares whole lines, so "waw" does not match "asset waw_madda".
        return std::find(lines.begin(), lines.end(), "asset " + name) != lines.end();
    }
};

}  // namespace testing_support
