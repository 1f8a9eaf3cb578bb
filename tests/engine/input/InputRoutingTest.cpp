// Where presses land: topmost hit, mouseChildren, hidden elements, tap and click pairing.

#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/display/Shape.h"
#include "engine/input/InputEvents.h"
#include "support/TestRuntime.h"

namespace {

using engine::Clip;
using engine::Point;
using engine::PointerEvent;
using testing_support::World;

// Later children lie above earlier ones, so top covers panel where they overlap: panel spans 100
// to 300 both ways and top 150 to 350. The numbers in the tests below depend on these positions.
const char* kScreen = R"(
symbol Screen frames=1
  child panel Panel x=100 y=100
  child top Panel x=150 y=150
  child btnGo Go x=500 y=1000
  child btnUpper Tile x=400 y=400
  child btnLower Tile x=400 y=480
  child btnWords Words x=600 y=400
  text txtDigits x=0 y=1200 w=300 h=60 type=input restrict=0-9 maxChars=3
end
symbol Panel frames=1
  rect face w=200 h=200 fill=#ff0000
  child knob Knob x=20 y=20
end
symbol Knob frames=1
  ellipse - w=40 h=40 fill=#00ff00
end
# A tile whose label's line box hangs 150 units above its face, as Quranic text's does.
symbol Tile kind=button frames=1
  roundrect - w=120 h=70 r=12 fill=#fbf1dc
  text - y=-150 w=120 h=220 size=40 "ب"
end
symbol Words kind=button frames=1
  text - w=120 h=60 size=30 "go"
end
symbol Go kind=button frames=2
  roundrect - w=120 h=88 r=20 fill=#3366ff
  rect - frames=2 w=120 h=88 fill=#112244
end
)";

struct InputFixture : ::testing::Test {
    World world;
    std::shared_ptr<Clip> screen;
    std::vector<std::string> trace;

    // One set of listeners on the stage is enough, because events sent to elements inside it reach
    // it too, while the target still names the element that was hit. Each event is traced as its
    // type, a greater-than sign and the target's name, or its kind when it has no name.
    void SetUp() override {
        ASSERT_TRUE(world.load(kScreen));
        screen = world.show("Screen");
        for (const char* type :
             {PointerEvent::DOWN, PointerEvent::UP, PointerEvent::TAP, PointerEvent::CLICK}) {
            world.runtime->stage().addEventListener(
                type, engine::Listener::keyed(this, type, [this](engine::Event& e) {
                    auto* target = dynamic_cast<engine::DisplayObject*>(e.target());
                    trace.push_back(e.type() + ">" +
                                    (target->name().empty() ? target->kind() : target->name()));
                }));
        }
    }
    // Pressing and releasing at the same point is what makes a tap and a click follow.
    void press(Point p, bool touch = true) {
        world.runtime->input().pointerDown(p, touch);
        world.runtime->input().pointerUp(p, touch);
    }
};

TEST_F(InputFixture, PressLandsOnTheTopmostInteractiveElement) {
    struct Case {
        Point where;
        std::string target;
    };
    // The tile faces span 400 to 470 and 480 to 550 in y, but the lower tile's label box starts at
    // 480 - 150 = 330. The point at y=450 is therefore inside that box and still belongs to the
    // upper tile, and y=380 is inside label boxes but on no face, so it goes to the stage.
    const Case cases[] = {
        {{110, 110}, "panel"},  // the panel's face: shapes pass the press to their clip
        {{175, 175}, "knob"},   // inside top's knob, which is above panel's
        {{330, 330}, "top"},    // top covers panel here
        {{10, 10}, "stage"},    // nothing there
        {{560, 1040}, "btnGo"},
        // A button is hit on its face: the lower tile's label box hangs over the upper tile.
        {{460, 450}, "btnUpper"},
        {{460, 520}, "btnLower"},
        {{460, 380}, "stage"},     // above the upper tile only its label box is there
        {{660, 430}, "btnWords"},  // a button of text alone is hit on its text
    };
    for (const Case& c : cases) {
        // The trace keeps growing across presses, so it is emptied before each one is compared.
        trace.clear();
        press(c.where);
        EXPECT_EQ(trace,
                  (std::vector<std::string>{"pointerDown>" + c.target, "pointerUp>" + c.target,
                                            "tap>" + c.target, "click>" + c.target}))
            << c.where.x << "," << c.where.y;
    }
}

// The same point reaches the knob when mouseChildren is left on, as the table above shows.
TEST_F(InputFixture, MouseChildrenOffMakesTheContainerTakeInputWhole) {
    screen->childAs<engine::Container>("top")->setMouseChildren(false);
    press({175, 175});
    EXPECT_EQ(trace.front(), "pointerDown>top");
}

// The point 175,175 lies on both panels, so hiding them one after the other uncovers first the
// lower panel and then the stage. Panel's own knob is placed at 120,120 and does not reach that
// far.
TEST_F(InputFixture, HiddenElementsTakeNoInput) {
    screen->childByName("top")->setVisible(false);
    press({175, 175});
    EXPECT_EQ(trace.front(), "pointerDown>panel");  // now uncovered
    trace.clear();
    screen->childByName("panel")->setVisible(false);
    press({175, 175});
    EXPECT_EQ(trace.front(), "pointerDown>stage");
}

// The release is sent to the element under the pointer at that moment, not to the one pressed. As
// the two differ, neither a tap nor a click follows.
TEST_F(InputFixture, ReleaseOverAnotherElementGivesNoTapOrClick) {
    world.runtime->input().pointerDown({110, 110}, false);
    world.runtime->input().pointerUp({560, 1040}, false);
    EXPECT_EQ(trace, (std::vector<std::string>{"pointerDown>panel", "pointerUp>btnGo"}));
}

// Nothing of pointer 2 is traced, and its release does not end the press of pointer 1, which still
// becomes a tap on the panel.
TEST_F(InputFixture, ASecondFingerIsIgnoredUntilTheFirstLifts) {
    auto& input = world.runtime->input();
    input.pointerDown({110, 110}, true, 1);
    input.pointerDown({560, 1040}, true, 2);
    input.pointerUp({560, 1040}, true, 2);
    input.pointerUp({110, 110}, true, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"pointerDown>panel", "pointerUp>panel", "tap>panel",
                                               "click>panel"}));
}

TEST_F(InputFixture, ButtonShowsItsPressedArtOnlyWhileHeld) {
    auto* go = screen->childAs<engine::Button>("btnGo");
    world.runtime->input().pointerDown({560, 1040}, true);
    EXPECT_TRUE(go->pressed());
    EXPECT_EQ(&go->currentState(), &go->downState());
    // The release happens far from the button, which must still return to its normal state or it
    // would stay pressed.
    world.runtime->input().pointerUp({0, 0}, true);
    EXPECT_FALSE(go->pressed());
}

TEST_F(InputFixture, InputFieldAcceptsOnlyItsRestrictionAndLimit) {
    auto* field = screen->childAs<engine::TextField>("txtDigits");
    auto& input = world.runtime->input();
    std::vector<std::uint32_t> enters;
    field->addEventListener(engine::KeyEvent::KEY_DOWN,
                            engine::Listener::keyed(this, field, [&](engine::Event& e) {
                                enters.push_back(static_cast<engine::KeyEvent&>(e).charCode());
                            }));
    // Of these eight characters only 1, 2 and 3 get in; the 4 is allowed by the restriction but
    // finds the field full.
    for (char32_t c : std::u32string(U"1a2-٣3 4")) {
        input.keyDown(c, field);
    }
    EXPECT_EQ(field->text(), "123");  // letters, signs, Arabic digits refused; room for three
    // Code 8 is backspace and removes the last character. Code 13 is Enter and leaves the text
    // alone. With the eight characters above they make the ten reported keys.
    input.keyDown(8, field);
    EXPECT_EQ(field->text(), "12");
    input.keyDown(13, field);
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(enters.size(), 10u);  // every key is reported, accepted or not
}

TEST(CharRestriction, RangesNegationAndEscapes) {
    struct Case {
        const char* pattern;
        char32_t c;
        bool accepted;
    };
    // An empty pattern accepts everything. A caret at the start means all but what follows, and
    // one further on takes characters out again, so a-z^q accepts r but not q. A backslash makes
    // the hyphen a plain character instead of a range sign.
    const Case cases[] = {
        {"0-9", U'5', true},    {"0-9", U'a', false},    {"", U'x', true},
        {"A-Za-z", U'q', true}, {"A-Za-z", U'5', false}, {"^0-9", U'5', false},
        {"^0-9", U'x', true},   {"a-z^q", U'q', false},  {"a-z^q", U'r', true},
        {"\\-0-9", U'-', true}, {"0-9", U'-', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::CharRestriction(c.pattern).accepts(c.c), c.accepted)
            << c.pattern << " / " << static_cast<std::uint32_t>(c.c);
    }
}

}  // namespace

// The tile's label runs from -150 to 70, so its bounds are about 220 high while its face is 70. A
// button that has only text offers no face, and its hit area is then as high as its bounds.
TEST_F(InputFixture, AButtonsHitAreaIsItsFaceWhileItsBoundsHoldItsLabel) {
    auto* upper = screen->childByName("btnUpper");
    EXPECT_DOUBLE_EQ(upper->stageHitBounds().height, 70);
    EXPECT_GT(upper->stageBounds().height, 200);
    auto* words = screen->childByName("btnWords");
    EXPECT_DOUBLE_EQ(words->stageHitBounds().height, words->stageBounds().height);
}
