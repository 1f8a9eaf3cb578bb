#include "app/repeat/ListenRepeat.h"

#include <cmath>

#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "app/repeat/ItemRecording.h"
#include "app/repeat/TakePlayback.h"
#include "app/timeline/lesson/LessonController.h"
#include "engine/core/Log.h"
#include "engine/display/TextField.h"
#include "engine/input/InputEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/SoundSystem.h"
#include "engine/sound/capture/AudioInput.h"
#include "engine/sound/take/TakeProcessing.h"

namespace lumivara::repeat {

namespace {
constexpr const char* kReady = "ready";
constexpr const char* kRecording = "recording";
constexpr const char* kListening = "listening";
// The band under the bar that shows the control's words: its sibling on the main screen.
constexpr const char* kMeasure = "mcRepeatMeasure";
constexpr const char* kMeasureText = "txtMeasure";
constexpr const char* kLevel = "mcLevel";

/// A learner's item is a letter, a syllable or a short word: the take ends by itself once the
/// voice has paused, so a child need not find the control again.
TakeRecorder::Settings learnerTake() {
    TakeRecorder::Settings s;
    s.longestMs = 6000;
    s.pauseAfterVoiceMs = 1200;
    return s;
}

engine::AudioInput* microphone() {
    return AppServices::current().microphone.get();
}
}  // namespace

ListenRepeat::ListenRepeat() : recorder_(learnerTake()) {
    addFrameScript(1, [this] { enter(); });
    addFrameScript(2, [this] { stop(); });
    addFrameScript(3, [this] { stop(); });
}

engine::ClassNeeds ListenRepeat::needs() {
    engine::ClassNeeds n;
    n.elements = {"?mcLevel"};
    n.labels = {kReady, kRecording, kListening};
    return n;
}

void ListenRepeat::enter() {
    stop();
    if (wired_) {
        return;
    }
    wired_ = true;
    setVisible(false);
    hideMessage();
    on(engine::PointerEvent::TAP, this, &ListenRepeat::recordHandler);
    engine::Runtime::current().addEnterFrame([this] { everyFrame(); }, weak_from_this());
}

LessonController* ListenRepeat::currentLesson() const {
    Lumivara* root = Lumivara::getInstance();
    engine::Clip* book = root != nullptr ? root->book() : nullptr;
    if (book == nullptr) {
        return nullptr;
    }
    for (const auto& child : book->children()) {
        if (auto* lesson = dynamic_cast<LessonController*>(child.get())) {
            return lesson;
        }
    }
    return nullptr;
}

void ListenRepeat::everyFrame() {
    LessonController* lesson = currentLesson();
    engine::EventDispatcher* const current = lesson;
    if (current != lesson_.lock().get()) {
        // A new page: the round in progress and its words belong to the page left.
        recorder_.cancel(microphone());
        playing_.stop();
        lesson_ =
            lesson != nullptr ? lesson->weak_from_this() : std::weak_ptr<engine::EventDispatcher>();
        backToReady();
        hideMessage();
    }
    // A microphone that failed has said so once; the control then stops inviting taps.
    setVisible(lesson != nullptr && microphone() != nullptr &&
               !(microphoneFailed_ && wordsFramesLeft_ == 0));
    switch (round_) {
        case Round::Recording:
            if (engine::AudioInput* input = microphone()) {
                recorder_.update(*input);
            }
            if (auto* level = childByName(kLevel)) {
                // A meter that follows speech: the peak on a decibel scale from -48 dBFS up.
                const float peak = recorder_.level();
                const double db = peak > 0 ? 20 * std::log10(peak) : -96;
                level->setScaleX(std::clamp((db + 48) / 48, 0.0, 1.0));
            }
            if (recorder_.state() == TakeRecorder::State::Failed) {
                engine::logLine("listen and repeat: " + recorder_.error());
                microphoneFailed_ = true;
                backToReady();
                show(noMicrophoneMessage());
            } else if (recorder_.state() == TakeRecorder::State::Done) {
                takeEnded();
            }
            break;
        case Round::Model:
            if (!playing_.playing()) {
                round_ = Round::Gap;
                gapFramesLeft_ = static_cast<int>(kGapMs * engine::Runtime::kFrameRate / 1000);
            }
            break;
        case Round::Gap:
            if (--gapFramesLeft_ <= 0) {
                // Something else began meanwhile (an item tapped): the round gives way to it.
                auto& sound = AppServices::current().sound;
                if (sound && !sound->audibleSounds().empty()) {
                    backToReady();
                } else {
                    playOwn();
                }
            }
            break;
        case Round::Own:
            if (!playing_.playing()) {
                backToReady();
            }
            break;
        case Round::Ready:
            if (wordsFramesLeft_ > 0 && --wordsFramesLeft_ == 0) {
                hideMessage();
            }
            break;
    }
}

void ListenRepeat::recordHandler(engine::Event&) {
    switch (round_) {
        case Round::Ready:
            startTake();
            break;
        case Round::Recording:
            if (engine::AudioInput* input = microphone()) {
                recorder_.finish(*input);
                takeEnded();
            }
            break;
        case Round::Model:
        case Round::Gap:
        case Round::Own:
            playing_.stop();
            backToReady();
            break;
    }
}

void ListenRepeat::startTake() {
    LessonController* lesson = currentLesson();
    engine::AudioInput* input = microphone();
    const LessonController::SpokenItem spoken =
        lesson != nullptr ? lesson->lastSpokenItem() : LessonController::SpokenItem{};
    const engine::SymbolLibrary* library = AppServices::current().library;
    item_ = spoken.clip != nullptr && library != nullptr
                ? recordingOfItem(*library, *spoken.clip, spoken.label)
                : std::string();
    if (input == nullptr || item_.empty()) {
        show(chooseItemFirstMessage());
        return;
    }
    // The item may still be repeating on its loop: silence the page as the pause button does,
    // so that the take holds the learner and not the app.
    if (Lumivara* root = Lumivara::getInstance()) {
        engine::Event pause(engine::PointerEvent::TAP);
        root->stopAllHandler(pause);
    }
    recorder_.start(*input);
    round_ = Round::Recording;
    gotoAndStop(kRecording);
    show(speakNowMessage());
}

void ListenRepeat::takeEnded() {
    if (recorder_.state() == TakeRecorder::State::Failed) {
        return;
    }
    const engine::Take& raw = recorder_.take();
    const engine::ProcessedTake processed = engine::processTake(raw);
    const engine::TakeVerdict verdict = processed.check.verdict;
    const RepeatMessage& message = measureMessage(verdict);
    engine::logLine("listen and repeat: " + item_ + ": " + engine::verdictName(verdict) + ", " +
                    std::to_string(static_cast<int>(raw.seconds() * 1000)) + " ms taken");
    // What the learner hears of themselves: the levelled take when it passed, else the take
    // as it was (trimmed where there was a voice to find), so a faint take sounds faint.
    if (processed.ok()) {
        lastTakes_[item_] = processed.take;
    } else if (verdict == engine::TakeVerdict::Silent) {
        lastTakes_.erase(item_);
    } else {
        lastTakes_[item_] = engine::trimSilence(raw);
    }
    show(message);
    Lumivara::stopAllSound();
    playing_ = playRecording(item_);
    round_ = Round::Model;
    gotoAndStop(kListening);
}

void ListenRepeat::playOwn() {
    const auto kept = lastTakes_.find(item_);
    if (kept == lastTakes_.end()) {
        backToReady();
        return;
    }
    playing_ = playTake(kept->second, "take:" + item_);
    round_ = Round::Own;
}

void ListenRepeat::backToReady() {
    round_ = Round::Ready;
    gotoAndStop(kReady);
}

engine::Container* ListenRepeat::measureBand() const {
    engine::Container* screen = parent();
    return screen != nullptr ? dynamic_cast<engine::Container*>(screen->childByName(kMeasure))
                             : nullptr;
}

void ListenRepeat::show(const RepeatMessage& message) {
    if (engine::Container* band = measureBand()) {
        if (auto* text = band->childAs<engine::TextField>(kMeasureText)) {
            text->setText(message.urdu);
        }
        band->setVisible(true);
    }
    wordsFramesLeft_ = &message == &speakNowMessage()
                           ? 0
                           : static_cast<int>(kWordsMs * engine::Runtime::kFrameRate / 1000);
    if (&message != &speakNowMessage()) {
        measure_ = message.key;
    }
}

void ListenRepeat::hideMessage() {
    if (engine::Container* band = measureBand()) {
        band->setVisible(false);
        // Words only: a tap there reaches the page under it.
        band->setMouseChildren(false);
        band->setMouseEnabled(false);
    }
    measure_ = "none";
}

std::string ListenRepeat::round() const {
    switch (round_) {
        case Round::Ready:
            return "ready";
        case Round::Recording:
            return "recording";
        case Round::Model:
        case Round::Gap:
            return "model";
        case Round::Own:
            return "own";
    }
    return "ready";
}

bool ListenRepeat::automationField(const std::string& field, std::string& value) const {
    if (field == "round") {
        value = round();
        return true;
    }
    if (field == "measure") {
        value = measure_;
        return true;
    }
    if (field == "item") {
        value = item_.empty() ? "none" : item_;
        return true;
    }
    if (field == "keptTakes") {
        value = std::to_string(lastTakes_.size());
        return true;
    }
    return Clip::automationField(field, value);
}

}  // namespace lumivara::repeat
