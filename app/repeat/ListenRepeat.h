#pragma once
// Listen and repeat: the record control beside the pause button. On a lesson page, once an item
// has spoken, a tap records the learner saying it (the take ends after a pause in the voice, at
// its longest, or at a second tap), then plays the model and the learner's own voice one after
// the other, and shows the honest measure of the take in Urdu.
//
// A control of its own rather than a long press on the item: the item's button speaks on
// release, and a long page scrolls from a press on a button, so a hold there would both speak
// and record, or record while the learner only scrolls.
//
// The last take of each item is kept in memory for the run and nowhere else; nothing is written
// or sent. Without a microphone to ask for (a headless run without a stand-in) the control does
// not show; where the microphone fails to open it says so, and goes once its words have been
// read, for the rest of the run.

#include <map>
#include <memory>
#include <string>

#include "app/repeat/RepeatMessages.h"
#include "app/repeat/TakeRecorder.h"
#include "engine/display/Clip.h"
#include "engine/events/Event.h"
#include "engine/library/ClassNeeds.h"
#include "engine/sound/SoundChannel.h"
#include "engine/sound/take/Take.h"

namespace lumivara {
class LessonController;
}

namespace lumivara::repeat {

class ListenRepeat : public engine::Clip {
  public:
    static constexpr const char* kClass = "ListenRepeat";
    /// The gap between the model and the learner's voice.
    static constexpr double kGapMs = 300;
    /// How long the measure stays in view after the round.
    static constexpr double kWordsMs = 6000;

    ListenRepeat();
    static engine::ClassNeeds needs();

    /// The control's tap: start a take, end it early, or cut the playback short.
    void recordHandler(engine::Event& e);

    /// "ready", "recording", "model", "own" (the learner's take playing).
    std::string round() const;
    bool automationField(const std::string& field, std::string& value) const override;

  private:
    enum class Round { Ready, Recording, Model, Gap, Own };

    void enter();
    void everyFrame();
    void startTake();
    void takeEnded();
    void playOwn();
    void backToReady();
    void show(const RepeatMessage& message);
    void hideMessage();
    engine::Container* measureBand() const;
    LessonController* currentLesson() const;

    TakeRecorder recorder_;
    Round round_ = Round::Ready;
    bool wired_ = false;
    std::weak_ptr<engine::EventDispatcher> lesson_;  // the page's controller of the round
    std::string item_;  // the model recording of the item being repeated
    std::string measure_ = "none";
    engine::SoundChannel playing_;
    int gapFramesLeft_ = 0;
    /// Frames the words stay once the round is over (0: until something replaces them).
    int wordsFramesLeft_ = 0;
    bool microphoneFailed_ = false;
    /// The last take of each item this run, by its model recording.
    std::map<std::string, engine::Take> lastTakes_;
};

}  // namespace lumivara::repeat
