/*
 * Turns one record into a working page of speaking buttons. The record yields the list of button
 * names and assets, which serves both the declared needs and the wiring on frame 1. Entering loads
 * the sounds before it attaches the shared handler; a tap then goes from button name to pair index
 * to loaded sound.
 */
#include "app/timeline/quiz/QuizPage.h"

#include "app/Lumivara.h"
#include "app/timeline/lesson/ItemTap.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"

namespace lumivara {

namespace {
const char* const kHeadButton = "btnHead";
const std::string kQuestionPrefix = "btnQ";
const std::string kAnswerPrefix = "btnAns";

/// The pair a button of `prefix` + 1..6 stands for, counted from 0; -1 for any other name.
int pairIndex(const std::string& name, const std::string& prefix) {
    // The name must be exactly one character longer than the prefix, so with "btnQ" the name
    // "btnQ12" is refused here, while "btnQ3" passes and gives index 2.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    // A last character outside 1 to 6, digit or not, gives a number out of range and so -1.
    const int n = name.back() - '0';
    return n >= 1 && n <= QuizRecord::kPairs ? n - 1 : -1;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> QuizRecord::buttonAssets() const {
    std::vector<std::pair<std::string, std::string>> buttons = {{kHeadButton, kHeadingAsset}};
    for (int i = 0; i < kPairs; ++i) {
        // Index 0 becomes "btnQ1", the inverse of what pairIndex does with a tapped name; the two
        // must change together.
        buttons.emplace_back(kQuestionPrefix + std::to_string(i + 1), questions[i]);
    }
    for (int i = 0; i < kPairs; ++i) {
        buttons.emplace_back(kAnswerPrefix + std::to_string(i + 1), answers[i]);
    }
    return buttons;
}

engine::ClassNeeds QuizRecord::needs() const {
    engine::ClassNeeds n;
    for (const auto& [button, asset] : buttonAssets()) {
        n.elements.push_back(button);
        n.soundAssets.push_back(asset);
    }
    return n;
}

// The page keeps a reference, so the record must outlive it.
QuizPage::QuizPage(const QuizRecord& record) : record_(record) {
    addFrameScript(1, [this] { enter(); });
}

void QuizPage::enter() {
    Lumivara::stopAllSound();
    // The heading speaks by itself as the page opens; only a tap shows the pause button.
    sawaljawabSnd = lesson::soundAsset(QuizRecord::kHeadingAsset);
    lesson::playOneShot(sawaljawabSnd);
    for (int i = 0; i < QuizRecord::kPairs; ++i) {
        objQ[i] = lesson::soundAsset(record_.questions[i]);
        objAns[i] = lesson::soundAsset(record_.answers[i]);
    }
    // A button missing from the page is logged and passed over, and the rest still work.
    for (const auto& [name, asset] : record_.buttonAssets()) {
        if (engine::DisplayObject* button = childByName(name)) {
            button->on(engine::PointerEvent::TAP, this, &QuizPage::playUpHandler);
        } else {
            engine::logLine("quiz page " + record_.className + ": no button " + name + ", skipped");
        }
    }
}

const engine::Sound* QuizPage::soundOf(const std::string& name) const {
    if (name == kHeadButton) {
        return &sawaljawabSnd;
    }
    if (const int q = pairIndex(name, kQuestionPrefix); q >= 0) {
        return &objQ[q];
    }
    if (const int a = pairIndex(name, kAnswerPrefix); a >= 0) {
        return &objAns[a];
    }
    return nullptr;
}

void QuizPage::playUpHandler(engine::Event& e) {
    // The current target is the button the handler was attached to, even when the tap lands on
    // something inside it.
    auto* button = dynamic_cast<engine::DisplayObject*>(e.currentTarget());
    const engine::Sound* sound = button != nullptr ? soundOf(button->name()) : nullptr;
    // Returning before the stop leaves the present sound playing when the name is unknown.
    if (sound == nullptr) {
        return;
    }
    Lumivara::stopAllSound();
    lesson::playOneShot(*sound);
    lesson::showPauseButton();
}

}  // namespace lumivara
