// The book: what each page does as it shows, which pages scroll and when, the index page's
// chapter buttons with their tap-versus-drag test, getDiff, and the donation page.

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/Lumivara.h"
#include "app/timeline/book/mcCon_24.h"
#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "engine/sound/SoundSystem.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;
using lumivara::Lumivara;
using lumivara::mcCon_24;

constexpr double kFrameMs = 1000.0 / 30;

class Book : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        sound = lumivara::AppServices::current().sound;
        ASSERT_TRUE(sound);
        sound->library().registerFile("tone", LUMIVARA_TEST_FIXTURES "/sound/tone_mono.wav");
        enterMainScreen();
    }
    void TearDown() override {
        sound.reset();
        ShellFixture::TearDown();
    }
    mcCon_24& book() { return *dynamic_cast<mcCon_24*>(clip("mcCon")); }
    /// Shows a page as the navigation does: the book goes there, then the bar is refreshed.
    void showPage(int page) {
        book().gotoAndStop(page);
        root().manageNP();
    }
    engine::DisplayObject* sheet() { return book().childByName("clip"); }
    /// A finger pressed at (x, fromY), moved once a frame to toY, and left down.
    void dragDown(double x, double fromY, double toY, int steps = 8) {
        runtime().input().pointerDown({x, fromY}, true, 0);
        for (int i = 1; i <= steps; ++i) {
            wait(kFrameMs);
            runtime().input().pointerMove({x, fromY + (toY - fromY) * i / steps}, true, 0);
        }
    }
    void release(double x, double y) { runtime().input().pointerUp({x, y}, true, 0); }
    /// Where each child of the book stands, to tell whether anything moved.
    std::vector<double> childOffsets() {
        std::vector<double> out;
        for (const auto& c : book().children()) {
            out.push_back(c->y());
        }
        return out;
    }
    std::string pageText() { return dynamic_cast<engine::TextField*>(find("txtPage"))->text(); }
    engine::DisplayObject* chapterButton(const std::string& name) {
        return find("mcCon.clip.mcChaptersBtn." + name);
    }
    engine::Point centreOf(engine::DisplayObject* o) { return testing_support::centreOf(*o); }

    std::shared_ptr<engine::SoundSystem> sound;
};

// ----- entry actions -----

struct EntryCase {
    const char* name;
    int page;
    bool keepsPauseButton;
};

class BookEntry : public Book, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(BookEntry, ShowingThePageSilencesEverySoundAndHidesThePauseButtonButOnPage47) {
    const EntryCase& c = GetParam();
    // Come to the page from a neighbour, as the bar would.
    showPage(c.page == 64 ? 63 : c.page + 1);
    wait(100);
    engine::Clip* alphabet = clip("mcAlifBaTaSnd");
    alphabet->gotoAndPlay(1);
    Lumivara::SndChannel = sound->sound("tone").play();
    engine::SoundChannel other = sound->sound("tone").play();
    find("btnPause")->setVisible(true);
    wait(kFrameMs);
    ASSERT_TRUE(other.playing());

    showPage(c.page);

    EXPECT_EQ(page(), c.page);
    EXPECT_FALSE(book().isPlaying()) << "every page stops the book";
    EXPECT_FALSE(other.playing());
    EXPECT_FALSE(Lumivara::SndChannel.playing());
    // A lesson controller on the page silences everything at its own entry, as every controller
    // does; page 47's quiet entry alone is pinned on the fixture primer (SoundClipPagesTest).
    const bool keeps = c.keepsPauseButton && book().childByName("mcLesson") == nullptr;
    EXPECT_EQ(find("btnPause")->visible(), keeps);
    EXPECT_EQ(alphabet->isPlaying(), keeps)
        << "only page 47 leaves the alphabet clip's timeline alone";
    wait(200);
    EXPECT_EQ(page(), c.page) << "the book does not play on by itself";
}

const EntryCase kEntries[] = {
    {"IndexPage", 1, false},    {"LongAlphabetPage", 2, false}, {"PlainPage3", 3, false},
    {"LongPage23", 23, false},  {"PlainPage46", 46, false},     {"QuietStopPage47", 47, true},
    {"PlainPage48", 48, false}, {"LongPage50", 50, false},      {"LongPage58", 58, false},
    {"PlainPage62", 62, false}, {"LongPage63", 63, false},      {"DonationPage", 64, false},
};
INSTANTIATE_TEST_SUITE_P(Pages, BookEntry, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// ----- scrolling -----

class BookScrolling : public Book, public ::testing::WithParamInterface<int> {};

TEST_P(BookScrolling, OnlyTheLongPagesScrollAndOnly50MsAfterTheyShow) {
    const int target = GetParam();
    const bool scrolls = std::count(std::begin(mcCon_24::kScrollingPages),
                                    std::end(mcCon_24::kScrollingPages), target) > 0 ||
                         target == 1;
    showPage(target == 1 ? 2 : 1);
    wait(100);
    showPage(target);
    if (sheet() != nullptr) {
        EXPECT_EQ(sheet()->y(), 0) << "opens at the top";
    }
    // The press lands on the page's left margin, clear of the buttons and the bookmark widget.
    const std::vector<double> before = childOffsets();
    dragDown(20, 900, 500, 1);
    EXPECT_EQ(childOffsets(), before) << "nothing scrolls before the set-up";
    release(20, 500);
    wait(50);

    dragDown(20, 900, 500);
    if (scrolls) {
        ASSERT_NE(sheet(), nullptr);
        EXPECT_LT(sheet()->y(), -300) << "the sheet follows the finger";
        EXPECT_EQ(sheet()->x(), 0) << "and never moves sideways";
    } else {
        EXPECT_EQ(childOffsets(), before);
    }
    release(20, 500);
    EXPECT_EQ(page(), target) << "a vertical drag turns no page";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, BookScrolling, ::testing::Range(1, 65),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

TEST_F(Book, AScrolledPageOpensAtTheTopWhenShownAgain) {
    showPage(2);
    wait(60);
    dragDown(20, 900, 400);
    release(20, 400);
    wait(3000);
    ASSERT_LT(sheet()->y(), -100);
    showPage(3);
    showPage(2);
    EXPECT_EQ(sheet()->y(), 0);
    wait(60);
    EXPECT_EQ(sheet()->y(), 0);
}

TEST_F(Book, TheSheetSettlesInsideItsRangeAfterAFling) {
    showPage(23);
    wait(60);
    dragDown(20, 1100, 200, 3);
    release(20, 200);
    wait(3000);
    const double lowest = -(sheet()->height() - lumivara::Constants::STAGE_HEIGHT);
    EXPECT_LE(sheet()->y(), 0);
    EXPECT_GE(sheet()->y(), lowest);
    EXPECT_EQ(book()._mouseOver, false);
}

TEST_F(Book, TheDelayedSetUpScrollsWhicheverPageShowsWhenItRuns) {
    showPage(2);
    wait(20);
    showPage(3);  // no sheet here: the set-up from page 2 finds nothing to scroll
    wait(40);
    showPage(23);
    wait(20);  // page 2's set-up has run, page 23's has not
    dragDown(20, 900, 500);
    EXPECT_EQ(sheet()->y(), 0) << "page 2's set-up did not carry over to page 23";
    release(20, 500);
    wait(50);
    dragDown(20, 900, 500);
    EXPECT_LT(sheet()->y(), -300);
    release(20, 500);

    showPage(2);
    wait(20);
    showPage(50);
    wait(31);  // 51 ms after page 2 showed: its set-up applies to page 50's sheet
    ASSERT_NE(book().scroller(), nullptr);
    EXPECT_EQ(book().scroller()->content(), sheet());
}

TEST_F(Book, GetDiffIsZeroAfterAPressAndFollowsTheSheetAfterwards) {
    showPage(2);
    wait(60);
    runtime().input().pointerDown({20, 900}, true, 0);
    EXPECT_EQ(book().getDiff(), 0);
    runtime().input().pointerMove({20, 890}, true, 0);  // the hold distance
    runtime().input().pointerMove({20, 884}, true, 0);
    EXPECT_EQ(sheet()->y(), -6);
    EXPECT_EQ(book().getDiff(), 6);
    release(20, 884);

    // A second press on a sheet already scrolled measures from where it now rests.
    wait(2000);
    const double rest = sheet()->y();
    runtime().input().pointerDown({20, 900}, true, 0);
    EXPECT_EQ(book().getDiff(), 0);
    EXPECT_EQ(book().stY, static_cast<int>(-rest));
    release(20, 900);
}

// ----- chapter buttons -----

TEST_F(Book, EveryChapterButtonOpensThePageLabelledWithItsKey) {
    auto* buttons = dynamic_cast<engine::Container*>(find("mcCon.clip.mcChaptersBtn"));
    ASSERT_NE(buttons, nullptr);
    std::vector<std::string> names;
    for (const auto& child : buttons->children()) {
        if (dynamic_cast<engine::Button*>(child.get()) != nullptr) {
            names.push_back(child->name());
        }
    }
    ASSERT_EQ(names.size(), 11u) << "ten chapters and the game";
    EXPECT_NE(std::find(names.begin(), names.end(), "btn" + Lumivara::GAME_LABEL.substr(1)),
              names.end())
        << "the index has a button for the game";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        showPage(1);
        wait(60);
        engine::DisplayObject* button = chapterButton(name);
        ASSERT_NE(button, nullptr);
        // Bring the button on screen first, as a learner would scroll to it.
        const engine::Point at = centreOf(button);
        if (at.y > 1100) {
            book().childByName("clip")->setY(-(at.y - 700));
        }
        tapAt(centreOf(button).x, centreOf(button).y);
        const std::string label = "_" + name.substr(3);
        ASSERT_TRUE(book().hasLabel(label));
        EXPECT_EQ(book().currentFrameLabel(), label);
        EXPECT_EQ(pageText(), Lumivara::getPageNumber(page(), 64)) << "the bar follows";
        EXPECT_TRUE(find("btnPrev")->visible());
    }
}

TEST_F(Book, TheGamePageCarriesTheGameLabel) {
    ASSERT_TRUE(book().hasLabel(Lumivara::GAME_LABEL));
    showPage(4);
    EXPECT_EQ(book().currentFrameLabel(), Lumivara::GAME_LABEL);
}

struct ChapterGesture {
    const char* name;
    double sheetAt;  // where the index sheet rests before the press
    double dx;       // sideways travel of the finger
    double dy;       // vertical travel, which scrolls the sheet
    bool opens;
};

class ChapterGestures : public Book, public ::testing::WithParamInterface<ChapterGesture> {};

TEST_P(ChapterGestures, AChapterOpensOnlyWhenNeitherTheFingerNorTheSheetMovedMoreThan50) {
    const ChapterGesture& g = GetParam();
    wait(60);
    sheet()->setY(g.sheetAt);
    const engine::Point from = centreOf(chapterButton("btn2"));
    runtime().input().pointerDown(from, true, 0);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        wait(kFrameMs);
        runtime().input().pointerMove({from.x + g.dx * i / steps, from.y + g.dy * i / steps}, true,
                                      0);
    }
    // Wherever the finger is now, it is still over a chapter button of the sheet.
    ASSERT_NE(
        dynamic_cast<engine::Button*>(runtime().input().targetAt({from.x + g.dx, from.y + g.dy})),
        nullptr);
    release(from.x + g.dx, from.y + g.dy);
    if (g.opens) {
        EXPECT_NE(page(), 1);
    } else {
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(pageText(), "01");
    }
}

const ChapterGesture kGestures[] = {
    {"TapOnTheSpot", 0, 0, 0, true},
    {"SmallWobbleStillOpens", 0, 30, 8, true},
    {"Sideways50StillOpens", 0, 50, 0, true},
    {"SidewaysMoreThan50OpensNothing", 0, 60, 0, false},
    {"ScrollUpOfMoreThan50OpensNothing", 0, 0, -120, false},
    {"ScrollDownOfMoreThan50OpensNothing", -400, 0, 90, false},
    // Past the top the sheet follows at half the distance: it moved 40, the finger 90.
    {"PullPastTheTopMovesTheSheetTooLittle", 0, 0, 90, true},
};
INSTANTIATE_TEST_SUITE_P(Index, ChapterGestures, ::testing::ValuesIn(kGestures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Book, AReleaseWithoutAPressOnAButtonIsJudgedAgainstTheZerosOfEntry) {
    wait(60);
    const double y = centreOf(chapterButton("btn1")).y;
    // Pressed on the sheet's margin, released over a button 60 units from the stage's left
    // edge: the remembered press is still the entry's 0.
    runtime().input().pointerDown({20, y}, true, 0);
    release(60, y);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(book()._x, 0);
    // The same release after a press on the button itself opens the chapter.
    runtime().input().pointerDown({40, y}, true, 0);
    release(60, y);
    EXPECT_EQ(page(), 2);
}

TEST_F(Book, OnlyTheFirstBtnLeavesTheButtonsName) {
    wait(60);
    engine::DisplayObject* button = chapterButton("btn3");
    button->setName("btn3btn");
    tap("mcCon.clip.mcChaptersBtn.btn3btn");
    EXPECT_EQ(page(), 1) << "the book has no page labelled _3btn";
    bool asked = false;
    for (const std::string& line : log.lines()) {
        asked = asked || line.find("\"_3btn\"") != std::string::npos;
    }
    EXPECT_TRUE(asked) << "the key keeps the later btn";
}

TEST_F(Book, TheIndexPageHidesItsVeilAndItsSheetIsTallerThanTheStage) {
    EXPECT_FALSE(book().childByName("mcMask")->visible());
    EXPECT_GT(sheet()->height(), lumivara::Constants::STAGE_HEIGHT);
    for (int longPage : mcCon_24::kScrollingPages) {
        showPage(longPage);
        ASSERT_NE(sheet(), nullptr) << longPage;
        EXPECT_GT(sheet()->height(), lumivara::Constants::STAGE_HEIGHT) << longPage;
    }
}

// ----- donation page -----

TEST_F(Book, TheDonationButtonsAreHiddenInAStoreBuildAndEachShowsItsPanel) {
    showPage(64);
    engine::DisplayObject* paypal = book().childByName("btnPaypal");
    engine::DisplayObject* bank = book().childByName("btnBankTransfer");
    ASSERT_NE(paypal, nullptr);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(paypal->visible(), !lumivara::Constants::isGooglePlayStore);
    EXPECT_EQ(bank->visible(), !lumivara::Constants::isGooglePlayStore);
    EXPECT_FALSE(book().childByName("mcPopup")->visible());
    EXPECT_FALSE(book().childByName("mcPopup2")->visible());

    // Where the buttons show, each opens its own panel.
    paypal->setVisible(true);
    bank->setVisible(true);
    tap("mcCon.btnPaypal");
    EXPECT_TRUE(book().childByName("mcPopup")->visible());
    EXPECT_FALSE(book().childByName("mcPopup2")->visible());
    book().childByName("mcPopup")->setVisible(false);
    tap("mcCon.btnBankTransfer");
    EXPECT_TRUE(book().childByName("mcPopup2")->visible());
    EXPECT_FALSE(book().childByName("mcPopup")->visible());
}

}  // namespace
