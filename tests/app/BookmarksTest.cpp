// The bookmark widget on the shipped book: the marker, the list window and its rows, and the
// flags in the local store, which every change reaches at once and which survive a restart and
// a killed process.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/Lumivara.h"
#include "app/timeline/book/BarBgBookRow.h"
#include "app/timeline/book/mcBookMe_34.h"
#include "engine/display/TextField.h"
#include "engine/store/LocalStore.h"
#include "support/ShellFixture.h"
#include "support/Unprivileged.h"

namespace {

using app_testing::ShellFixture;
using lumivara::BarBgBookRow;
using lumivara::Lumivara;
using lumivara::mcBookMe_34;
using Marker = lumivara::mcBookMe_34::MarkerState;

// One frame at 30 frames a second, about 33 ms. Waiting this long after a click catches the marker
// in the middle of its turn.
constexpr double kFrameMs = 1000.0 / 30;
// A flag's index is its page number, so 65 entries run from slot 0 up to page 64, the last page.
constexpr std::size_t kFlagCount = 65;
const std::string kWidget = "mcCon.mcBookMe";
const std::string kWindow = kWidget + ".mcWinBookList";

// Each page must be below count, as the index is not checked. Counts other than 65 build the
// stored lists of the wrong length.
std::vector<bool> flagsWith(std::initializer_list<int> pages, std::size_t count = kFlagCount) {
    std::vector<bool> flags(count, false);
    for (int p : pages) {
        flags[static_cast<std::size_t>(p)] = true;
    }
    return flags;
}

// Written without spaces, since the result is compared as text with what the store's state gives:
// two flags with the second set become [false,true].
std::string jsonOf(const std::vector<bool>& flags) {
    std::string text = "[";
    for (std::size_t i = 0; i < flags.size(); ++i) {
        text += (i > 0 ? "," : "") + std::string(flags[i] ? "true" : "false");
    }
    return text + "]";
}

class Bookmarks : public ShellFixture {
  protected:
    /// Puts a value under the bookmark key as an earlier run (or another build) left it.
    void storeBefore(const engine::StoreValue& value) {
        // Opens the store under the app's own name and folder, so the app later finds the value as
        // its own. Call this before the widget is first shown, because that is when the flags are
        // loaded.
        engine::LocalStoreOptions options;
        options.folder = storeFolder.str();
        auto store = engine::LocalStore::open(lumivara::Constants::SHARED_OBJ_NAME, options);
        ASSERT_NE(store, nullptr);
        store->set("arrBookMe", value);
        // The value has to be on disk before the app reads it, so a failed flush ends the helper
        // here.
        ASSERT_TRUE(store->flush());
    }
    /// The flags' text as the database holds it, through the automation's state.
    std::string stored() {
        // Reads "absent" as long as nothing has been saved under the key.
        engine::StateValue v;
        EXPECT_TRUE(host->state().read("store", v));
        return v.value;
    }
    /// Shows a page as the navigation does and lets the widget settle.
    void openPage(int page, double settleMs = 300) {
        // Going to the frame does not refresh the navigation bar, so manageNP is called by hand.
        // The default 300 ms is enough for the marker to finish turning; a shorter time is passed
        // to look at what happens before that.
        clip("mcCon")->gotoAndStop(page);
        root().manageNP();
        wait(settleMs);
    }
    // Presses and releases at the centre of the target with no time passing, so a check right
    // after it sees the state before another frame has run. The pointer goes to the stage and not
    // to the target itself: whatever lies on top at that point gets the click.
    void click(const std::string& path) {
        engine::DisplayObject* target = find(path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Rect b = target->stageBounds();
        const engine::Point at{b.x + b.width / 2, b.y + b.height / 2};
        runtime().input().pointerDown(at, false, 0);
        runtime().input().pointerUp(at, false, 0);
    }
    // Null on the index and on the donation page, which carry no widget, so marker() may be called
    // only on pages 2 to 63.
    mcBookMe_34* widget() { return dynamic_cast<mcBookMe_34*>(find(kWidget)); }
    Marker marker() { return widget()->markerState(); }
    // This mcCon is the row container inside the list window, not the book of the same name.
    engine::Container* rows() { return dynamic_cast<engine::Container*>(find(kWindow + ".mcCon")); }
    BarBgBookRow* row(int i) { return dynamic_cast<BarBgBookRow*>(rows()->childAt(i)); }
    // Stays empty if the row offers no caption, so a comparison with the expected text then fails.
    std::string caption(int i) {
        std::string text;
        row(i)->automationField("caption", text);
        return text;
    }
    bool shown(const std::string& path) { return find(path)->visible(); }
    // Needs the window closed, because an open one covers the button.
    void openList() {
        click(kWidget + ".btnBookmarks");
        ASSERT_TRUE(shown(kWindow));
    }
};

// ----- loading and reconciling the stored flags -----

TEST_F(Bookmarks, AFirstStartWrites65FalseFlagsAndShowsAGrayMarkerAndAnEmptyList) {
    // Starting the app writes nothing; the list is stored once the widget has loaded on a page.
    EXPECT_EQ(stored(), "absent");
    enterMainScreen();
    openPage(2);
    EXPECT_EQ(stored(), jsonOf(flagsWith({})));
    EXPECT_EQ(Lumivara::arrBookMe.size(), kFlagCount);
    EXPECT_EQ(marker(), Marker::Gray);
    EXPECT_FALSE(shown(kWindow));
    openList();
    EXPECT_EQ(rows()->numChildren(), 0);
    EXPECT_TRUE(shown(kWindow + ".btnAddBookMark"));
    EXPECT_FALSE(shown(kWindow + ".btnRemoveBookmark"));
}

// One stored value and what loading must make of it. A list that only has the wrong length is
// fitted without a word, while a value or entry of the wrong type is also reported in the log,
// which is what logged tells.
struct StoredCase {
    const char* name;
    engine::StoreValue value;
    std::vector<bool> expected;
    bool logged;
};

class StoredRecords : public Bookmarks, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredRecords, AreBroughtToExactly65FlagsAndWrittenBackWhole) {
    const StoredCase& c = GetParam();
    storeBefore(c.value);
    enterMainScreen();
    openPage(2);
    // Memory and store are both compared, so a list repaired in memory but not written back would
    // fail.
    EXPECT_EQ(Lumivara::arrBookMe, c.expected);
    EXPECT_EQ(stored(), jsonOf(c.expected));
    bool logged = false;
    // Only lines with the widget's prefix count, so other output in the log does not disturb the
    // result.
    for (const std::string& line : log.lines()) {
        logged = logged || line.find("bookmarks:") != std::string::npos;
    }
    EXPECT_EQ(logged, c.logged);
}

engine::StoreValue listWith(std::vector<engine::StoreValue> entries) {
    return engine::StoreValue(engine::StoreValue::List(std::move(entries)));
}

/// 65 entries, the right length, with a number standing at page 3 and page 2 bookmarked.
engine::StoreValue fullLengthWithANumber() {
    // The length is already right, so this record shows that the entries are checked as well as
    // the count. The number 1 is not taken for true: page 3 must come out without a bookmark.
    engine::StoreValue::List entries(kFlagCount, engine::StoreValue(false));
    entries[2] = true;
    entries[3] = 1;
    return listWith(std::move(entries));
}

// Entries keep their places whatever happens around them. With 64 entries, page 64 is added as
// false; with 70, the flag at 69 is dropped and the one at 64 stays. In the mixed list, true
// stands at 1, 5 and 7, and the number, text, null and nested list at 2, 3, 4 and 6 read as false
// without moving the later ones up.
const StoredCase kStored[] = {
    {"ExactLengthKept", engine::StoreValue::fromBools(flagsWith({1, 2, 64})), flagsWith({1, 2, 64}),
     false},
    {"SixtyFourEntriesArePadded", engine::StoreValue::fromBools(flagsWith({1, 30, 63}, 64)),
     flagsWith({1, 30, 63}), false},
    {"SeventyEntriesAreCutFromTheEnd", engine::StoreValue::fromBools(flagsWith({64, 69}, 70)),
     flagsWith({64}), false},
    {"AnEmptyListMeansNoBookmarks", listWith({}), flagsWith({}), false},
    {"ATextIsNoList", engine::StoreValue("[true,true]"), flagsWith({}), true},
    {"ANumberIsNoList", engine::StoreValue(3), flagsWith({}), true},
    {"AMapIsNoList", engine::StoreValue(engine::StoreValue::Map{{"1", true}}), flagsWith({}), true},
    {"NonBooleanEntriesReadAsFalseInTheirPlaces",
     listWith({false, true, 1, "x", nullptr, true, listWith({true}), true}), flagsWith({1, 5, 7}),
     true},
    {"ANonBooleanInAListOfTheRightLengthIsRepaired", fullLengthWithANumber(), flagsWith({2}), true},
};
// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Loads, StoredRecords, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bookmarks, TheLastPageBookmarkedSurvivesARestartWithARedMarker) {
    enterMainScreen();
    openPage(63);  // the last page that carries the widget
    click(kWidget + ".mcBookMark");
    wait(300);
    ASSERT_EQ(marker(), Marker::Red);
    host->restart();
    wait(100);
    EXPECT_TRUE(Lumivara::arrBookMe.empty()) << "a restart starts from the store, not memory";
    EXPECT_EQ(stored(), jsonOf(flagsWith({63})));
    enterMainScreen();
    // Memory was empty after the restart, so a red marker here can only come from the stored list.
    openPage(63);
    EXPECT_EQ(marker(), Marker::Red);
    EXPECT_EQ(Lumivara::arrBookMe, flagsWith({63}));
}

TEST_F(Bookmarks, AWidgetShownAnewFindsTheFlagsInMemoryAndTheStoreAgreeing) {
    enterMainScreen();
    openPage(5);
    click(kWidget + ".mcBookMark");
    wait(300);
    // Leaving for the index takes the widget away, so the next visit to page 5 builds a new one,
    // and its loading must not undo the flag.
    openPage(1);  // the index carries no widget
    EXPECT_EQ(find(kWidget), nullptr);
    openPage(5);
    EXPECT_EQ(marker(), Marker::Red);
    EXPECT_EQ(stored(), jsonOf(flagsWith({5})));
}

// ----- the marker -----

TEST_F(Bookmarks, TheMarkerTogglesThePageShownAndEveryChangeIsStoredAtOnce) {
    enterMainScreen();
    openPage(7);
    click(kWidget + ".mcBookMark");
    EXPECT_EQ(stored(), jsonOf(flagsWith({7}))) << "on disk before the marker has turned";
    EXPECT_EQ(marker(), Marker::Turning);
    wait(300);
    EXPECT_EQ(marker(), Marker::Red);
    EXPECT_EQ(clip(kWidget + ".mcBookMark")->currentLabel(), "red");
    // The first turn has ended by now; while the marker turns, a click on it is ignored.
    click(kWidget + ".mcBookMark");
    EXPECT_EQ(stored(), jsonOf(flagsWith({})));
    wait(300);
    EXPECT_EQ(marker(), Marker::Gray);
}

TEST_F(Bookmarks, TheMarkerFollowsThePageShown) {
    enterMainScreen();
    openPage(5);
    click(kWidget + ".mcBookMark");
    wait(300);
    openPage(6);
    EXPECT_EQ(marker(), Marker::Gray);
    openPage(5);
    EXPECT_EQ(marker(), Marker::Red);
    // The widget's own page number has to follow too, as a click toggles the flag of that page.
    EXPECT_EQ(widget()->frameNumber, 5);
}

TEST_F(Bookmarks, APageChangeWhileTheMarkerTurnsEndsWithTheMarkerOfTheNewPage) {
    enterMainScreen();
    openPage(5);
    click(kWidget + ".mcBookMark");
    // One frame is enough to start the turn and too short to end it.
    wait(kFrameMs);
    ASSERT_EQ(marker(), Marker::Turning);
    openPage(6, 0);  // not bookmarked; the marker is still on its way to red
    // Twice the usual time, as the marker may first have to reach red before it can go back to
    // gray.
    wait(600);
    EXPECT_EQ(marker(), Marker::Gray);
    // The click belonged to page 5, so its flag stays there and does not move to the page that
    // came after.
    EXPECT_EQ(Lumivara::arrBookMe, flagsWith({5}));
}

TEST_F(Bookmarks, AClickWhileTheMarkerTurnsChangesNothing) {
    enterMainScreen();
    openPage(9);
    click(kWidget + ".mcBookMark");
    wait(kFrameMs);
    ASSERT_EQ(marker(), Marker::Turning);
    click(kWidget + ".mcBookMark");
    click(kWidget + ".mcBookMark");
    wait(300);
    EXPECT_EQ(marker(), Marker::Red);
    EXPECT_EQ(Lumivara::arrBookMe, flagsWith({9}));
    EXPECT_EQ(stored(), jsonOf(flagsWith({9})));
}

TEST_F(Bookmarks, AClickBeforeTheWatcherHasSeenThePageChangesNoFlag) {
    enterMainScreen();
    clip("mcCon")->gotoAndStop(2);
    root().manageNP();
    wait(mcBookMe_34::kSetUpDelayMs);  // set-up done, no frame displayed since
    // Zero means that no page has been seen yet.
    ASSERT_EQ(widget()->frameNumber, 0);
    click(kWidget + ".mcBookMark");
    EXPECT_EQ(marker(), Marker::Gray);
    // The comparison includes slot 0, so a click taken for page number 0 would show up here.
    EXPECT_EQ(Lumivara::arrBookMe, flagsWith({}));
    wait(300);
    EXPECT_EQ(widget()->frameNumber, 2);
    EXPECT_EQ(marker(), Marker::Gray);
}

// ----- the list window -----

TEST_F(Bookmarks, RowsComeInPageOrderWithTheIndexAndPrintedPageNumbers) {
    // The order of the numbers does not matter, because the flags hold none: the rows follow the
    // index of each flag.
    storeBefore(engine::StoreValue::fromBools(flagsWith({64, 5, 2, 1})));
    enterMainScreen();
    openPage(10);
    openList();
    ASSERT_EQ(rows()->numChildren(), 4);
    // The printed number is one less than the page, since the index takes page 1: page 2 is
    // captioned 1, page 5 is 4 and page 64 is 63. Page 1 has a word in place of a number.
    const std::string captions[] = {"Index", "1", "4", "63"};
    const int pages[] = {1, 2, 5, 64};
    // Grows by the real height of each row, so the check holds whatever height a row has.
    double y = mcBookMe_34::kFirstRowY;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(caption(i), captions[i]);
        EXPECT_EQ(row(i)->num, pages[i]);
        EXPECT_EQ(row(i)->y(), y) << "each row directly below the one before";
        EXPECT_EQ(row(i)->x(), 0);
        y += row(i)->height();
    }
    std::string num;
    // The automation gives the page number as text, and it is the page itself, 64, not the printed
    // 63 of the caption.
    ASSERT_TRUE(row(3)->automationField("num", num));
    EXPECT_EQ(num, "64");
}

TEST_F(Bookmarks, TheWindowButtonsActAsTheMarkerAndShowTheOneThatFits) {
    enterMainScreen();
    openPage(12);
    openList();
    click(kWindow + ".btnAddBookMark");
    EXPECT_FALSE(shown(kWindow + ".btnAddBookMark"));
    EXPECT_TRUE(shown(kWindow + ".btnRemoveBookmark"));
    ASSERT_EQ(rows()->numChildren(), 1);
    // Page 12 carries the printed number 11.
    EXPECT_EQ(caption(0), "11");
    // The buttons and the rows have changed at once; only the marker needs time to turn.
    wait(300);
    EXPECT_EQ(marker(), Marker::Red);
    click(kWindow + ".btnRemoveBookmark");
    EXPECT_TRUE(shown(kWindow + ".btnAddBookMark"));
    EXPECT_FALSE(shown(kWindow + ".btnRemoveBookmark"));
    EXPECT_EQ(rows()->numChildren(), 0);
    EXPECT_EQ(stored(), jsonOf(flagsWith({})));
    click(kWindow + ".btnCloseBookMarkWin");
    EXPECT_FALSE(shown(kWindow));
}

TEST_F(Bookmarks, TheListButtonOpensAndClosesTheWindow) {
    enterMainScreen();
    openPage(3);
    openList();
    click(kWidget + ".btnBookmarks");
    EXPECT_TRUE(shown(kWindow)) << "the open window covers the list button";
    click(kWindow + ".btnCloseBookMarkWin");
    EXPECT_FALSE(shown(kWindow));
    // With the window closed the button is uncovered and can be clicked again.
    click(kWidget + ".btnBookmarks");
    EXPECT_TRUE(shown(kWindow));
}

TEST_F(Bookmarks, DeletingTheRowOfThePageShownTurnsTheMarkerGray) {
    storeBefore(engine::StoreValue::fromBools(flagsWith({5, 8})));
    enterMainScreen();
    openPage(5);
    ASSERT_EQ(marker(), Marker::Red);
    openList();
    ASSERT_EQ(rows()->numChildren(), 2);
    // "#1" picks a row by its position from zero: row 0 is page 5 and row 1 is page 8.
    click(kWindow + ".mcCon.#1.btnDeleteBook");  // page 8: the marker stays
    EXPECT_EQ(marker(), Marker::Red);
    EXPECT_EQ(stored(), jsonOf(flagsWith({5})));
    ASSERT_EQ(rows()->numChildren(), 1);
    // The rows are numbered afresh after a deletion, and page 5 is still at position 0.
    click(kWindow + ".mcCon.#0.btnDeleteBook");  // page 5, the page shown
    EXPECT_EQ(rows()->numChildren(), 0);
    EXPECT_TRUE(shown(kWindow + ".btnAddBookMark"));
    EXPECT_EQ(stored(), jsonOf(flagsWith({})));
    // The list and the store are right straight after the click, while the marker has to turn back
    // to gray first.
    wait(300);
    EXPECT_EQ(marker(), Marker::Gray);
}

TEST_F(Bookmarks, OpeningARowShowsItsPageClosesTheWindowAndRefreshesTheBar) {
    storeBefore(engine::StoreValue::fromBools(flagsWith({5, 64})));
    enterMainScreen();
    openPage(10);
    openList();
    click(kWindow + ".mcCon.#0.btnOpen");
    EXPECT_EQ(page(), 5);
    EXPECT_FALSE(shown(kWindow));
    // The bar shows the page number itself in two digits, whereas the row of the same page is
    // captioned 4. A stale bar would still show the page the list was opened on.
    EXPECT_EQ(dynamic_cast<engine::TextField*>(find("txtPage"))->text(), "05");
    wait(300);
    EXPECT_EQ(marker(), Marker::Red);
    // Opening a row closed the window, so it has to be opened again for the second one.
    openList();
    click(kWindow + ".mcCon.#1.btnOpen");  // the donation page, which has no widget
    EXPECT_EQ(page(), 64);
    EXPECT_EQ(find(kWidget), nullptr);
    // Page 64 is the last, so there is nothing to go on to.
    EXPECT_FALSE(find("btnNext")->visible());
}

TEST_F(Bookmarks, ALongListScrollsUnderItsHeaderAndAShortOneDoesNot) {
    // Twenty rows are taller than the list's view, which is what makes it scroll at all.
    std::vector<bool> many(kFlagCount, false);
    for (std::size_t p = 1; p <= 20; ++p) {
        many[p] = true;
    }
    storeBefore(engine::StoreValue::fromBools(many));
    enterMainScreen();
    openPage(30);
    openList();
    ASSERT_EQ(rows()->numChildren(), 20);
    // Pressed on the fifth row's caption, clear of its buttons, and moved up inside the list.
    const engine::Rect fifth = row(4)->stageBounds();
    const double x = fifth.x + 500;
    runtime().input().pointerDown({x, fifth.y + 50}, false, 0);
    // Six steps of 40 pixels, one a frame, move the pointer up by 240. The check below asks only
    // for more than 150, so the list need not follow the finger pixel for pixel.
    for (int i = 1; i <= 6; ++i) {
        wait(kFrameMs);
        runtime().input().pointerMove({x, fifth.y + 50 - 40.0 * i}, false, 0);
    }
    EXPECT_LT(rows()->y(), -150);
    // The same point as the last move, 50 - 240 = -190, so the release itself adds no movement.
    runtime().input().pointerUp({x, fifth.y - 190}, false, 0);
    // Long enough for any movement after the release to come to rest before the limits are
    // checked.
    wait(3000);
    // The furthest the list may go up, where its last row meets the lower edge of the view. Rows
    // 2000 high in a view of 800 would give -1200; the other limit is 0, with the first row at the
    // top.
    const double lowest = -(rows()->height() - mcBookMe_34::kListViewportHeight);
    EXPECT_LE(rows()->y(), 0);
    EXPECT_GE(rows()->y(), lowest);
    EXPECT_EQ(page(), 30) << "dragging the list turns no page";
}

// ----- saving -----

TEST_F(Bookmarks, AFailedSaveKeepsTheFlagsAndTheNextSaveWritesThemAll) {
    // A store folder that cannot be made: a file stands where it would go.
    const std::string blocked = storeFolder.str() + "/blocked";
    std::ofstream(blocked) << "not a folder";
    // The fixture's app is closed before another is made with the blocked folder, so two never run
    // side by side.
    host.reset();
    lumivara::AppHost::Settings settings;
    settings.contentDir = app_testing::shellContentFolder();
    settings.storeDir = blocked;
    host = std::make_unique<lumivara::AppHost>(settings);
    std::string error;
    ASSERT_TRUE(host->start(error)) << error;
    wait(100);
    enterMainScreen();
    openPage(5);
    click(kWidget + ".mcBookMark");
    wait(300);
    // Nothing has reached the disk, although the marker turned as it does after a good save.
    EXPECT_EQ(stored(), "absent");
    EXPECT_EQ(Lumivara::arrBookMe, flagsWith({5})) << "the flags stay in memory";
    EXPECT_EQ(marker(), Marker::Red);
    openPage(1);  // a widget shown anew keeps what the disk does not have yet
    openPage(5);
    EXPECT_EQ(marker(), Marker::Red);

    // With the file gone the folder can be made, and the running app must manage that on its next
    // save without a restart.
    std::filesystem::remove(blocked);
    openPage(9);
    click(kWidget + ".mcBookMark");
    // Page 5 comes along although its own save failed, because a save writes the list in memory
    // and not just the flag that changed.
    EXPECT_EQ(stored(), jsonOf(flagsWith({5, 9}))) << "the next save writes the whole list";
}

// A store folder that cannot be written when the app starts (a read-only folder), or cannot
// even be read (a card taken out), and that comes back while the app runs: the bookmarks of the
// earlier run are never written over, and the ones made meanwhile join them.
struct UnwritableCase {
    // The permission bits set on the store folder before the app starts, and whether the earlier
    // run's bookmark can still be read under them.
    const char* name;
    unsigned mode;
    bool earlierBookmarkShown;
};

class UnwritableStore : public Bookmarks, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableStore, LosesNoBookmarkAndMergesTheOnesMadeMeanwhile) {
    const UnwritableCase& c = GetParam();
    enterMainScreen();
    openPage(2);
    // The earlier run's record is made by the app itself, so the store on disk is a real one.
    click(kWidget + ".mcBookMark");
    wait(300);
    ASSERT_EQ(stored(), jsonOf(flagsWith({2})));
    host.reset();  // the app is closed

    // Permission bits do not hold back root, so this part has to run as an ordinary user or the
    // folder would stay writable.
    lumivara_test::runUnprivileged({storeFolder.str()}, [&] {
        lumivara_test::setMode(storeFolder.str(), c.mode);
        startHost();
        wait(100);
        enterMainScreen();
        openPage(2);
        // Red only if the old record could be read; with the folder out of reach the widget starts
        // from an empty list.
        EXPECT_EQ(marker() == Marker::Red, c.earlierBookmarkShown);
        openPage(3);
        click(kWidget + ".mcBookMark");
        wait(300);
        EXPECT_EQ(marker(), Marker::Red);
        // Page 3 joins whatever could be loaded. In the unreadable case memory now holds only 3
        // and the disk only 2, and neither list is complete.
        EXPECT_EQ(Lumivara::arrBookMe, c.earlierBookmarkShown ? flagsWith({2, 3}) : flagsWith({3}));

        lumivara_test::setMode(storeFolder.str(), 0755);  // writable again while the app runs
        openPage(4);
        click(kWidget + ".mcBookMark");
        wait(300);
        // Page 2 may have been known to the disk alone and page 3 to memory alone. Writing the
        // list in memory as it stands would lose page 2, and taking the one on disk would lose
        // page 3, so the save has to join them.
        EXPECT_EQ(stored(), jsonOf(flagsWith({2, 3, 4})));
        EXPECT_EQ(Lumivara::arrBookMe, flagsWith({2, 3, 4})) << "the widget shows the merged list";
        openList();
        EXPECT_EQ(rows()->numChildren(), 3);

        // The restart empties memory, so the three bookmarks found afterwards come from the disk.
        host->restart();
        wait(100);
        enterMainScreen();
        openPage(2);
        EXPECT_EQ(marker(), Marker::Red);
        EXPECT_EQ(Lumivara::arrBookMe, flagsWith({2, 3, 4}));
        // Closed in here, so the app ends under the same user it was started with.
        host.reset();
    });
}

// Mode 0555 lets the folder be listed and its files read but no file be added; mode 0 shuts it
// altogether, so not even the old record is seen.
const UnwritableCase kUnwritable[] = {
    {"ReadOnlyFolder", 0555, true},
    {"FolderOutOfReach", 0, false},
};
INSTANTIATE_TEST_SUITE_P(Bookmarks, UnwritableStore, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bookmarks, AProcessKilledRightAfterAClickKeepsTheBookmark) {
    // The child runs the app and is killed the moment its click has returned; nothing of the
    // app's ending runs. The parent has not opened the store, so no connection crosses the fork.
    int fds[2];
    // The pipe carries one byte from child to parent, which tells that the click has returned and
    // whether the flag was set.
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        tap("btnPlay");
        wait(100);
        openPage(17);
        click(kWidget + ".mcBookMark");
        // A failed expectation in the child would not reach the parent's result, so the outcome is
        // sent as a letter. The size is tested first, since index 17 must not be read from an
        // empty list.
        const char ok =
            Lumivara::arrBookMe.size() == kFlagCount && Lumivara::arrBookMe[17] ? 'y' : 'n';
        (void)!write(fds[1], &ok, 1);
        // The child must not return from the test: it would run the fixture's ending and the tests
        // after it. The loop is needed because pause() comes back after a handled signal.
        for (;;) {
            pause();
        }
    }
    // With the parent's writing end closed, a child that dies early ends the read below with 0
    // bytes; otherwise the read would wait for ever.
    close(fds[1]);
    char ok = 0;
    ASSERT_EQ(read(fds[0], &ok, 1), 1);
    // SIGKILL cannot be caught, so the child gets no chance to save anything more.
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so the store is not opened while that process still
    // has it open.
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_EQ(ok, 'y');
    // Shows that the child was ended by a signal and did not leave by itself, which could have run
    // its ending.
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::LocalStoreOptions options;
    options.folder = storeFolder.str();
    auto store = engine::LocalStore::open(lumivara::Constants::SHARED_OBJ_NAME, options);
    // Read from the disk by a process whose own app never set this flag.
    EXPECT_EQ(store->getBoolList("arrBookMe"), flagsWith({17}));
}

}  // namespace
