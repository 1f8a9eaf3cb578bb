#pragma once
// A spoken test page: a heading button, six questions and their six answers, each a button that
// plays one whole recording on the one-shot channel. Entering the page silences what plays and
// speaks the heading by itself, without the pause button; a tap on any of the thirteen buttons
// cuts whatever sounds and plays its recording from the start, once (the loop switch governs
// only sound clips), with the pause button shown. The four test pages differ only in their
// recordings, so one class drives them all from a record each (QuizClasses.cpp).

#include <array>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/events/Event.h"
#include "engine/library/ClassNeeds.h"
#include "engine/sound/Sound.h"

namespace lumivara {

struct QuizRecord {
    static constexpr int kPairs = 6;
    static constexpr const char* kHeadingAsset = "sawaljawab";

    std::string className;
    /// The recordings of btnQ1..btnQ6 and of btnAns1..btnAns6, in that order.
    std::array<std::string, kPairs> questions;
    std::array<std::string, kPairs> answers;

    /// The thirteen buttons' names with the asset each one plays, heading first.
    std::vector<std::pair<std::string, std::string>> buttonAssets() const;
    engine::ClassNeeds needs() const;
};

class QuizPage : public engine::Clip {
  public:
    explicit QuizPage(const QuizRecord& record);

    /// The one tap handler of the thirteen buttons: it knows them apart by the button tapped.
    void playUpHandler(engine::Event& e);

    const QuizRecord& record() const { return record_; }

    /// The heading recording, played at entry and by btnHead.
    engine::Sound sawaljawabSnd;
    /// The questions' and the answers' recordings: objQ[0] is btnQ1's, objAns[5] btnAns6's.
    std::array<engine::Sound, QuizRecord::kPairs> objQ;
    std::array<engine::Sound, QuizRecord::kPairs> objAns;

  private:
    void enter();
    /// The recording of the button named `name`, or null for a name that is not one of the
    /// thirteen.
    const engine::Sound* soundOf(const std::string& name) const;

    const QuizRecord& record_;
};

}  // namespace lumivara
