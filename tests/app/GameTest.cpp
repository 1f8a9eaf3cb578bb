// The match game on a fixture primer (tests/fixtures/game): the deal of each level, the reveal,
// the two-card rule, match and mismatch with their pause, the win, leaving a level at any moment,
// and the card's own side: its letter spoken once, its three reports, the turn back on the back
// frame and the silent holder.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Constants.h"
#include "app/Lumivara.h"
#include "app/timeline/game/mcBox_117.h"
#include "app/timeline/game/mcFun_118.h"
#include "app/timeline/game/mcMatchGame_109.h"
#include "app/timeline/lesson/ItemTap.h"
#include "app/utils/Utils.h"
#include "engine/events/Listener.h"
#include "engine/sound/SoundReport.h"
#include "support/AppWorld.h"

namespace {

using lumivara::Lumivara;
using lumivara::mcBox_117;
using lumivara::mcFun_118;
using lumivara::mcMatchGame_109;

// Plays the match game by taps on a small fixture library and checks the deal, the cards' frames,
// the timers, the dim layer and the sounds. A level runs in a fixed order: menu button, delayed
// set-up that deals, one reveal tick per card, two cards turned, a pause, then a fade or a turn
// back. The helpers follow it, so chooseLevel needs the level menu showing, and playLevel leaves
// the board ready for taps. While the dim layer is visible, taps do not reach the cards.
constexpr const char* kTone = LUMIVARA_TEST_FIXTURES "/sound/tone_mono.wav";
constexpr const char* kGame = "mcCon.mcGameContainer.mcMatchGame";
// Frames from an animation's label to its end: "SpinFront" 11..18, "SpinBack" 19..26 and
// "CardFadeOut" 27..39.
constexpr int kTurnFrames = 7;
// Steps from the label's frame to the last one, 39 - 27 = 12, just as a turn is 18 - 11 = 7; the
// label's own frame needs no step.
constexpr int kFadeFrames = 12;

// A level as the tests expect it. The letters are half the cards, since each lies on two: 14
// cards, 7 letters.
struct Level {
    int number;
    const char* label;
    int cards;
    int letters;
};
constexpr Level kLevels[] = {{1, "one", 4, 2}, {2, "two", 6, 3}, {3, "three", 14, 7}};

/// Counts the reports that reach one object.
class ReportCounter {
  public:
    // The listener captures this and is not taken off again, so no counted report may be sent once
    // the counter is gone. Placed on a parent, the counter sees the reports that bubble up to it.
    explicit ReportCounter(engine::EventDispatcher& on) {
        for (const std::string* type :
             {&lumivara::Constants::SPIN_FRONT, &lumivara::Constants::HIDE_DIM,
              &lumivara::Constants::CARD_FADE_OUT}) {
            on.addEventListener(
                *type, engine::Listener::keyed(this, type,
                                               [this](engine::Event& e) { ++counts[e.type()]; }));
        }
    }
    // A type that never came has no entry, so an empty map means no report at all; reading a
    // missing type with [] adds it as 0.
    std::map<std::string, int> counts;
};

class Game : public testing_support::AppWorld {
  protected:
    std::string libraryFolder() const override { return LUMIVARA_TEST_FIXTURES "/game"; }
    // All three names play the same tone, so tests tell the sounds apart by asset name.
    std::vector<std::pair<std::string, std::string>> recordings() const override {
        return {{"tone", kTone}, {"apnipasandchuniye", kTone}, {"aapjeetgaye", kTone}};
    }
    void SetUp() override {
        AppWorld::SetUp();
        enterMainScreen();
        showPage(4);
    }

    // Looked up on every call, because a page change replaces the game; a reference must not be
    // kept across showPage.
    mcMatchGame_109& game() { return dynamic_cast<mcMatchGame_109&>(*find(kGame)); }
    std::string gamePath(const std::string& element) { return std::string(kGame) + "." + element; }
    // Null once the card has left the board, which is how tests see that a matched pair is gone.
    mcBox_117* card(int n) { return dynamic_cast<mcBox_117*>(find(gamePath(tileName(n)))); }
    static std::string tileName(int n) { return "tile" + std::to_string(n); }
    engine::DisplayObject& dim() { return *find(gamePath("mcDim")); }
    engine::Clip& alphabet() { return *clip("mcAlifBaTaSnd"); }

    /// Chooses a level from the menu and waits for its delayed set-up, which deals.
    void chooseLevel(int number) {
        tap(gamePath("btn" + std::to_string(number)));
        // The extra millisecond puts the clock just past the delay, so later waits of whole ticks
        // end just after a tick and not on it.
        wait(mcMatchGame_109::kLevelSetUpDelayMs + 1);
    }
    /// Chooses a level and waits until its last card is revealed.
    void playLevel(int number) {
        chooseLevel(number);
        // Waits for fourteen ticks whatever the level, 14 x 40 = 560 ms, which also covers the
        // boards of four and six cards.
        wait(mcMatchGame_109::kRevealTickMs * kMaxCards + 1);
        ASSERT_FALSE(dim().visible()) << "the reveal is over";
    }
    void clickElement(const std::string& path) {
        engine::DisplayObject* target = find(path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Point p = testing_support::centreOf(*target);
        runtime->input().pointerDown(p, false, 0);
        runtime->input().pointerUp(p, false, 0);
    }
    void back(int level) { clickElement(gamePath("btnBack" + std::to_string(level))); }
    /// Taps a card and waits until it has turned face up.
    void turn(int n) {
        tap(gamePath(tileName(n)));
        // Counted in frames because the turn is a clip's animation: the tap puts it on its label
        // and seven steps bring it to the end.
        waitFrames(kTurnFrames);
    }
    /// The cards of the board by letter: letter -> card numbers.
    std::map<int, std::vector<int>> cardsByLetter(int cards) {
        // The map is ordered by letter, so begin() is the lowest letter still on the board, and
        // cards already removed are skipped.
        std::map<int, std::vector<int>> byLetter;
        for (int n = 1; n <= cards; ++n) {
            if (mcBox_117* c = card(n)) {
                byLetter[c->col].push_back(n);
            }
        }
        return byLetter;
    }
    /// Two cards of different letters on the board.
    std::pair<int, int> mismatch(int cards) {
        // Takes the first card of the lowest letter and of the next one, so at least two letters
        // must be left on the board.
        const auto byLetter = cardsByLetter(cards);
        return {byLetter.begin()->second[0], std::next(byLetter.begin())->second[0]};
    }
    /// Waits, a frame at a time, until the clip shows `frame` (for a second at most).
    void waitUntilFrame(engine::Clip& clip, int frame) {
        for (int i = 0; i < 30 && clip.currentFrame() != frame; ++i) {
            waitFrames(1);
        }
        // Fails when the clip has passed the frame or never gets there, rather than waiting on.
        ASSERT_EQ(clip.currentFrame(), frame);
    }
    std::vector<std::string> audible() {
        return engine::describeAudibleSoundsWithLabels(*sound, &root());
    }
    int audibleAssets(const std::string& name) {
        const auto lines = audible();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "asset " + name));
    }

    static constexpr int kMaxCards = 14;
};

// ----- the deal -----

TEST_F(Game, EachLevelDealsItsCardsInPairsOfLettersOfTheirOwn) {
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.label);
        chooseLevel(level.number);
        EXPECT_EQ(field(kGame, "labelStr"), level.label);
        EXPECT_EQ(game().currentFrameLabel(), level.label);
        EXPECT_EQ(game().tiles.size(), static_cast<std::size_t>(level.cards));
        EXPECT_EQ(field(kGame, "cardsLeft"), std::to_string(level.cards));
        const auto byLetter = cardsByLetter(level.cards);
        EXPECT_EQ(byLetter.size(), static_cast<std::size_t>(level.letters));
        for (const auto& [letter, cards] : byLetter) {
            // With the letter count above, this fixes the deal: level two has three letters on two
            // cards each, six in all.
            EXPECT_EQ(cards.size(), 2u) << "letter " << letter << " lies on exactly two cards";
            EXPECT_GE(letter, 1);
            EXPECT_LE(letter, 16);
            EXPECT_EQ(field(gamePath(tileName(cards[0])), "col"), std::to_string(letter));
        }
        EXPECT_TRUE(game().arrColorDeck.empty()) << "every drawn letter was dealt";
        // The level buttons are on the menu, so the round must go back before the next can choose.
        back(level.number);
        EXPECT_EQ(game().currentFrame(), 1);
        EXPECT_EQ(field(kGame, "labelStr"), "");
    }
}

TEST_F(Game, OverManyDealsEveryLetterFromOneToSixteenTurnsUpAndSeventeenNever) {
    std::set<int> seen;
    // One deal shows 7 of the 16 letters. Drawn evenly, a given letter misses a deal with chance
    // 9/16, and all forty with about one in ten billion.
    for (int deal = 0; deal < 40; ++deal) {
        chooseLevel(3);
        for (const auto& [letter, cards] : cardsByLetter(kMaxCards)) {
            seen.insert(letter);
        }
        back(3);
    }
    std::set<int> expected;
    for (int letter = 1; letter <= 16; ++letter) {
        expected.insert(letter);
    }
    // Equality of the sets catches both a letter that never comes and one outside the pool.
    EXPECT_EQ(seen, expected) << "the root has 17 letters; the pool is 1 to 16";
}

TEST_F(Game, RandomRangeDrawsEveryWholeNumberOfItsRangeAndNothingBeyond) {
    struct Case {
        int min;
        int max;
    };
    // Covers a range of a single value, ranges from 0 and from 1, and one that crosses zero.
    for (const Case& c : {Case{0, 0}, Case{0, 15}, Case{1, 16}, Case{-3, 2}}) {
        std::set<int> drawn;
        for (int i = 0; i < 2000; ++i) {
            drawn.insert(lumivara::Utils::randomRange(c.min, c.max));
        }
        // The set is sorted, so its ends are the smallest and largest draw. With the size they
        // leave no gap: -3 to 2 must give 2 + 3 + 1 = 6 values.
        EXPECT_EQ(*drawn.begin(), c.min);
        EXPECT_EQ(*drawn.rbegin(), c.max);
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(c.max - c.min + 1));
    }
}

// ----- the reveal -----

TEST_F(Game, TheCardsAppearFortyMillisecondsApartInTileOrderAndTapsWaitForTheLast) {
    chooseLevel(3);
    for (int n = 1; n <= kMaxCards; ++n) {
        EXPECT_EQ(card(n)->alpha(), 0.0) << "dealt face down and unseen";
    }
    EXPECT_TRUE(dim().visible());
    for (int shown = 1; shown <= kMaxCards; ++shown) {
        // The clock stands 1 ms past the set-up, so each wait of 40 ms takes in exactly one tick
        // and shows exactly one more card.
        wait(mcMatchGame_109::kRevealTickMs);
        for (int n = 1; n <= kMaxCards; ++n) {
            EXPECT_EQ(card(n)->alpha(), n <= shown ? 1.0 : 0.0)
                << "card " << n << " after " << shown << " ticks";
        }
        // Tried halfway through the reveal, when tile1 can already be seen: only the dim layer
        // then stops the tap. An iFace of -1 means that no card is turning.
        if (shown == 7) {
            tap(gamePath("tile1"));
            EXPECT_EQ(field(kGame, "iFace"), "-1") << "the dim layer keeps the tap off the cards";
            EXPECT_EQ(card(1)->mcFun()->currentLabel(), "scaleOut");
        }
        // The layer must go with the fourteenth tick itself, neither earlier nor a tick later.
        EXPECT_EQ(dim().visible(), shown < kMaxCards);
    }
    EXPECT_FALSE(game().timer->running());
    tap(gamePath("tile1"));
    EXPECT_EQ(field(kGame, "iFace"), "1") << "play begins with the last card shown";
}

// ----- the two-card rule, match and mismatch -----

TEST_F(Game, TheFirstCardTappedAgainChangesNothingAndTheGameWaitsForASecond) {
    playLevel(2);
    tap(gamePath("tile1"));
    EXPECT_TRUE(dim().visible()) << "shown while the card turns";
    EXPECT_EQ(field(kGame, "iFace"), "1");
    // Six of the seven steps: the card clip is still on its back frame while mcFun turns. The
    // seventh step switches it to the face, hides the dim layer and sets iFace back to -1.
    waitFrames(kTurnFrames - 1);
    EXPECT_EQ(card(1)->currentFrame(), mcBox_117::kBackFrame) << "the face shows at the end";
    waitFrames(1);
    EXPECT_EQ(card(1)->currentFrame(), mcBox_117::kFaceFrame);
    EXPECT_FALSE(dim().visible());
    EXPECT_EQ(field(kGame, "iFace"), "-1");

    tap(gamePath("tile1"));
    EXPECT_FALSE(dim().visible());
    // Still on the last frame of the turn: a second turn would have started again at its label.
    EXPECT_EQ(card(1)->mcFun()->currentFrame(), mcFun_118::kFrontEnd) << "it does not turn again";
    EXPECT_EQ(game().second_tile.lock(), nullptr);

    // A different card is still taken as the second, so the repeated tap did not use up the
    // choice.
    tap(gamePath("tile2"));
    EXPECT_EQ(field(kGame, "iFace"), "2");
    EXPECT_EQ(card(2)->mcFun()->currentLabel(), "SpinFront");
}

TEST_F(Game, APairStaysFaceUpOneSecondThenFadesAwayOrTurnsBack) {
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "match" : "mismatch");
        playLevel(2);
        // Read before any card is turned, since a match takes its two cards off the board.
        const auto byLetter = cardsByLetter(6);
        const auto [a, b] =
            same ? std::pair{byLetter.begin()->second[0], byLetter.begin()->second[1]}
                 : mismatch(6);
        // The first card of the third and last letter of this level, so it belongs to neither of
        // the two picked cards.
        const int other = std::next(byLetter.begin(), 2)->second[0];
        turn(a);
        turn(b);
        EXPECT_TRUE(dim().visible()) << "judging";
        // Ends 50 ms short of the one-second pause, with both faces still up; the wait of 50 below
        // reaches its end.
        wait(mcMatchGame_109::kPauseMs - 50);
        EXPECT_EQ(card(a)->currentFrame(), mcBox_117::kFaceFrame);
        EXPECT_EQ(card(b)->currentFrame(), mcBox_117::kFaceFrame);
        tap(gamePath(tileName(other)));
        EXPECT_EQ(card(other)->mcFun()->currentLabel(), "scaleOut") << "no third card turns";
        wait(50);
        EXPECT_EQ(card(a)->currentFrame(), mcBox_117::kBackFrame);
        EXPECT_EQ(card(a)->mcFun()->currentLabel(), same ? "CardFadeOut" : "SpinBack");
        EXPECT_EQ(card(b)->mcFun()->currentLabel(), same ? "CardFadeOut" : "SpinBack");
        EXPECT_TRUE(dim().visible()) << "until the second card's animation has ended";
        // One step before the second card's last frame the layer must still be up; the next step
        // ends the animation and brings it down.
        waitUntilFrame(*card(b)->mcFun(), (same ? mcFun_118::kFadeEnd : mcFun_118::kBackEnd) - 1);
        EXPECT_TRUE(dim().visible());
        waitFrames(1);
        EXPECT_FALSE(dim().visible());
        // One comparison serves both rounds: a matched card must be gone, a mismatched one must
        // still be there.
        EXPECT_EQ(card(a) == nullptr, same);
        EXPECT_EQ(card(b) == nullptr, same);
        EXPECT_EQ(field(kGame, "cardsLeft"), same ? "4" : "6");
        // The very card whose tap was ignored during the pause now turns.
        turn(other);
        EXPECT_EQ(card(other)->currentFrame(), mcBox_117::kFaceFrame) << "taps count again";
        back(2);
    }
}

TEST_F(Game, AWholeSeededGameEndsOnTheWinPanelWithTheWinRecordingPlayedOnce) {
    playLevel(2);
    EXPECT_FALSE(find(gamePath("mcWin"))->visible());
    // The map is built once, before the loop, so cards leaving the board do not disturb the walk
    // over it.
    for (const auto& [letter, cards] : cardsByLetter(6)) {
        turn(cards[0]);
        turn(cards[1]);
        wait(mcMatchGame_109::kPauseMs);
        // The pause is measured in milliseconds and the fade in frames; after both, the pair has
        // left the board.
        waitFrames(kFadeFrames);
        EXPECT_EQ(card(cards[0]), nullptr) << "letter " << letter;
    }
    EXPECT_EQ(field(kGame, "cardsLeft"), "0");
    EXPECT_TRUE(find(gamePath("mcWin"))->visible());
    EXPECT_FALSE(dim().visible());
    EXPECT_FALSE(pauseShown()) << "the win shows no pause button";
    waitFrames(1);
    EXPECT_EQ(audibleAssets("aapjeetgaye"), 1);
    // Long enough for the recording to have ended, so anything still heard would be a repeat.
    wait(5000);
    EXPECT_EQ(audibleAssets("aapjeetgaye"), 0) << "played once, not repeated";
}

// ----- leaving a level -----

TEST_F(Game, LeavingALevelAtAnyMomentEndsItsPlayAndTheNextLevelStartsFresh) {
    // The moments are the three stretches in which something is still pending: the delayed set-up,
    // the reveal's ticks and the pause after a pair.
    enum class Moment { SetUp, Reveal, Pause };
    enum class Way { Back, PageChange, StartScreen };
    struct Case {
        const char* when;
        Moment moment;
        Way way;
    };
    for (const Case& c :
         {Case{"back during the set-up", Moment::SetUp, Way::Back},
          Case{"back during the reveal", Moment::Reveal, Way::Back},
          Case{"back during the pause", Moment::Pause, Way::Back},
          Case{"a page change during the reveal", Moment::Reveal, Way::PageChange},
          Case{"a page change during the pause", Moment::Pause, Way::PageChange},
          Case{"the start screen during the pause", Moment::Pause, Way::StartScreen}}) {
        SCOPED_TRACE(c.when);
        tap(gamePath("btn2"));
        if (c.moment != Moment::SetUp) {
            // Stops at the third tick of six, with cards still waiting to be shown.
            wait(mcMatchGame_109::kLevelSetUpDelayMs + mcMatchGame_109::kRevealTickMs * 3);
        }
        if (c.moment == Moment::Pause) {
            wait(mcMatchGame_109::kRevealTickMs * kMaxCards);
            const auto [a, b] = mismatch(6);
            turn(a);
            turn(b);
            // Leaves half of the pause to run, so its timer is pending at the moment the level is
            // left.
            wait(mcMatchGame_109::kPauseMs / 2);
        }
        // Found even before the delayed set-up has run: the cards come with the level's frame,
        // while tiles is filled by the set-up.
        const std::weak_ptr<engine::DisplayObject> oldCard = find(gamePath("tile1"))->self();
        switch (c.way) {
            case Way::Back:
                back(2);
                // Only the way back keeps the same game object, so only here can its fields show
                // the clean-up; a page change destroys the game.
                EXPECT_EQ(game().timer, nullptr);
                EXPECT_EQ(game().pause_timer, nullptr);
                EXPECT_TRUE(game().tiles.empty());
                EXPECT_EQ(game().dummy.lock(), nullptr);
                break;
            case Way::PageChange:
                showPage(5);
                showPage(4);
                break;
            case Way::StartScreen:
                root().gotoAndStop("play");
                enterMainScreen();
                showPage(4);
                break;
        }
        EXPECT_TRUE(oldCard.expired()) << "nothing of the old deal is left";
        EXPECT_EQ(game().currentFrame(), 1) << "on the level menu";
        // If an old timer had survived, it would fire within this second and deal or judge on the
        // menu.
        wait(mcMatchGame_109::kPauseMs);  // past the old set-up, reveal and pause
        EXPECT_TRUE(game().tiles.empty()) << "no old set-up deals on the menu";
        EXPECT_EQ(logLinesWith("match game"), 0u);

        // A level chosen at once: its own deal and reveal, untouched by the old timers.
        chooseLevel(3);
        EXPECT_EQ(field(kGame, "cardsLeft"), "14");
        // A tick or a card count left over from the old reveal would show here as a second visible
        // card.
        wait(mcMatchGame_109::kRevealTickMs);
        EXPECT_EQ(card(1)->alpha(), 1.0);
        EXPECT_EQ(card(2)->alpha(), 0.0) << "the reveal starts from the first card";
        // Covers the new reveal, 14 x 40 = 560 ms, and any old pause that might still turn cards.
        wait(mcMatchGame_109::kPauseMs * 2);
        for (int n = 1; n <= kMaxCards; ++n) {
            EXPECT_EQ(card(n)->currentFrame(), mcBox_117::kBackFrame) << "card " << n;
            EXPECT_EQ(card(n)->mcFun()->currentLabel(), "scaleOut") << "card " << n;
            EXPECT_EQ(card(n)->alpha(), 1.0) << "card " << n;
        }
        EXPECT_FALSE(dim().visible());
        EXPECT_EQ(field(kGame, "iFace"), "-1");
        turn(1);
        EXPECT_EQ(card(1)->currentFrame(), mcBox_117::kFaceFrame);
        EXPECT_FALSE(dim().visible());
        back(3);
    }
}

TEST_F(Game, PlayAgainDealsTheSameLevelAnew) {
    playLevel(1);
    std::vector<std::weak_ptr<engine::DisplayObject>> oldCards;
    for (const auto& [letter, cards] : cardsByLetter(4)) {
        // Taken before the pair is turned, because a matched card can no longer be found by name.
        oldCards.push_back(find(gamePath(tileName(cards[0])))->self());
        oldCards.push_back(find(gamePath(tileName(cards[1])))->self());
        turn(cards[0]);
        turn(cards[1]);
        wait(mcMatchGame_109::kPauseMs);
        waitFrames(kFadeFrames);
    }
    ASSERT_TRUE(find(gamePath("mcWin"))->visible());
    clickElement(gamePath("mcWin.btnReastart"));
    waitFrames(2);  // from "null" into the set-up frame and on to the level
    EXPECT_EQ(game().currentFrameLabel(), "one");
    EXPECT_EQ(field(kGame, "labelStr"), "one");
    for (const auto& old : oldCards) {
        // The cards have left the board by matching, and nothing else may keep them alive either.
        EXPECT_TRUE(old.expired());
    }
    // The panel is hidden by the delayed set-up, not by the button, so it is checked only after
    // the delay.
    wait(mcMatchGame_109::kLevelSetUpDelayMs);
    EXPECT_FALSE(find(gamePath("mcWin"))->visible());
    EXPECT_EQ(field(kGame, "cardsLeft"), "4");
    EXPECT_EQ(cardsByLetter(4).size(), 2u);
    // Four cards need only four ticks, 160 ms, until the layer goes.
    wait(mcMatchGame_109::kRevealTickMs * 4);
    EXPECT_FALSE(dim().visible());
    turn(1);
    EXPECT_EQ(card(1)->currentFrame(), mcBox_117::kFaceFrame);
}

TEST_F(Game, APageChangeTakesTheWholeGameAwayWithItsTimers) {
    playLevel(1);
    const auto [a, b] = mismatch(4);
    turn(a);
    turn(b);
    // A pause timer that owned the game would keep it alive past the page change; the weak pointer
    // shows that it does not.
    std::weak_ptr<engine::DisplayObject> oldGame = game().self();
    showPage(5);
    EXPECT_TRUE(oldGame.expired());
    wait(mcMatchGame_109::kPauseMs * 2);  // the pause would have ended by now
    showPage(4);
    EXPECT_EQ(game().currentFrame(), 1) << "the page comes back on the level menu";
}

// ----- the prompt -----

TEST_F(Game, ThePromptSilencesWhatPlaysAndSpeaksWithoutThePauseButton) {
    // Starts a letter first, so that the prompt has something to silence.
    lumivara::lesson::playFromLabel(&alphabet(), "_3");
    tap(gamePath("btnApniPasand"));
    EXPECT_FALSE(alphabet().isPlaying());
    EXPECT_TRUE(Lumivara::SndChannel.playing());
    EXPECT_FALSE(pauseShown());
    waitFrames(1);
    // The list holds this one line, so nothing of the letter is heard beside the prompt.
    EXPECT_EQ(audible(), std::vector<std::string>{"asset apnipasandchuniye"});
}

TEST_F(Game, ThePromptButtonIsNotOnALevelAndATapWhereItStoodLeavesTheRevealAlone) {
    // Taken on the menu, since the button is gone once a level is chosen; the later tap goes to
    // this bare point.
    const engine::Point where = testing_support::centreOf(*find(gamePath("btnApniPasand")));
    chooseLevel(3);
    EXPECT_EQ(find(gamePath("btnApniPasand")), nullptr);
    testing_support::tapAt(*runtime, where);
    EXPECT_FALSE(Lumivara::SndChannel.playing());
    // The reveal must still end after its fourteen ticks, neither stopped nor started again by the
    // tap.
    wait(mcMatchGame_109::kRevealTickMs * kMaxCards);
    EXPECT_EQ(card(kMaxCards)->alpha(), 1.0);
    EXPECT_FALSE(dim().visible());
}

// ----- the card -----

TEST_F(Game, ATurnedCardShowsItsLetterAndSpeaksItOnceWithLoopingOn) {
    ASSERT_TRUE(Lumivara::LOOPING);
    // A marker value: a lesson item would put its own label here, and a card must leave it alone.
    Lumivara::FRAME_STR = "_9";
    playLevel(1);
    const int letter = card(1)->col;
    tap(gamePath("tile1"));
    waitFrames(4);  // the face opens with the letter on it
    auto* face = dynamic_cast<engine::Clip*>(find(gamePath("tile1.mcFun.mcFace.mcAlif")));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->currentFrame(), letter);
    // Brings the turn to its sixth step, 4 + (7 - 5), so the sound below starts just before the
    // last step, which speaks the letter.
    waitFrames(kTurnFrames - 5);
    lumivara::lesson::playOneShot("apnipasandchuniye");  // a sound the turn must silence
    waitFrames(1);
    EXPECT_EQ(card(1)->mcAlif()->currentFrame(), letter);
    EXPECT_EQ(card(1)->mcFun()->labels, letter);
    EXPECT_FALSE(Lumivara::SndChannel.playing());
    // The alphabet clip's labels are an underscore and the letter's number, so letter 5 is spoken
    // from "_5".
    EXPECT_EQ(alphabet().currentLabel(), "_" + std::to_string(letter));
    EXPECT_TRUE(alphabet().isPlaying());
    EXPECT_FALSE(pauseShown()) << "a card is not a lesson item";
    EXPECT_EQ(Lumivara::FRAME_STR, "_9");
    waitFrames(1);
    EXPECT_EQ(audible().size(), 1u);
    // Twenty seconds leave ample time for a repeat, and the unchanged label shows that the clip
    // did not run on into the next letter.
    wait(20000);
    EXPECT_FALSE(alphabet().isPlaying()) << "on the game page a letter is not repeated";
    EXPECT_EQ(alphabet().currentLabel(), "_" + std::to_string(letter));
    EXPECT_TRUE(audible().empty());
}

TEST_F(Game, EachCardReportsEachAnimationOnceWhenItEnds) {
    playLevel(1);
    const auto [a, b] = mismatch(4);
    ReportCounter first(*card(a));
    ReportCounter second(*card(b));
    // The root hears only what bubbles all the way up, so its counts tell which reports were
    // stopped on the way.
    ReportCounter above(root());
    tap(gamePath(tileName(a)));
    waitFrames(kTurnFrames - 1);
    EXPECT_TRUE(first.counts.empty());
    waitFrames(1);
    EXPECT_EQ(first.counts, (std::map<std::string, int>{{"SPIN_FRONT", 1}}));
    turn(b);
    wait(mcMatchGame_109::kPauseMs);
    // The frame before the end: the report belongs to the last frame and must not come sooner.
    waitUntilFrame(*card(a)->mcFun(), mcFun_118::kBackEnd - 1);
    EXPECT_EQ(first.counts.count("HIDE_DIM"), 0u);
    waitFrames(1);
    // A second more, in which a report sent again would raise the counts above one.
    wait(1000);
    EXPECT_EQ(first.counts, (std::map<std::string, int>{{"SPIN_FRONT", 1}, {"HIDE_DIM", 1}}));
    EXPECT_EQ(second.counts, (std::map<std::string, int>{{"SPIN_FRONT", 1}, {"HIDE_DIM", 1}}));
    EXPECT_EQ(above.counts, (std::map<std::string, int>{{"HIDE_DIM", 1}}))
        << "the game stops SPIN_FRONT and the second card's HIDE_DIM; the first card's passes";

    // The mismatch has turned back, so all four cards are still there to be matched.
    const auto byLetter = cardsByLetter(4);
    const int c = byLetter.begin()->second[0];
    const int d = byLetter.begin()->second[1];
    // This is the same card as a, since mismatch also picks the lowest letter's first card; a new
    // counter starts again from nothing.
    ReportCounter fading(*card(c));
    turn(c);
    turn(d);
    wait(mcMatchGame_109::kPauseMs);
    waitUntilFrame(*card(c)->mcFun(), mcFun_118::kFadeEnd - 1);
    EXPECT_EQ(fading.counts.count("CARD_FADE_OUT"), 0u);
    waitFrames(1);
    // Read from the counter, which needs no card. Comparing the whole map also shows that a fading
    // card sends no HIDE_DIM.
    EXPECT_EQ(fading.counts, (std::map<std::string, int>{{"SPIN_FRONT", 1}, {"CARD_FADE_OUT", 1}}));
}

TEST_F(Game, ATurnBackOnACardAlreadyOnItsBackEndsThereWithoutTheRevealAgain) {
    playLevel(1);
    mcBox_117& c = *card(1);
    ReportCounter reports(c);
    // Started directly, without a tap or a pause, on a card that has not been turned to its face.
    c.mcFun()->gotoAndPlay("SpinBack");
    waitFrames(kTurnFrames);
    EXPECT_EQ(c.currentFrame(), mcBox_117::kBackFrame);
    // Still on the last frame of the turn; had the reveal been played again, the clip would have
    // gone back to "scaleOut".
    EXPECT_EQ(c.mcFun()->currentFrame(), mcFun_118::kBackEnd);
    EXPECT_FALSE(c.mcFun()->isPlaying()) << "the reveal does not play again";
    // The report is sent all the same, although the card's own frame did not change.
    EXPECT_EQ(reports.counts, (std::map<std::string, int>{{"HIDE_DIM", 1}}));
}

TEST_F(Game, ACardWhoseHolderShowsBoboTurnsSilentlyAndReportsNothing) {
    for (const bool bobo : {true, false}) {
        SCOPED_TRACE(bobo ? "holder on bobo" : "holder elsewhere");
        // Leaving for page 4 and coming back replaces the holder, so the second round does not
        // inherit "bobo" from the first.
        showPage(4);
        showPage(5);  // a fresh holder and card
        auto& holder = *clip("mcCon.mcHolder");
        if (bobo) {
            holder.gotoAndStop("bobo");
        }
        auto& c = dynamic_cast<mcBox_117&>(*find("mcCon.mcHolder.card"));
        // Nothing deals on this page, so the letter is set by hand.
        c.col = 5;
        // Listens on the holder, not the card, so it counts what the card sends upwards.
        ReportCounter reports(holder);
        c.mcFun()->gotoAndPlay("SpinFront");
        waitFrames(kTurnFrames);
        EXPECT_EQ(c.currentFrame(), mcBox_117::kFaceFrame);
        EXPECT_EQ(c.mcAlif()->currentFrame(), 5);
        EXPECT_EQ(alphabet().isPlaying(), !bobo);
        EXPECT_EQ(reports.counts["SPIN_FRONT"], bobo ? 0 : 1);
        // Ends the letter that the second round has started.
        Lumivara::stopAllSound();
    }
}

}  // namespace
