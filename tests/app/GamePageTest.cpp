// The match game as it ships, on page 4: reached from its index button, laid out so that every
// target is a finger's size and nothing overlaps, each letter picture showing its letter, and
// "play again" set to deal the level just played.

#include <string>
#include <vector>

#include "app/Lumivara.h"
#include "app/timeline/game/mcBox_117.h"
#include "app/timeline/game/mcMatchGame_109.h"
#include "engine/display/TextField.h"
#include "support/LayoutChecks.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;
using lumivara::mcBox_117;
using lumivara::mcMatchGame_109;

// Measures the shipped match game in stage coordinates and drives it by taps on its real layout.
// SetUp goes through the main screen and the index button, and the tests then reach elements by
// paths under kGame. An element that is not found gives an empty rectangle, which fails the size
// check instead of ending the run. Tests start on the level menu, and the win panel is shown by
// hand so that no game has to be played through.
constexpr const char* kGame = "mcCon.mcGameContainer.mcMatchGame";
constexpr double kMinTarget = 88;
// The page area below the shell's bar.
constexpr engine::Rect kPage{0, 150, 750, 1024};

using testing_support::inside;
using testing_support::overlap;
std::string describe(const engine::Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

class GamePage : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        enterMainScreen();
        tap("mcCon.clip.mcChaptersBtn.btn1_2");
        wait(600);
    }
    // Needs the game page to be showing; a clip of another type makes the reference cast throw.
    mcMatchGame_109& game() { return dynamic_cast<mcMatchGame_109&>(*find(kGame)); }
    std::string gamePath(const std::string& element) { return std::string(kGame) + "." + element; }
    engine::Rect boundsOf(const std::string& element) {
        engine::DisplayObject* o = find(gamePath(element));
        return o != nullptr ? o->stageBounds() : engine::Rect{};
    }
    void expectTarget(const std::string& element) {
        const engine::Rect r = boundsOf(element);
        EXPECT_GE(r.width, kMinTarget) << element;
        EXPECT_GE(r.height, kMinTarget) << element;
        // The page area runs from y 150 to 150 + 1024 = 1174, so a target under the shell's bar
        // fails.
        EXPECT_TRUE(inside(r, kPage)) << element << " at " << describe(r);
    }
};

TEST_F(GamePage, TheIndexButtonOpensTheGamePageOnItsLevelMenu) {
    EXPECT_EQ(root().book()->currentFrameLabel(), lumivara::Lumivara::GAME_LABEL);
    EXPECT_EQ(game().currentFrame(), 1);
    const std::vector<std::string> menu = {"btnApniPasand", "btn1", "btn2", "btn3"};
    for (std::size_t i = 0; i < menu.size(); ++i) {
        expectTarget(menu[i]);
        // Starting after i compares each pair once: four buttons make six pairs.
        for (std::size_t j = i + 1; j < menu.size(); ++j) {
            EXPECT_FALSE(overlap(boundsOf(menu[i]), boundsOf(menu[j])))
                << menu[i] << " and " << menu[j];
        }
    }
}

TEST_F(GamePage, EveryLevelLaysItsCardsApartAtAFingersSizeUnderTheDimLayer) {
    struct Level {
        int number;
        int cards;
    };
    for (const Level& level : {Level{1, 4}, Level{2, 6}, Level{3, 14}}) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        tap(gamePath("btn" + std::to_string(level.number)));
        // The level's set-up runs after a delay, so the board is measured once it has had time to
        // run.
        wait(100);
        const std::string back = "btnBack" + std::to_string(level.number);
        expectTarget(back);
        const engine::Rect dim = boundsOf("mcDim");
        for (int n = 1; n <= level.cards; ++n) {
            const std::string name = "tile" + std::to_string(n);
            expectTarget(name);
            EXPECT_TRUE(inside(boundsOf(name), dim)) << name << " lies under the dim layer";
            EXPECT_FALSE(overlap(boundsOf(name), boundsOf(back))) << name;
            for (int m = n + 1; m <= level.cards; ++m) {
                const std::string other = "tile" + std::to_string(m);
                EXPECT_FALSE(overlap(boundsOf(name), boundsOf(other))) << name << ", " << other;
            }
        }
        // The next number must be free: with 14 cards, a tile15 would be one too many.
        EXPECT_EQ(find(gamePath("tile" + std::to_string(level.cards + 1))), nullptr);
        // The dim layer keeps taps off what it covers, so the back button has to lie outside it.
        EXPECT_FALSE(overlap(dim, boundsOf(back))) << "the back button answers during play";
        find(gamePath("mcWin"))->setVisible(true);
        EXPECT_TRUE(inside(boundsOf("mcWin"), kPage));
        expectTarget("mcWin.btnReastart");
        EXPECT_FALSE(overlap(boundsOf("mcWin.btnReastart"), boundsOf(back)));
        find(gamePath("mcWin"))->setVisible(false);
        // Back to the menu, where the next round finds its level button.
        tap(gamePath(back));  // a touch is a click too
    }
}

TEST_F(GamePage, EachLetterPictureShowsItsLetterOfTheAlphabetOrder) {
    const std::vector<std::string> letters = {"ا", "ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ", "ر",
                                              "ز", "س", "ش", "ص", "ض", "ط", "ظ", "ع", "غ", "ف",
                                              "ق", "ک", "ل", "م", "ن", "و", "ہ", "ء", "ی", "ے"};
    tap(gamePath("btn1"));
    // Long enough for the set-up and the whole reveal, after which the dim layer lets the tap
    // through to the card; the next wait covers its turn to the face, where the picture is.
    wait(800);
    tap(gamePath("tile1"));
    wait(400);
    auto* card = dynamic_cast<mcBox_117*>(find(gamePath("tile1")));
    ASSERT_NE(card, nullptr);
    engine::Clip* picture = card->mcAlif();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->currentFrame(), card->col);
    ASSERT_EQ(picture->totalFrames(), 30);
    for (int n = 1; n <= 30; ++n) {
        // Steps through the frames by hand, because a deal uses only some of the thirty letters.
        picture->gotoAndStop(n);
        std::string shown;
        for (const auto& child : picture->children()) {
            if (auto* text = dynamic_cast<engine::TextField*>(child.get())) {
                shown += text->text();
            }
        }
        // Frames count from 1 and the vector from 0.
        EXPECT_EQ(shown, letters[static_cast<std::size_t>(n - 1)]) << "letter " << n;
    }
}

TEST_F(GamePage, PlayAgainRunsIntoTheSetUpFrameSoTheSameLevelIsDealtAnew) {
    const engine::Timeline& frames = *game().timeline();
    // Play again goes to "null" and plays on into "code", so "null" must come earlier; on frame 1
    // it would be the menu.
    EXPECT_LT(frames.frameOf("null"), frames.frameOf("code"));
    EXPECT_GT(frames.frameOf("null"), 1);
    tap(gamePath("btn3"));
    wait(800);
    find(gamePath("mcWin"))->setVisible(true);
    tap(gamePath("mcWin.btnReastart"));
    wait(300);
    EXPECT_EQ(game().currentFrameLabel(), "three");
    // Fourteen and not twenty-eight: the first deal's tiles were dropped before the second.
    EXPECT_EQ(game().tiles.size(), 14u);
}

}  // namespace
