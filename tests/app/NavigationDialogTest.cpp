// The navigation bar and the go-to-page dialog: the bar's state on the first, a middle and the
// last page, back, the dialog's handling of what is typed, and every route of page change
// closing the bookmark list.

#include <string>

#include "app/Lumivara.h"
#include "app/timeline/shell/mcPageDialog_517.h"
#include "engine/display/TextField.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;
using lumivara::Lumivara;
using lumivara::mcPageDialog_517;

// Common ground for the navigation tests: each one starts on page 1 of the main screen and reaches
// other pages through the same bar and dialog that it checks.
class Navigation : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        enterMainScreen();
    }
    // The cast gives null both when the path finds nothing and when the element is no text field,
    // so callers use it for paths they know to exist.
    engine::TextField* field(const std::string& path) {
        return dynamic_cast<engine::TextField*>(find(path));
    }
    std::string barText() { return field("txtPage")->text(); }
    engine::DisplayObject* dialog() { return find("mcPageDialog"); }
    engine::TextField* dialogField() { return field("mcPageDialog.txtPage"); }
    /// Types characters into the dialog's field as key presses, as a keyboard or a paste does.
    void type(const std::string& text) {
        // The characters go in one at a time so that the field's own filter sees each of them. The
        // cast to unsigned char keeps bytes above 127 from becoming negative key codes.
        for (char c : text) {
            runtime().input().keyDown(static_cast<unsigned char>(c), dialogField());
        }
    }
    void goToPageByDialog(int page) {
        tap("btnPage");
        // The dialog keeps its old text, so without this a jump to 20 followed by one to 10 would
        // type "2010".
        dialogField()->setText("");
        type(std::to_string(page));
        tap("mcPageDialog.btnGo");
        // The parameter hides the method of the same name, hence this->. A failed assertion leaves
        // only this helper, not the test that called it.
        ASSERT_EQ(this->page(), page);
    }
};

// ----- the bar -----

struct BarCase {
    const char* name;
    int page;
    const char* text;
    bool prevShown;
    bool nextShown;
};

class NavigationBar : public Navigation, public ::testing::WithParamInterface<BarCase> {};

TEST_P(NavigationBar, ShowsTheTwoDigitPageAndOnlyTheButtonsThatLeadSomewhere) {
    const BarCase& c = GetParam();
    // Set-up already ends on page 1, so that case is checked as it stands after entry, without a
    // jump.
    if (c.page != 1) {
        goToPageByDialog(c.page);
    }
    EXPECT_EQ(barText(), c.text);
    EXPECT_EQ(find("btnPrev")->visible(), c.prevShown);
    EXPECT_EQ(find("btnNext")->visible(), c.nextShown);
}

// The rows cover both ends, where one button disappears, a single digit that needs its leading
// zero, and a middle page with two digits.
const BarCase kBars[] = {
    {"IndexPage", 1, "01", false, true},
    {"Page9", 9, "09", true, true},
    {"Page37", 37, "37", true, true},
    {"LastPage", 64, "64", true, false},
};
// The name field gives each case a readable test name; it must be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Pages, NavigationBar, ::testing::ValuesIn(kBars),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, ThePageNumberHasTwoDigitsAndPageZeroNone) {
    EXPECT_EQ(Lumivara::getPageNumber(1, 64), "01");
    EXPECT_EQ(Lumivara::getPageNumber(10, 64), "10");
    EXPECT_EQ(Lumivara::getPageNumber(64, 64), "64");
    // Page zero gives an empty text and not "00".
    EXPECT_EQ(Lumivara::getPageNumber(0, 64), "");
}

TEST_F(Navigation, PreviousAndNextWalkThePagesAndStopAtTheEnds) {
    tap("btnNext");
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(barText(), "02");
    tap("btnPrev");
    EXPECT_EQ(page(), 1);
    EXPECT_FALSE(find("btnPrev")->visible());
    // Starting one page short of the end lets a single tap reach the last page and hide the next
    // button.
    goToPageByDialog(63);
    tap("btnNext");
    EXPECT_EQ(page(), 64);
    EXPECT_FALSE(find("btnNext")->visible());
}

TEST_F(Navigation, BackFrom37ShowsTheIndexAndBackFromTheIndexTheStartScreen) {
    goToPageByDialog(37);
    // Back goes up one level and not to the page visited before: from any later page to the index,
    // and from the index out to the start screen.
    tap("btnBack");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(barText(), "01");
    EXPECT_FALSE(find("btnPrev")->visible());
    EXPECT_TRUE(find("btnNext")->visible());
    tap("btnBack");
    EXPECT_EQ(root().currentFrameLabel(), "play");
    // The page container is gone on the start screen, not merely hidden.
    EXPECT_EQ(find("mcCon"), nullptr);
}

// ----- the dialog -----

TEST_F(Navigation, TheDialogStartsHiddenKnowsThePageCountAndTakesDigitsOnly) {
    EXPECT_FALSE(dialog()->visible());
    EXPECT_EQ(field("mcPageDialog.txtMax")->text(), "64");
    tap("btnPage");
    // The letters and the minus sign are dropped key by key, so only the 7 is left.
    type("a7b-");
    EXPECT_EQ(dialogField()->text(), "7") << "only digits reach the field";
}

TEST_F(Navigation, TwoTapsOnThePageButtonOpenAndCloseTheDialog) {
    tap("btnPage");
    EXPECT_TRUE(dialog()->visible());
    tap("btnPage");
    EXPECT_FALSE(dialog()->visible());
}

TEST_F(Navigation, ATapOnTheBackgroundClosesTheDialogAndTheTextStaysForNextTime) {
    tap("btnPage");
    type("12");
    tapAt(375, 200);  // the dimmed backdrop, above the card
    EXPECT_FALSE(dialog()->visible());
    EXPECT_EQ(page(), 1);
    // Opening the dialog again must not clear it, so the 12 typed before the cancel can be sent
    // straight away.
    tap("btnPage");
    EXPECT_EQ(dialogField()->text(), "12");
    tap("mcPageDialog.btnGo");
    EXPECT_EQ(page(), 12);
    tap("btnPage");
    EXPECT_EQ(dialogField()->text(), "12") << "a successful jump keeps the text too";
}

struct DialogCase {
    const char* name;
    std::string typed;
    bool byEnter;
    // Page 1 is where each case starts, so it can stand for a refused entry. For that reason no
    // case types a plain 1, which could not be told from a refusal.
    int expectedPage;  // 1: nothing happened
};

class DialogTable : public Navigation, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogTable, GoesOnlyToAPageFromOneToTheCount) {
    const DialogCase& c = GetParam();
    tap("btnPage");
    type(c.typed);
    // The comparison at the end uses what the field accepted, which need not be the same as what
    // was typed.
    const std::string typed = dialogField()->text();
    if (c.byEnter) {
        // Enter is sent to the field as a key press and must lead to the same result as the
        // button.
        runtime().input().keyDown(mcPageDialog_517::kEnter, dialogField());
    } else {
        tap("mcPageDialog.btnGo");
    }
    EXPECT_EQ(page(), c.expectedPage);
    EXPECT_EQ(barText(), Lumivara::getPageNumber(c.expectedPage, 64));
    // A refused number leaves the dialog open, so the reader can correct it.
    EXPECT_EQ(dialog()->visible(), c.expectedPage == 1) << "a jump closes the dialog";
    EXPECT_EQ(dialogField()->text(), typed) << "the text is never cleared";
}

// Numbers count by value and not by length: a long row of zeros before a 9 still means page 9. The
// oversized entries must be refused and not wrap round to some valid page; 2147483648 is one more
// than a 32-bit int can hold.
const DialogCase kDialogCases[] = {
    {"SevenByGo", "7", false, 7},
    {"SevenByEnter", "7", true, 7},
    {"LeadingZeros", "007", false, 7},
    {"LastPage", "64", true, 64},
    {"OnePastTheLastPage", "65", false, 1},
    {"Zero", "0", false, 1},
    {"Empty", "", false, 1},
    {"EmptyByEnter", "", true, 1},
    {"ThirtyDigitPaste", "123456789012345678901234567890", false, 1},
    {"ManyZerosThenAPage", "0000000000000000000000000000009", true, 9},
    {"JustPastIntRange", "2147483648", false, 1},
};
INSTANTIATE_TEST_SUITE_P(Typed, DialogTable, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parser is called directly because the digit filter of the field would keep most of these
// texts from ever reaching it.
TEST(PageDialogNumber, TextThatIsNotDigitsNamesNoPage) {
    testing_support::LogCapture log;
    EXPECT_EQ(mcPageDialog_517::typedPage("12", 64), 12);
    EXPECT_EQ(mcPageDialog_517::typedPage("1 2", 64), std::nullopt);
    EXPECT_EQ(mcPageDialog_517::typedPage("-3", 64), std::nullopt);
    // This digit takes several bytes in UTF-8 and none of them is an ASCII digit, so it is refused
    // like a letter.
    EXPECT_EQ(mcPageDialog_517::typedPage("٣", 64), std::nullopt) << "Arabic-Indic digits";
    EXPECT_EQ(mcPageDialog_517::typedPage("99999999999999999999", 64), std::nullopt);
    EXPECT_EQ(mcPageDialog_517::typedPage("5", 0), std::nullopt) << "no book, no pages";
}

// ----- every route closes the bookmark list -----

struct RouteCase {
    const char* name;
    // The route is a plain function on the base fixture, because the class that runs it is
    // declared further down.
    void (*change)(Navigation&);
    int expectedPage;
};

// The public wrappers exist for the free route functions below, which cannot call the protected
// helpers of the fixture.
class PageChangeRoutes : public Navigation, public ::testing::WithParamInterface<RouteCase> {
  public:
    void tapElement(const std::string& path) { tap(path); }
    void swipeAcross(double x1, double x2) { swipe(x1, 600, x2, 600); }
    void jumpTo(int page) { goToPageByDialog(page); }
    void openFirstRow() { click("mcCon.mcBookMe.mcWinBookList.mcCon.#0.btnOpen"); }
    // Presses and releases at the centre of the element. A missing element fails here with its
    // path and ends this call, not the whole test.
    void click(const std::string& path) {
        engine::DisplayObject* target = find(path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Rect b = target->stageBounds();
        runtime().input().pointerDown({b.x + b.width / 2, b.y + b.height / 2}, false, 0);
        runtime().input().pointerUp({b.x + b.width / 2, b.y + b.height / 2}, false, 0);
    }
};

TEST_P(PageChangeRoutes, ClosesTheOpenBookmarkListAndRefreshesTheBar) {
    const RouteCase& c = GetParam();
    // Page 20 bookmarked, so the list has a row; then the list open on page 10.
    goToPageByDialog(20);
    wait(100);
    click("mcCon.mcBookMe.mcBookMark");
    wait(300);
    // Page 10 has a neighbour on both sides and is neither the bookmarked page nor the dialog's
    // target, so each route causes a real change.
    goToPageByDialog(10);
    wait(100);
    click("mcCon.mcBookMe.btnBookmarks");
    // The list has to be open at this point, or finding it closed at the end would prove nothing.
    ASSERT_TRUE(find("mcCon.mcBookMe.mcWinBookList")->visible());

    c.change(*this);

    EXPECT_EQ(page(), c.expectedPage);
    EXPECT_EQ(barText(), Lumivara::getPageNumber(c.expectedPage, 64));
    // The list is looked up again after the change instead of reusing an earlier pointer, and it
    // must still exist: closing hides it.
    engine::DisplayObject* list = find("mcCon.mcBookMe.mcWinBookList");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->visible());
}

void nextButton(Navigation& n) {
    // The downcast is valid because the test above passes itself, and it is a PageChangeRoutes.
    static_cast<PageChangeRoutes&>(n).tapElement("btnNext");
}
void prevButton(Navigation& n) {
    static_cast<PageChangeRoutes&>(n).tapElement("btnPrev");
}
void swipeToNext(Navigation& n) {
    // The finger moves from left to right to go forward, the direction in which a right-to-left
    // book is turned.
    static_cast<PageChangeRoutes&>(n).swipeAcross(100, 400);
}
void swipeToPrevious(Navigation& n) {
    // The opposite movement, from x = 500 down to 200, goes back one page.
    static_cast<PageChangeRoutes&>(n).swipeAcross(500, 200);
}
void pageDialog(Navigation& n) {
    static_cast<PageChangeRoutes&>(n).jumpTo(30);
}
void bookmarkRow(Navigation& n) {
    static_cast<PageChangeRoutes&>(n).openFirstRow();
}

// The expected pages are counted from page 10: one more, one less, the 30 typed into the dialog,
// and the 20 that was bookmarked.
const RouteCase kRoutes[] = {
    {"NextButton", nextButton, 11},   {"PreviousButton", prevButton, 9},
    {"SwipeToNext", swipeToNext, 11}, {"SwipeToPrevious", swipeToPrevious, 9},
    {"PageDialog", pageDialog, 30},   {"BookmarkRow", bookmarkRow, 20},
};
INSTANTIATE_TEST_SUITE_P(Routes, PageChangeRoutes, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
