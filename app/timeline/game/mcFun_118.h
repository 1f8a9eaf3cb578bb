#pragma once
// A card's flip clip: the card's four animations, each started at its label and ending on a
// frame of its own, where the clip stops and does that animation's last step.
//
//   "scaleOut"    reveal            ends on frame 10
//   "SpinFront"   turn to the face  ends on frame 18: the card shows its face and speaks its
//                                   letter, then reports SPIN_FRONT
//   "SpinBack"    turn to the back  ends on frame 26: the card shows its back, reports HIDE_DIM
//   "CardFadeOut" fade out          ends on frame 39: reports CARD_FADE_OUT
//
// The art turns the card by its width through zero; while the face is on show inside the
// animation (the second half of a turn to the face, the first half of a turn back, the fade),
// the clip's face picture `mcFace` carries the card's letter, so the letter turns with it.
// The three reports bubble up through the card to whatever holds it; the flip clip knows
// nothing of the game's rules.

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcBox_117;

class mcFun_118 : public engine::Clip {
  public:
    static constexpr int kRevealEnd = 10;
    static constexpr int kFrontEnd = 18;
    static constexpr int kBackEnd = 26;
    static constexpr int kFadeEnd = 39;

    mcFun_118();

    /// The card this clip turns, or null when it stands elsewhere.
    mcBox_117* mcParent() const;
    /// The alphabet sound clip, taken when the card turns face up.
    engine::Clip* mcSound = nullptr;
    /// The letter number spoken at the last turn to the face; 0 before the first.
    int labels = 0;

    bool automationField(const std::string& field, std::string& value) const override;
    static engine::ClassNeeds needs();

  private:
    void showLetterOnFace();
    void frontEnd();
    void backEnd();
    void fadeOutEnd();
    void report(const std::string& type);
};

}  // namespace lumivara
