// The kinetic scroller as its users rely on it: hold distance, half-distance overscroll with
// spring-back, fling that settles inside the range, percent position, a press that catches a
// running move, weak hold of the content, and the untouched cross axis.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/runtime/Runtime.h"
#include "engine/scroll/KineticScroller.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Container;
using engine::KineticScroller;
using engine::Point;
using engine::Runtime;
using engine::ScrollAxis;

constexpr double kFrameMs = 1000.0 / Runtime::kFrameRate;

/// A container whose bounds are a w x h rectangle at its origin.
std::shared_ptr<Container> makeSheet(double w, double h) {
    auto sheet = std::make_shared<Container>();
    auto art = std::make_shared<engine::Shape>();
    art->add({engine::ShapeCommand::Kind::Rect, {0, 0, w, h}, 0,
              engine::Paint::solid(0x336699ff), 0, 0});
    sheet->addChild(art);
    return sheet;
}

struct ScrollerFixture : ::testing::Test {
    Runtime runtime{Runtime::Options{true, 1}};
    std::shared_ptr<Container> sheet;
    KineticScroller scroller;

    /// A vertical page as the book sets it up: 750 x 1334 viewport, expo ease-out over 0.5 s,
    /// hold distance 10, not sticky.
    void setUpPage(double contentHeight, ScrollAxis axis = ScrollAxis::Vertical) {
        runtime.start();
        sheet = axis == ScrollAxis::Vertical ? makeSheet(750, contentHeight)
                                             : makeSheet(contentHeight, 158);
        runtime.stage().addChild(sheet);
        scroller.setContent(sheet.get());
        scroller.setViewportSize(750, axis == ScrollAxis::Vertical ? 1334 : 158);
        scroller.setAxis(axis);
        scroller.setEase(engine::ease::expoOut);
        scroller.setDuration(0.5);
        scroller.setHoldDistance(10);
        scroller.setSticky(false);
        scroller.setScrollPercent(0);
    }

    /// Presses at `from`, moves once per frame over `ms` to `to` (as a finger reports), and
    /// leaves the pointer down.
    void dragAlong(Point from, Point to, double ms) {
        scroller.beginDrag(from);
        const int steps = std::max(1, static_cast<int>(std::lround(ms / kFrameMs)));
        for (int i = 1; i <= steps; ++i) {
            runtime.advance(ms / steps);
            const double t = static_cast<double>(i) / steps;
            scroller.dragTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }
};

TEST_F(ScrollerFixture, FollowsOnlyAfterTheHoldDistanceThenWithoutAJump) {
    setUpPage(3000);
    sheet->setX(37);
    scroller.setScrollPercent(50, false);
    const double rest = sheet->y();
    ASSERT_DOUBLE_EQ(rest, -833);

    struct Case {
        double firstMove;  // pointer travel along y at the first move
        double thenMove;   // and at a second move
        bool follows;
        double offsetAfterFirst;
        double offsetAfterSecond;
    };
    const Case cases[] = {
        {9, 9.9, false, 0, 0},      // never reaches the hold distance
        {10, 10, true, 0, 0},       // exactly the hold distance: follows, but has not moved yet
        {25, 40, true, 15, 30},     // crosses it in one move: sets off from rest
        {-25, -40, true, -15, -30}, // the other way
        {25, 0, true, 15, -10},     // back over the press point: no dead zone on return
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstMove);
        sheet->setY(rest);
        scroller.beginDrag({400, 600});
        // Sideways travel far beyond the hold distance does not count on a vertical scroller.
        scroller.dragTo({400 + 200, 600 + c.firstMove});
        EXPECT_EQ(scroller.following(), c.follows);
        EXPECT_DOUBLE_EQ(sheet->y(), rest + c.offsetAfterFirst);
        scroller.dragTo({400 - 300, 600 + c.thenMove});
        EXPECT_DOUBLE_EQ(sheet->y(), rest + c.offsetAfterSecond);
        EXPECT_DOUBLE_EQ(sheet->x(), 37);
        scroller.stop();
    }
}

TEST_F(ScrollerFixture, FollowsInTheParentsUnitsSoTheContentStaysUnderTheFinger) {
    setUpPage(3000);
    auto zoomed = std::make_shared<Container>();
    zoomed->setScaleY(2);
    runtime.stage().addChild(zoomed);
    zoomed->addChild(sheet);
    sheet->setY(-400);
    scroller.beginDrag({0, 600});
    scroller.dragTo({0, 500});  // 100 stage units up, 90 past the hold distance
    EXPECT_DOUBLE_EQ(sheet->y(), -400 - 45);
}

TEST_F(ScrollerFixture, PastEitherEndFollowsAtHalfDistanceAndSpringsBack) {
    struct Case {
        const char* name;
        double percent;  // where the drag starts
        double pull;     // pointer travel, beyond the 10-unit hold
        double end;      // the end being pulled past
    };
    const double min = 1334 - 3000;
    const Case cases[] = {{"top", 0, 200, 0}, {"bottom", 100, -200, min}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpPage(3000);
        scroller.setScrollPercent(c.percent, false);
        ASSERT_DOUBLE_EQ(sheet->y(), c.end);
        scroller.beginDrag({300, 700});
        scroller.dragTo({300, 700 + (c.pull > 0 ? 10 : -10) + c.pull});
        EXPECT_DOUBLE_EQ(sheet->y(), c.end + c.pull / 2);

        // Released at rest (no move in the last 100 ms): a spring-back, not a fling.
        runtime.advance(300);
        scroller.release();
        EXPECT_TRUE(scroller.moving());
        runtime.advance(250);
        const double midway = sheet->y();
        EXPECT_GT(std::abs(midway - c.end), 0);
        EXPECT_LT(std::abs(midway - c.end), std::abs(c.pull / 2));
        runtime.advance(300);
        EXPECT_DOUBLE_EQ(sheet->y(), c.end);
        EXPECT_FALSE(scroller.moving());
    }
}

TEST_F(ScrollerFixture, ADragThatStartsPastAnEndContinuesWithoutAJump) {
    setUpPage(3000);
    scroller.beginDrag({300, 700});
    scroller.dragTo({300, 910});  // 200 past the hold: shown 100 past the top
    runtime.advance(300);
    scroller.release();
    runtime.advance(100);
    const double caught = sheet->y();
    ASSERT_GT(caught, 0);
    ASSERT_LT(caught, 100);
    scroller.beginDrag({300, 700});
    scroller.dragTo({300, 710});  // exactly the hold distance: follows from where it rests
    EXPECT_DOUBLE_EQ(sheet->y(), caught);
    scroller.dragTo({300, 730});  // 20 further out, at half distance
    EXPECT_DOUBLE_EQ(sheet->y(), caught + 10);
}

TEST_F(ScrollerFixture, StickyContentNeverGoesPastTheEnds) {
    setUpPage(3000);
    scroller.setSticky(true);
    scroller.beginDrag({300, 700});
    scroller.dragTo({300, 1000});
    EXPECT_DOUBLE_EQ(sheet->y(), 0);
    // A fast throw towards the far end stops exactly there.
    sheet->setY(-1000);
    dragAlong({300, 1200}, {300, 200}, 100);
    EXPECT_GE(sheet->y(), 1334 - 3000);
    scroller.release();
    for (int i = 0; i < 90; ++i) {
        runtime.advance(kFrameMs);
        ASSERT_GE(sheet->y(), 1334 - 3000);
        ASSERT_LE(sheet->y(), 0);
    }
    EXPECT_DOUBLE_EQ(sheet->y(), 1334 - 3000);
}

TEST_F(ScrollerFixture, AFlingRunsOnDeceleratesAndSettlesInsideTheRange) {
    setUpPage(6000);
    const double min = 1334 - 6000;
    // Up by 410 over 200 ms (about 2000 units/s at release).
    dragAlong({300, 1100}, {300, 690}, 200);
    const double released = sheet->y();
    EXPECT_DOUBLE_EQ(released, -400);
    scroller.release();
    ASSERT_TRUE(scroller.moving());

    // The release lands just before a frame tick, so the first step is a sliver; from the
    // second frame on each step is a whole frame long.
    double last = released, lastStep = 0;
    for (int frame = 0; frame < 120 && scroller.moving(); ++frame) {
        runtime.advance(kFrameMs);
        const double step = last - sheet->y();
        EXPECT_GE(step, 0) << "frame " << frame;  // it keeps going the way it was thrown
        if (frame == 1) {
            // It sets off at about the release speed (2050 units/s).
            EXPECT_GT(step, 0.6 * 2050 * kFrameMs / 1000);
            EXPECT_LT(step, 1.2 * 2050 * kFrameMs / 1000);
        } else if (frame > 1 && scroller.moving()) {
            // It slows down. (The settling frame is left out: an exponential ease-out reaches
            // only 99.9 % of the way before its end and closes the rest in that frame.)
            EXPECT_LE(step, lastStep + 1e-9) << "frame " << frame;
        }
        last = sheet->y();
        lastStep = step;
    }
    EXPECT_FALSE(scroller.moving());
    EXPECT_LT(sheet->y(), released - 100);  // it ran on well past the release point
    EXPECT_GE(sheet->y(), min);
    const double settled = sheet->y();
    runtime.advance(1000);
    EXPECT_DOUBLE_EQ(sheet->y(), settled);
}

TEST_F(ScrollerFixture, AFlingPastAnEndSettlesExactlyAtThatEnd) {
    struct Case {
        const char* name;
        double startPercent;
        Point from, to;
        double end;
    };
    const double min = 1334 - 3000;
    const Case cases[] = {
        {"towards the bottom", 90, {300, 1200}, {300, 200}, min},
        {"towards the top", 10, {300, 200}, {300, 1200}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpPage(3000);
        scroller.setScrollPercent(c.startPercent, false);
        dragAlong(c.from, c.to, 100);  // 10 000 units/s
        scroller.release();
        runtime.advance(3000);
        EXPECT_DOUBLE_EQ(sheet->y(), c.end);
        EXPECT_FALSE(scroller.moving());
    }
}

TEST_F(ScrollerFixture, APointerThatRestedBeforeTheReleaseDoesNotFling) {
    setUpPage(3000);
    dragAlong({300, 1100}, {300, 690}, 200);
    runtime.advance(150);  // held still longer than the velocity window
    scroller.release();
    EXPECT_FALSE(scroller.moving());
    runtime.advance(1000);
    EXPECT_DOUBLE_EQ(sheet->y(), -400);
}

TEST_F(ScrollerFixture, ANewPressStopsARunningFlingWhereItIs) {
    setUpPage(6000);
    dragAlong({300, 1100}, {300, 690}, 200);
    scroller.release();
    runtime.advance(200);
    ASSERT_TRUE(scroller.moving());
    const double caught = sheet->y();
    ASSERT_LT(caught, -400);

    scroller.beginDrag({300, 600});
    EXPECT_FALSE(scroller.moving());
    runtime.advance(1000);
    EXPECT_DOUBLE_EQ(sheet->y(), caught);
    // Lifted without moving: inside the range, so it stays put.
    scroller.release();
    runtime.advance(1000);
    EXPECT_DOUBLE_EQ(sheet->y(), caught);
}

TEST_F(ScrollerFixture, PercentPositionMovesOnlyContentLargerThanTheViewport) {
    struct Case {
        const char* name;
        ScrollAxis axis;
        double contentSize;
        double percent;
        double expected;
    };
    const Case cases[] = {
        {"tall page, 25 %", ScrollAxis::Vertical, 3000, 25, (1334 - 3000) * 0.25},
        {"tall page, 100 %", ScrollAxis::Vertical, 3000, 100, 1334 - 3000},
        {"tall page, beyond 100 % is clamped", ScrollAxis::Vertical, 3000, 250, 1334 - 3000},
        {"short page stays", ScrollAxis::Vertical, 1000, 50, 0},
        {"exactly the viewport stays", ScrollAxis::Vertical, 1334, 50, 0},
        {"wide strip, 25 %", ScrollAxis::Horizontal, 2750, 25, -500},
        {"narrow strip stays", ScrollAxis::Horizontal, 700, 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::current().stage().removeAllChildren();
        setUpPage(c.contentSize, c.axis);
        sheet->setX(0);
        sheet->setY(0);
        const bool vertical = c.axis == ScrollAxis::Vertical;
        if (vertical) {
            sheet->setX(12);
        } else {
            sheet->setY(12);
        }
        scroller.setScrollPercent(c.percent);
        // The move is animated over the duration.
        runtime.advance(250);
        const double midway = vertical ? sheet->y() : sheet->x();
        if (c.expected != 0) {
            EXPECT_LT(std::abs(midway), std::abs(c.expected));
            EXPECT_GT(std::abs(midway), 0);
        }
        runtime.advance(300);
        EXPECT_DOUBLE_EQ(vertical ? sheet->y() : sheet->x(), c.expected);
        EXPECT_DOUBLE_EQ(vertical ? sheet->x() : sheet->y(), 12);  // the other axis
    }
}

TEST_F(ScrollerFixture, TheRangeIsMeasuredWhenTheDragBegins) {
    setUpPage(3000);
    scroller.setScrollPercent(100, false);
    const double oldMin = 1334 - 3000;
    scroller.beginDrag({300, 700});
    // The content grows while the finger is down; the end stays where it was measured.
    static_cast<engine::Shape*>(sheet->childAt(0))
        ->add({engine::ShapeCommand::Kind::Rect, {0, 0, 750, 5000}, 0, engine::Paint::none(), 0,
               0});
    scroller.dragTo({300, 490});  // 200 up past the hold
    EXPECT_DOUBLE_EQ(sheet->y(), oldMin - 100);
    runtime.advance(300);
    scroller.release();
    runtime.advance(1000);
    EXPECT_DOUBLE_EQ(sheet->y(), oldMin);
    // The next drag measures again and may go further.
    scroller.beginDrag({300, 700});
    scroller.dragTo({300, 490});
    EXPECT_DOUBLE_EQ(sheet->y(), oldMin - 200);
}

TEST_F(ScrollerFixture, ADestroyedContentMakesEveryCallANoOp) {
    setUpPage(6000);
    dragAlong({300, 1100}, {300, 690}, 200);
    scroller.release();
    runtime.advance(100);
    Runtime::current().stage().removeAllChildren();
    std::weak_ptr<Container> gone = sheet;
    sheet.reset();
    ASSERT_TRUE(gone.expired());
    runtime.advance(1000);
    EXPECT_EQ(scroller.content(), nullptr);
    scroller.beginDrag({0, 0});
    scroller.dragTo({0, 500});
    scroller.release();
    scroller.setScrollPercent(50);
    EXPECT_FALSE(scroller.dragging());
    EXPECT_FALSE(scroller.moving());
    EXPECT_DOUBLE_EQ(scroller.position(), 0);
    runtime.advance(1000);
}

TEST(KineticScrollerLifetime, AScrollerDestroyedMidMoveLeavesTheContentWhereItWas) {
    Runtime runtime{Runtime::Options{true, 1}};
    runtime.start();
    auto sheet = makeSheet(750, 3000);
    runtime.stage().addChild(sheet);
    {
        KineticScroller scroller;
        scroller.setContent(sheet.get());
        scroller.setViewportSize(750, 1334);
        scroller.setScrollPercent(100);
        runtime.advance(100);
    }
    const double left = sheet->y();
    runtime.advance(1000);
    EXPECT_DOUBLE_EQ(sheet->y(), left);
}

TEST(KineticScrollerLifetime, HandingOverANewContentStopsTheOldOnesMove) {
    Runtime runtime{Runtime::Options{true, 1}};
    runtime.start();
    auto first = makeSheet(750, 3000), second = makeSheet(750, 3000);
    runtime.stage().addChild(first);
    runtime.stage().addChild(second);
    KineticScroller scroller;
    scroller.setViewportSize(750, 1334);
    scroller.setContent(first.get());
    scroller.setScrollPercent(100);
    runtime.advance(100);
    const double left = first->y();
    scroller.setContent(second.get());
    scroller.setScrollPercent(0, false);
    runtime.advance(1000);
    EXPECT_DOUBLE_EQ(first->y(), left);
    EXPECT_DOUBLE_EQ(second->y(), 0);
}

}  // namespace
