// Keys by name: chords read and written, the characters keys type, where key presses land
// (the focused field or the stage) and what reaches a field after them.

#include <gtest/gtest.h>

#include "engine/display/TextField.h"
#include "engine/input/InputEvents.h"
#include "engine/input/KeyPress.h"
#include "support/TestRuntime.h"

namespace {

using engine::KeyPress;
using engine::KeyPressEvent;
using testing_support::World;

// Each row is checked in two directions: the text is parsed, and an accepted press is written out
// and parsed again.
TEST(KeyChord, ReadsModifiersThenOneKnownKey) {
    struct Case {
        const char* text;
        std::optional<KeyPress> press;
    };
    const Case cases[] = {
        {"Left", KeyPress{"Left"}},
        {"Shift+Tab", KeyPress{"Tab", true}},
        {"Ctrl+Alt+L", KeyPress{"L", false, true, true}},
        {"7", KeyPress{"7"}},
        {"F11", KeyPress{"F11"}},
        {"F12", KeyPress{"F12"}},
        {"F13", std::nullopt},
        {"F0", std::nullopt},
        {"l", std::nullopt},  // letters by their capital, as on the key cap
        {"Shift+Shift+Tab", std::nullopt},
        {"Meta+Tab", std::nullopt},
        {"Shift+", std::nullopt},
        {"", std::nullopt},
        {"Nope", std::nullopt},
    };
    for (const Case& c : cases) {
        // A refused chord compares equal to an empty optional, so the table marks the limits too:
        // F12 is accepted but F0 and F13 are not, and neither a repeated modifier nor a modifier
        // without a key makes a chord.
        EXPECT_EQ(engine::parseKeyChord(c.text), c.press) << c.text;
        if (c.press) {
            // Refused rows hold no press to write, so the round trip is for accepted ones.
            EXPECT_EQ(engine::parseKeyChord(engine::chordText(*c.press)), c.press) << c.text;
        }
    }
    // The flags after the key name stand for shift, ctrl and alt in that order, yet the text puts
    // Ctrl before Shift.
    EXPECT_EQ(engine::chordText(KeyPress{"Tab", true, true, false}), "Ctrl+Shift+Tab");
}

TEST(KeyChord, WhatAKeyTypes) {
    struct Case {
        const char* chord;
        char32_t typed;
    };
    // Zero means the chord types nothing, as with Ctrl or Alt held. L gives 'l' and Shift+L gives
    // 'L', though both name the key by its capital.
    const Case cases[] = {
        {"7", U'7'},  {"L", U'l'},  {"Shift+L", U'L'}, {"Space", U' '}, {"Ctrl+L", 0},
        {"Alt+7", 0}, {"Enter", 0}, {"Backspace", 0},  {"Tab", 0},      {"Left", 0},
    };
    for (const Case& c : cases) {
        // The parsed chord is dereferenced unchecked, so a row added here must hold a chord that
        // parseKeyChord accepts.
        EXPECT_EQ(engine::typedCharacter(*engine::parseKeyChord(c.chord)), c.typed) << c.chord;
    }
}

const char* kForm = R"(
symbol Form frames=1
  text txtDigits x=0 y=0 w=300 h=60 type=input restrict=0-9 maxChars=3
end
)";

struct KeyFixture : ::testing::Test {
    World world;
    std::shared_ptr<engine::Clip> form;
    engine::TextField* field = nullptr;
    std::vector<std::string> heard;  // "KEY@TARGET" per key press, "code N" per character

    void SetUp() override {
        ASSERT_TRUE(world.load(kForm));
        form = world.show("Form");
        field = form->childAs<engine::TextField>("txtDigits");
        ASSERT_NE(field, nullptr);
        // A listener on the stage hears presses aimed at the stage as well as those bubbling up
        // from the field; the target's kind tells them apart in the record.
        world.runtime->stage().addEventListener(
            KeyPressEvent::KEY_PRESS,
            engine::Listener::keyed(this, "press", [this](engine::Event& e) {
                auto& press = static_cast<KeyPressEvent&>(e);
                auto* target = dynamic_cast<engine::DisplayObject*>(e.target());
                heard.push_back(press.key() + "@" + target->kind());
                if (press.key() == preventKey) {
                    e.preventDefault();
                }
            }));
        // This entry follows the press entry in the record, because the field gets its character
        // only after the press has been dispatched and not prevented.
        field->addEventListener(
            engine::KeyEvent::KEY_DOWN,
            engine::Listener::keyed(this, "code", [this](engine::Event& e) {
                heard.push_back("code " +
                                std::to_string(static_cast<engine::KeyEvent&>(e).charCode()));
            }));
    }
    engine::InputRouter& input() { return world.runtime->input(); }
    std::string preventKey;
};

// The first Enter finds no focus, so it records "Enter@stage" and no character. The second records
// the field as its target, then the character code 13.
TEST_F(KeyFixture, APressGoesToTheStageUntilAFieldHasTheFocusThenBubblesFromIt) {
    input().keyPress({"Enter"});
    input().setFocus(field);
    input().keyPress({"Enter"});
    EXPECT_EQ(heard, (std::vector<std::string>{"Enter@stage", "Enter@text", "code 13"}));
}

// Typing 4 and 2 gives "42" and the first Backspace leaves "4". The second is prevented by the
// stage listener, so the "4" stays.
TEST_F(KeyFixture, EnterAndBackspaceReachTheFieldUnlessAListenerTookTheKey) {
    input().setFocus(field);
    input().keyDown('4');
    input().keyDown('2');
    input().keyPress({"Backspace"});
    EXPECT_EQ(field->text(), "4");
    preventKey = "Backspace";
    input().keyPress({"Backspace"});
    EXPECT_EQ(field->text(), "4");
    input().keyPress({"Left"});  // a key that types nothing reaches the field as nothing
    EXPECT_EQ(field->text(), "4");
}

TEST_F(KeyFixture, AHiddenFocusedFieldTakesNoTypingAndNoKeys) {
    input().setFocus(field);
    input().keyDown('1');
    // The field's parent is hidden, not the field itself, and that is enough to keep typing and
    // keys away from the focused field.
    form->setVisible(false);
    input().keyDown('2');
    input().keyPress({"Backspace"});
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(heard.back(), "Backspace@stage");
    // Named in full, as a script's `type` does, it still types.
    input().keyDown('3', field);
    EXPECT_EQ(field->text(), "13");
}

}  // namespace
