// The keyboard's focus: which elements are stops and in what order, the ring that follows
// the ringed element, and the press the keyboard makes on it.

#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "engine/input/FocusOrder.h"
#include "engine/input/InputEvents.h"
#include "support/TestRuntime.h"

namespace {

using engine::DisplayObject;
using engine::PointerEvent;
using testing_support::World;

// Two rows of tiles (the second a little lower at its middle tile, as a grid of mixed heights
// is), a tile covered by a panel, a hidden one, a background, and a sheet whose third row
// lies below the stage.
const char* kPage = R"(
symbol Page frames=1
  child bg Back
  child a1 Tile x=500 y=100
  child a2 Tile x=300 y=100
  child a3 Tile x=100 y=130
  child b1 Tile x=500 y=400
  child b2 Tile x=300 y=400
  child covered Tile x=100 y=700
  child cover Panel x=50 y=650
  child hidden Tile x=300 y=700
  child sheet Sheet x=0 y=900
end
symbol Sheet frames=1
  child s1 Tile x=500 y=0
  child s2 Tile x=300 y=600
end
symbol Back frames=1
  rect - w=750 h=1334 fill=#ffffff
end
symbol Panel frames=1
  rect - w=300 h=200 fill=#333333
end
symbol Tile kind=button frames=1
  roundrect - w=150 h=100 r=12 fill=#fbf1dc
end
)";

struct FocusFixture : ::testing::Test {
    World world;
    std::shared_ptr<engine::Clip> page;
    std::vector<std::string> taps;

    void SetUp() override {
        ASSERT_TRUE(world.load(kPage));
        page = world.show("Page");
        for (const char* path :
             {"bg", "a1", "a2", "a3", "b1", "b2", "covered", "hidden", "sheet.s1", "sheet.s2"}) {
            DisplayObject* o = page->findPath(path);
            ASSERT_NE(o, nullptr) << path;
            o->addEventListener(PointerEvent::TAP,
                                engine::Listener::keyed(this, o, [this, o](engine::Event&) {
                                    taps.push_back(o->name());
                                }));
        }
        page->findPath("hidden")->setVisible(false);
    }
    std::vector<std::string> names(const engine::FocusOrderRules& rules) {
        std::vector<std::string> out;
        for (DisplayObject* o : engine::focusStops(*page, world.runtime->input(), rules)) {
            out.push_back(o->name());
        }
        return out;
    }
    engine::Stage& stage() { return world.runtime->stage(); }
};

TEST_F(FocusFixture, StopsAreWhatATapReachesNowInRowsReadInTheScriptsDirection) {
    engine::FocusOrderRules rtl{engine::ReadingDirection::RightToLeft, {"bg"}};
    EXPECT_EQ(names(rtl), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2", "s1"}));
    engine::FocusOrderRules ltr{engine::ReadingDirection::LeftToRight, {"bg"}};
    EXPECT_EQ(names(ltr), (std::vector<std::string>{"a3", "a2", "a1", "b2", "b1", "s1"}));
    // The background answers taps too; left in, it is a stop of a row of its own (its middle
    // is no tile's), the first since it starts highest, and the tiles keep their rows.
    EXPECT_EQ(names({engine::ReadingDirection::RightToLeft, {}}),
              (std::vector<std::string>{"bg", "a1", "a2", "a3", "b1", "b2", "s1"}));
}

TEST_F(FocusFixture, ASheetThatScrollsHasStopsOffTheStage) {
    engine::FocusOrderRules rules{
        engine::ReadingDirection::RightToLeft, {"bg"}, page->findPath("sheet")};
    EXPECT_EQ(names(rules), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2", "s1", "s2"}));
}

TEST_F(FocusFixture, LeadingStopsComeFirstInTheirOwnOrderAndAMissingOneIsPassedOver) {
    engine::FocusOrderRules rules{engine::ReadingDirection::RightToLeft, {"bg"}};
    rules.leading = {"b2", "gone", "a3"};
    EXPECT_EQ(names(rules), (std::vector<std::string>{"b2", "a3", "a1", "a2", "b1", "s1"}));
}

TEST(FocusStops, NextWrapsBothWaysAndStartsAtAnEnd) {
    std::vector<DisplayObject*> none;
    EXPECT_EQ(engine::nextFocusStop(none, nullptr, false), nullptr);
    World world;
    ASSERT_TRUE(world.load(kPage));
    auto page = world.show("Page");
    DisplayObject* a = page->findPath("a1");
    DisplayObject* b = page->findPath("a2");
    DisplayObject* c = page->findPath("a3");
    const std::vector<DisplayObject*> stops{a, b, c};
    EXPECT_EQ(engine::nextFocusStop(stops, nullptr, false), a);
    EXPECT_EQ(engine::nextFocusStop(stops, nullptr, true), c);
    EXPECT_EQ(engine::nextFocusStop(stops, b, false), c);
    EXPECT_EQ(engine::nextFocusStop(stops, c, false), a);
    EXPECT_EQ(engine::nextFocusStop(stops, a, true), c);
    EXPECT_EQ(engine::nextFocusStop(stops, page.get(), false), a);  // not a stop: the first
}

TEST_F(FocusFixture, TheKeyboardsPressIsATapThatKeepsTheRingAndACoveredElementTakesNone) {
    DisplayObject* a1 = page->findPath("a1");
    stage().setFocusRing(a1);
    EXPECT_TRUE(world.runtime->input().pressAndRelease(*a1));
    EXPECT_EQ(taps, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(stage().focusRing(), a1);

    EXPECT_FALSE(world.runtime->input().pressAndRelease(*page->findPath("covered")));
    EXPECT_FALSE(world.runtime->input().pressAndRelease(*page->findPath("sheet.s2")));
    EXPECT_EQ(taps, (std::vector<std::string>{"a1"}));

    // A finger's own press puts the ring away.
    world.runtime->input().pointerDown({10, 10}, true);
    world.runtime->input().pointerUp({10, 10}, true);
    EXPECT_EQ(stage().focusRing(), nullptr);
}

TEST_F(FocusFixture, TheRingFollowsItsElementStaysOnTopAndTakesNoPress) {
    DisplayObject* b1 = page->findPath("b1");
    stage().setFocusRing(b1);
    DisplayObject* ring = stage().childAt(stage().numChildren() - 1);
    ASSERT_EQ(ring->name(), "focusRing");
    EXPECT_TRUE(ring->visible());
    EXPECT_TRUE(ring->stageBounds().contains({b1->stageBounds().x, b1->stageBounds().y}));

    world.runtime->start();
    b1->setY(b1->y() + 200);
    stage().addChild(world.library.create("Panel"));  // something laid over everything
    world.runtime->advance(40);                       // a frame
    EXPECT_EQ(stage().childAt(stage().numChildren() - 1), ring);
    EXPECT_TRUE(ring->stageBounds().contains({b1->stageBounds().x, b1->stageBounds().y}));
    EXPECT_EQ(world.runtime->input().targetAt({b1->stageBounds().x + 1, b1->stageBounds().y + 1}),
              b1);

    // Covered, the element keeps the ring, which is not drawn over what covers it.
    auto cover = world.library.create("Panel");
    cover->setX(b1->stageBounds().x - 10);
    cover->setY(b1->stageBounds().y - 10);
    page->addChild(cover);
    world.runtime->advance(40);
    EXPECT_FALSE(ring->visible());
    EXPECT_EQ(stage().focusRing(), b1);
    page->removeChild(cover.get());
    world.runtime->advance(40);
    EXPECT_TRUE(ring->visible());

    b1->setVisible(false);
    world.runtime->advance(40);
    EXPECT_FALSE(ring->visible());
    EXPECT_EQ(stage().focusRing(), nullptr);

    // Gone with its page, the ring goes too.
    b1->setVisible(true);
    stage().setFocusRing(b1);
    page->removeChild(b1);
    world.runtime->advance(40);
    EXPECT_FALSE(ring->visible());
    EXPECT_EQ(stage().focusRing(), nullptr);
}

}  // namespace
