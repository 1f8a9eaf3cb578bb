#pragma once
// The match game: a level menu (frame 1), a set-up frame ("code") and three level frames ("one",
// "two", "three") whose cards `tile1`.. are dealt face down in pairs of letters. The cards are
// revealed one by one; the learner turns two at a time; a pair of one letter fades away after a
// one-second look, a pair of two letters turns back; the last pair gone shows the win clip and
// plays the win recording. The dim layer `mcDim` lies over the cards whenever a tap must not
// reach them: through the reveal, while a card turns and while a pair is judged.
//
// Leaving a level (its back button, the win clip's restart, the menu, or the book taking the
// page away) ends its play: the reveal timer, the pause and the pending set-up are dropped and
// the cards are forgotten, so nothing of the old deal acts on the next. The game holds its
// cards weakly: they live and die with the level frame that places them.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/events/Event.h"
#include "engine/library/ClassNeeds.h"
#include "engine/sound/Sound.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Timer.h"

namespace lumivara {

class mcBox_117;
struct GameLevel;

class mcMatchGame_109 : public engine::Clip {
  public:
    static constexpr double kRevealTickMs = 40;
    static constexpr double kPauseMs = 1000;
    static constexpr double kLevelSetUpDelayMs = 100;

    mcMatchGame_109();
    ~mcMatchGame_109() override;

    /// The chosen level's label, "one", "two" or "three"; "" on the level menu.
    std::string labelStr;
    /// The root's letter list, taken at set-up; the deal draws from 1 to its length - 1.
    std::vector<int> arrArabic;
    /// The pool: letter numbers not yet drawn for this deal.
    std::vector<int> allIndexDummy;
    /// The deck: letter numbers not yet dealt, each drawn letter twice.
    std::vector<int> arrColorDeck;
    /// The level's cards in deal and reveal order.
    std::vector<std::weak_ptr<mcBox_117>> tiles;
    /// The reveal timer (40 ms, repeating) and the pause before a pair is judged (1000 ms).
    std::unique_ptr<engine::Timer> timer;
    std::unique_ptr<engine::Timer> pause_timer;
    /// The next card to reveal, and the card being dealt (-1 before the first).
    int iC = 0;
    int counter = -1;
    /// The cards turned in this attempt.
    std::weak_ptr<mcBox_117> first_tile;
    std::weak_ptr<mcBox_117> second_tile;
    /// Whose turn to the face is awaited: 1 the first card's, 2 the second's, -1 none.
    int iFace = -1;
    /// Cards still on the board.
    unsigned int cardsLeft = 0;
    /// The second card of a pair whose end of animation is awaited.
    std::weak_ptr<mcBox_117> dummy;
    engine::Sound apnipasandchuniyeSnd;
    engine::Sound aapjeetgayeSnd;

    // The menu.
    void apniPasandHandler(engine::Event& e);
    void levelHandler(engine::Event& e);
    // The deal.
    int getUniqueIndex();
    void setUpMe1();
    void setUpMe2();
    void setUpMe3();
    void MatchingGameObject1();
    void MatchingGameObject2();
    void MatchingGameObject3();
    void timerHandler();
    // Play.
    void tile_clicked(engine::Event& e);
    void spinInnerHandler(engine::Event& e);
    void spinFrontHandler(engine::Event& e);
    void spinFront2Handler(engine::Event& e);
    void reset_tiles();
    void hideDim(engine::Event& e);
    void remove_tiles();
    void removeBoth(engine::Event& e);
    // Leaving.
    void playGameAgainHandler(engine::Event& e);
    void gotoFirst(engine::Event& e);

    bool automationField(const std::string& field, std::string& value) const override;
    static engine::ClassNeeds needs();

  private:
    void enterMenu();
    void enterSetUp();
    void enterLevel(const GameLevel& level);
    void setUp(const GameLevel& level);
    void buildDeal(const GameLevel& level);
    void deal();
    void endPlay();
    void setDim(bool shown);
    void wireRestart();
    /// The card that was tapped, held while the tap is handled.
    std::shared_ptr<mcBox_117> cardOf(engine::Event& e) const;
    /// Both turned cards back on their card frame, their flip clips playing `animation`; the
    /// second, whose animation's end the caller waits for (null when it has gone).
    std::shared_ptr<mcBox_117> animateTurnedPair(const char* animation);

    engine::Scheduler::TaskId setUpCall_ = 0;
};

}  // namespace lumivara
