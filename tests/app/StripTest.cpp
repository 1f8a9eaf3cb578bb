// The more-apps strip: the layout of its rows, the tap against the drag, the list file's
// failures, and the band's drag.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AppServices.h"
#include "app/timeline/about/AppIcon.h"
#include "app/timeline/about/mcAppWithMask_9.h"
#include "app/timeline/about/mcApps_11.h"
#include "app/timeline/about/mcIcon_527.h"
#include "engine/display/TextField.h"
#include "engine/files/TextFileLoader.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/services/Services.h"
#include "engine/ui/ImageLoader.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;
using lumivara::AppIcon;
using lumivara::mcApps_11;

// Lays out a strip from list text chosen by the test, then checks item positions, logo loading and
// what a tap or a drag opens. layOut puts a new content clip on the stage, item reaches a row
// inside app_container, pressAndRelease sends raw pointer input, and opened reads what the
// recording URL opener has collected. Other tests use the strip that the start screen already has.
// StripListFile instead swaps the shared text loader for one on a scratch folder and runs the
// strip's own loading.
class StripFixture : public ShellFixture {
  protected:
    /// A strip content of its own, on the stage at the top, laid out from `xml` (its own
    /// loading of the shipped list is not started).
    std::shared_ptr<mcApps_11> layOut(const std::string& xml) {
        auto apps = lumivara::AppServices::current().library->createAs<mcApps_11>("mcApps_11");
        runtime().stage().addChild(apps);
        apps->layOut(xml);
        return apps;
    }
    // Items lie in app_container in row order, so i counts rows from 0 and must be below
    // totalObjects. The reference cast throws if the child is not an AppIcon.
    AppIcon& item(mcApps_11& apps, int i) {
        return dynamic_cast<AppIcon&>(
            *apps.childAs<engine::Container>("app_container")->children()[i]);
    }
    std::vector<std::string> opened() {
        return lumivara::AppServices::current().services->recordingUrlOpener()->lines();
    }
    // No move and no time lies between the two events, so the outcome rests on the two points
    // alone.
    void pressAndRelease(engine::Point down, engine::Point up) {
        runtime().input().pointerDown(down, true, 0);
        runtime().input().pointerUp(up, true, 0);
    }
};

// Three rows for three cases: a short title with a logo, a long title without one, and a row with
// no type, a logo path that climbs out of the folder and a javascript address. The text starts
// with a UTF-8 byte order mark, which the parsing has to get past.
const char* kRows =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<list>\n"
    "  <app title=\"A\" type=\"free\" "
    "logo=\"art/logo/qaida.png\"><app_url><![CDATA[https://example.org/a]]></app_url></app>\n"
    "  <app title=\"A title far too wide for one hundred and twenty units\" type=\"free\">"
    "<app_url><![CDATA[https://example.org/wide]]></app_url></app>\n"
    "  <app title=\"Escape\" "
    "logo=\"../config/lumivara.conf\"><app_url><![CDATA[javascript:alert(1)]]></app_url></app>\n"
    "</list>\n";

TEST_F(StripFixture, ItemsAreAtLeast120WideIconCentredTenApartFromZero) {
    auto apps = layOut(kRows);
    EXPECT_EQ(apps->totalObjects, 3) << "a root of any name; every row counts";
    AppIcon& narrow = item(*apps, 0);
    AppIcon& wide = item(*apps, 1);
    AppIcon& third = item(*apps, 2);
    EXPECT_DOUBLE_EQ(narrow.x(), 0);
    EXPECT_DOUBLE_EQ(narrow.childByName("mcBg")->width(), 120);
    EXPECT_DOUBLE_EQ(narrow.childByName("mcIcons")->x(), 0);
    auto* label = wide.childAs<engine::TextField>("txtLabel");
    const double wideWidth = label->textWidth() + 5;
    // The wide formula holds only above the minimum of 120. If the font made this title narrower,
    // the checks below would be testing the wrong rule, so the test ends here.
    ASSERT_GT(wideWidth, 120);
    EXPECT_NEAR(wide.childByName("mcBg")->width(), wideWidth, 1e-9);
    EXPECT_DOUBLE_EQ(label->x(), 0);
    // The icon area is 120 wide and sits in the middle: in an item 200 wide it would start at (200
    // - 120) / 2 = 40.
    EXPECT_NEAR(wide.childByName("mcIcons")->x(), (wideWidth - 120) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(wide.x(), 130);
    // An item starts 10 after the end of the one before: 0 + 120 + 10 = 130 for the second, then
    // 130 + wideWidth + 10 for the third.
    EXPECT_NEAR(third.x(), 130 + wideWidth + 10, 1e-9);
    EXPECT_EQ(narrow.app_type, "free");
    EXPECT_EQ(third.app_type, "") << "a missing attribute reads as empty";
    EXPECT_EQ(narrow.app_url, "https://example.org/a");
    // The background ends at the right edge of the last item, with no gap of 10 after it.
    EXPECT_NEAR(apps->childByName("mcBg")->width(), third.x() + third.width(), 1e-9);
}

TEST_F(StripFixture, LogosLoadInsideTheContentFolderOnly) {
    auto apps = layOut(kRows);
    wait(50);
    auto logo = [&](int i) -> engine::ImageLoader& {
        return item(*apps, i).childAs<lumivara::mcIcon_527>("mcIcons")->pic();
    };
    EXPECT_TRUE(logo(0).loaded());
    EXPECT_TRUE(logo(0).smoothing());
    EXPECT_TRUE(logo(1).source().empty()) << "a row without a logo shows its label alone";
    EXPECT_FALSE(logo(1).loaded());
    EXPECT_FALSE(logo(2).loaded()) << "a path out of the folder is refused like a missing one";
    // The status tells a refused path from a missing file, which loaded() alone cannot do.
    EXPECT_EQ(logo(2).lastStatus(), engine::FileStatus::SecurityError);
}

TEST_F(StripFixture, AReleaseUpTo100UnitsFromThePressOpensTheItemFartherNothing) {
    auto apps = layOut(kRows);
    AppIcon& wide = item(*apps, 1);
    const double left = wide.stageBounds().x + 2, y = wide.stageBounds().y + 60;
    // The distances are 99.1 here and 101 on the next line. Only the first may open the item, so
    // exactly one address is expected in the end.
    pressAndRelease({left + 0.9, y}, {left + 100, y});
    pressAndRelease({left, y}, {left + 101, y});
    EXPECT_EQ(opened(), std::vector<std::string>{"_blank https://example.org/wide"});
}

TEST_F(StripFixture, ARowOfAnotherSchemeIsLaidOutButOpensNothingWithOneLine) {
    auto apps = layOut(kRows);
    // Counted after the layout, so that lines logged while the rows were built do not matter.
    const std::size_t before = log.lines().size();
    testing_support::tapCentre(runtime(), item(*apps, 2));
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(log.lines().size(), before + 1);
}

TEST_F(StripFixture, AMalformedListShowsNothing) {
    // The app element is never closed, so the text is not well-formed XML, and even the row whose
    // start tag could be read is not shown.
    auto apps = layOut("<root><app title=\"x\"></root>");
    EXPECT_EQ(apps->totalObjects, 0);
    EXPECT_TRUE(apps->childAs<engine::Container>("app_container")->children().empty());
}

// The shipped strip on the start screen.
TEST_F(StripFixture, TheShippedListFillsTheStripWith22Items) {
    auto* apps = dynamic_cast<mcApps_11*>(find("mcMoreApps.mcApps"));
    ASSERT_NE(apps, nullptr);
    // The number belongs to the shipped list file: adding or removing a row there means changing
    // it here.
    EXPECT_EQ(apps->totalObjects, 22);
    EXPECT_TRUE(find("mcMoreApps")->visible());
    EXPECT_EQ(find("mcMoreApps.mcApps")->mask(), find("mcMoreApps.mcMask"));
    EXPECT_NE(item(*apps, 0).app_url.find("/store/apps/developer?"), std::string::npos)
        << "the first row is the store's page of all the maker's apps";
}

TEST_F(StripFixture, APointerUpWithoutADragDoesNothingAndADragMovesTheRow) {
    auto* band = dynamic_cast<lumivara::mcAppWithMask_9*>(find("mcMoreApps"));
    engine::DisplayObject* content = find("mcMoreApps.mcApps");
    // A release with no press before it. The wait of 600 ms gives a movement started by mistake
    // the time to show.
    runtime().input().pointerUp({375, 1250}, true, 0);
    wait(600);
    EXPECT_DOUBLE_EQ(content->x(), 0);
    EXPECT_FALSE(band->_mouseOver);
    runtime().input().pointerDown({600, 1250}, true, 0);
    EXPECT_TRUE(band->_mouseOver);
    runtime().input().pointerMove({500, 1250}, true, 0);
    runtime().input().pointerMove({300, 1250}, true, 0);
    // The pointer travels 300 to the left, but the check asks only for more than 200, so it does
    // not fix how closely the row follows.
    EXPECT_LT(content->x(), -200);
    runtime().input().pointerUp({300, 1250}, true, 0);
    EXPECT_FALSE(band->_mouseOver);
    EXPECT_TRUE(opened().empty()) << "a drag opens nothing";
}

// The list file's failures, on a content folder of its own.
class StripListFile : public StripFixture {
  protected:
    // Runs a strip's own loading against `folder`. The loader is a local object, so the shared
    // pointer to it has to be put back before this method returns, and the wait before that lets
    // the load report its result. Both failures must leave the strip with no items; the callers
    // tell them apart by the last log line.
    void loadFrom(const std::filesystem::path& folder) {
        engine::TextFileLoader loader(
            engine::ContentFolder(folder.string()),
            [this](std::function<void()> task) {
                // Results come back as tasks on the runtime's scheduler, so nothing arrives until
                // the test waits.
                runtime().scheduler().postFromAnyThread(std::move(task));
            },
            engine::TextFileLoader::Mode::SingleThreaded);
        auto& context = lumivara::AppServices::current();
        engine::TextFileLoader* shipped = context.textFiles;
        context.textFiles = &loader;
        auto apps = context.library->createAs<mcApps_11>("mcApps_11");
        runtime().stage().addChild(apps);
        // Entry is run by hand here, which starts the strip's loading through the swapped loader.
        apps->runPendingEntry();
        wait(50);
        context.textFiles = shipped;
        EXPECT_EQ(apps->totalObjects, 0);
    }
    app_testing::ScratchStoreFolder folder;
};

TEST_F(StripListFile, AMissingListIsAnIoError) {
    loadFrom(folder.str());
    EXPECT_EQ(log.lines().back(), "IO Error: Unable to load xml file.");
}

TEST_F(StripListFile, AListLinkedFromOutsideTheFolderIsASecurityError) {
    // create_symlink makes no parent folders, so the list file's folder has to exist first.
    std::filesystem::create_directories(std::filesystem::path(folder.str()) / "self_advert");
    std::filesystem::create_symlink(
        "/etc/hostname", std::filesystem::path(folder.str()) / lumivara::mcApps_11::kListFile);
    loadFrom(folder.str());
    EXPECT_EQ(log.lines().back(), "Security Error: Unable to load xml file.");
}

}  // namespace
