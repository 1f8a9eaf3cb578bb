// Sideways swipes turn the book's pages; everything else is judged and ignored.

#include "app/Lumivara.h"
#include "app/commons/events/TouchToolEvent.h"
#include "app/commons/models/Config.h"
#include "app/commons/utils/TouchTool.h"
#include "engine/display/Shape.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;

// Sends presses, moves and releases to the book and checks when a page turns and what TouchTool
// reports on the way. The tool turns pointer input into TouchToolEvents in the root's coordinates,
// with the number of the press in z; the root judges the distance on release and then forgets the
// origin and direction. A table covers the distances and the ends of the book, and single tests
// cover the start screen, a stray release, the numbering and the dots. The dots hang on a static
// setting, so a test that changes it must put it back.
struct SwipeCase {
    const char* name;
    double dx;
    double dy;
    int startPage;
    int expectedPage;
};

// ShellFixture is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class SwipeTable : public ShellFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTable, TurnsThePageOnlyForAHorizontalMoveOfMoreThan100) {
    const SwipeCase& c = GetParam();
    enterMainScreen();
    clip("mcCon")->gotoAndStop(c.startPage);
    // The swipe is centred on (375, 600). For dx 150 and dy 40 it runs from (300, 580) to (450,
    // 620).
    const double x = 375 - c.dx / 2;
    const double y = 600 - c.dy / 2;
    swipe(x, y, x + c.dx, y + c.dy);
    EXPECT_EQ(page(), c.expectedPage);
    EXPECT_EQ(root()._strTouchDirection, "") << "cleared after every release";
    EXPECT_FALSE(root()._objTouchOrigin.has_value());
}

// A positive dx goes right and raises the page number. The pair 100 and 101 shows that the limit
// itself does not count, 120 by 120 that the sideways part must be the larger one, and pages 1 and
// 64 that the book does not wrap round.
const SwipeCase kSwipes[] = {
    {"TapWithoutMovement", 0, 0, 5, 5},
    {"EqualDistancesCountAsVertical", 120, 120, 5, 5},
    {"Exactly100TurnsNothing", 100, 0, 5, 5},
    {"A101RightShowsTheNextPage", 101, 0, 5, 6},
    {"A150RightAnd40DownShowsTheNextPage", 150, 40, 5, 6},
    {"A150LeftAnd40UpShowsThePreviousPage", -150, -40, 5, 4},
    {"PreviousOnTheFirstPageDoesNothing", -300, 0, 1, 1},
    {"NextOnTheLastPageDoesNothing", 300, 0, 64, 64},
    {"VerticalSwipeTurnsNothing", 30, -400, 5, 5},
};
// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTable, ::testing::ValuesIn(kSwipes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellFixture, ASwipeAlsoRefreshesTheBar) {
    enterMainScreen();
    // 300 to the right from page 1 leads to page 2. There is now a page before it, so btnPrev
    // shows, and the page number is padded to two digits.
    swipe(100, 600, 400, 600);
    EXPECT_EQ(page(), 2);
    EXPECT_TRUE(find("btnPrev")->visible());
    EXPECT_EQ(dynamic_cast<engine::TextField*>(find("txtPage"))->text(), "02");
}

TEST_F(ShellFixture, AReleaseWithoutAPressIsIgnored) {
    enterMainScreen();
    // The event is built by hand and given straight to the root, so no TOUCH_DOWN has set an
    // origin to measure from.
    lumivara::TouchToolEvent up(lumivara::TouchToolEvent::TOUCH_UP, {600, 600, 9});
    root().touchUp(up);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(root().i_diffX, 0) << "nothing was judged";
}

TEST_F(ShellFixture, SwipesOnTheStartScreenHaveNoEffect) {
    swipe(100, 600, 500, 600);
    EXPECT_EQ(root().currentFrameLabel(), "play");
    EXPECT_EQ(find("mcCon"), nullptr);
}

TEST_F(ShellFixture, TheToolNumbersEveryPressAndReportsInTheRootsCoordinates) {
    std::vector<lumivara::TouchParams> seen;
    auto& tool = *root()._touchTool;
    auto record = engine::Listener::keyed(this, "rec", [&](engine::Event& e) {
        seen.push_back(static_cast<lumivara::TouchToolEvent&>(e).params);
    });
    tool.addEventListener(lumivara::TouchToolEvent::TOUCH_DOWN, record);
    tool.addEventListener(lumivara::TouchToolEvent::TOUCH_MOVE, record);
    runtime().input().pointerMove({10.5, 20.25}, true, 0);  // reported with no press going on
    tapAt(30.75, 40);
    tapAt(50, 60);
    // One move and two presses make three records; releases are not listened to. The early move
    // carries 0, as no press has been counted yet.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].z, 0);
    EXPECT_DOUBLE_EQ(seen[0].x, 10.5);
    EXPECT_DOUBLE_EQ(seen[0].y, 20.25);
    EXPECT_EQ(seen[1].z, 1);
    EXPECT_DOUBLE_EQ(seen[1].x, 30.75);
    EXPECT_EQ(seen[2].z, 2);
    EXPECT_EQ(tool.touchCTR, 2);
}

// Looks at direct children only, which is enough because a dot is added to the root itself.
int dotsIn(const engine::Container& parent) {
    int n = 0;
    for (int i = 0; i < parent.numChildren(); ++i) {
        if (dynamic_cast<engine::Shape*>(parent.childAt(i)) != nullptr) {
            ++n;
        }
    }
    return n;
}

TEST_F(ShellFixture, NoDotIsDrawnWithTheShippedSetting) {
    ASSERT_FALSE(lumivara::Config::SYSTEM_SHOW_BLOBS);
    const int before = dotsIn(root());
    runtime().input().pointerDown({200, 200}, true, 0);
    // Checked while the pointer is still down, since a release would remove a dot and hide the
    // mistake.
    EXPECT_EQ(dotsIn(root()), before);
    EXPECT_TRUE(root()._touchTool->aBlobs.empty());
    runtime().input().pointerUp({200, 200}, true, 0);
}

TEST_F(ShellFixture, WithDotsOnEachPressGetsTheColourOfItsNumberAndLeavesOnRelease) {
    lumivara::Config::SYSTEM_SHOW_BLOBS = true;
    auto& tool = *root()._touchTool;
    // Seven colours, then the first again: press n takes entry (n - 1) mod 7, so press 8 gives
    // entry 0, 0x00FF00.
    const std::uint32_t expected[] = {0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF,
                                      0x00FFFF, 0xFFFFFF, 0xFF0000, 0x00FF00};
    for (std::uint32_t rgb : expected) {
        runtime().input().pointerDown({300, 300}, true, 0);
        ASSERT_EQ(tool.aBlobs.size(), 1u);
        const auto& dot = *tool.aBlobs[0].mc;
        EXPECT_EQ(tool.aBlobs[0].id, tool.touchCTR);
        EXPECT_EQ(dot.parent(), &root());
        EXPECT_EQ(root().childAt(root().numChildren() - 1), &dot) << "on top";
        // The stored colour has one more byte below the blue one; the shift by 8 drops it and
        // leaves the plain RGB value.
        EXPECT_EQ(dot.commands().at(0).fill.color >> 8, rgb) << "press " << tool.touchCTR;
        EXPECT_DOUBLE_EQ(dot.alpha(), 0.5);
        EXPECT_DOUBLE_EQ(dot.commands()[0].rect.width, 20);
        runtime().input().pointerMove({320, 330}, true, 0);
        EXPECT_DOUBLE_EQ(dot.x(), 320);
        EXPECT_DOUBLE_EQ(dot.y(), 330);
        runtime().input().pointerUp({320, 330}, true, 0);
        EXPECT_TRUE(tool.aBlobs.empty());
    }
    // The setting is static and outlives this test; left on, it would stop the test of the shipped
    // setting at its first check.
    lumivara::Config::SYSTEM_SHOW_BLOBS = false;
}

TEST(TouchToolEvent, CloneKeepsEverythingAndTheTextFormNamesIt) {
    lumivara::TouchToolEvent e(lumivara::TouchToolEvent::TOUCH_DOWN, {1.5, 2, 3});
    auto copy = e.clone();
    EXPECT_EQ(copy->type(), e.type());
    EXPECT_EQ(copy->params.z, 3);
    EXPECT_DOUBLE_EQ(copy->params.x, 1.5);
    EXPECT_FALSE(copy->bubbles());
    EXPECT_FALSE(copy->cancelable());
    // The last two arguments are bubbles and cancelable. They are false when left out, so a clone
    // that lost them would show only with an event that sets both.
    lumivara::TouchToolEvent asked(lumivara::TouchToolEvent::TOUCH_UP, {0, 0, 1}, true, true);
    EXPECT_TRUE(asked.clone()->bubbles());
    EXPECT_TRUE(asked.clone()->cancelable());
    const std::string text = e.toString();
    for (const char* part : {"TouchToolEvent", "params", "type", "bubbles", "cancelable"}) {
        EXPECT_NE(text.find(part), std::string::npos) << text;
    }
    // Listeners are registered by type, so two equal constants would deliver one kind of event as
    // another.
    EXPECT_NE(lumivara::TouchToolEvent::TOUCH_DOWN, lumivara::TouchToolEvent::TOUCH_MOVE);
    EXPECT_NE(lumivara::TouchToolEvent::TOUCH_MOVE, lumivara::TouchToolEvent::TOUCH_UP);
}

}  // namespace
