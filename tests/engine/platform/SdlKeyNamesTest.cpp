// SDL's key codes and modifier bits as the engine's key names. The codes are written as SDL
// numbers them (a key's character, or its scancode with bit 30 set), since the tests see no
// SDL header.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/SdlKeyNames.h"

namespace {

constexpr std::int32_t byScancode(int scancode) {
    return scancode | (1 << 30);
}
constexpr std::int32_t kLeft = byScancode(80), kF1 = byScancode(58), kF11 = byScancode(68),
                       kPadEnter = byScancode(88), kPad7 = byScancode(95), kPad0 = byScancode(98),
                       kLeftShiftKey = byScancode(225), kVolumeUp = byScancode(128);
constexpr std::uint16_t kNone = 0, kLeftShift = 0x1, kRightShift = 0x2, kLeftCtrl = 0x40,
                        kLeftAlt = 0x100, kNumLock = 0x1000, kCapsLock = 0x2000;

TEST(SdlKeyNames, CodesAndModifiersBecomeChords) {
    struct Case {
        std::int32_t code;
        std::uint16_t mod;
        const char* chord;  // null: a key without a name
    };
    const Case cases[] = {
        {kLeft, kNone, "Left"},
        {'\t', kLeftShift, "Shift+Tab"},
        {'\t', kRightShift, "Shift+Tab"},
        {'l', kNone, "L"},
        {'l', kCapsLock, "L"},  // Caps Lock is no modifier of the chord
        {'l', kLeftCtrl | kLeftAlt, "Ctrl+Alt+L"},
        {'7', kNone, "7"},
        {kPad7, kNumLock, "7"},
        {kPad0, kNone, "0"},
        {kPadEnter, kNone, "Enter"},
        {'\r', kNone, "Enter"},
        {' ', kNone, "Space"},
        {27, kNone, "Escape"},
        {8, kNone, "Backspace"},
        {kF1, kNone, "F1"},
        {kF11, kNone, "F11"},
        {kLeftShiftKey, kLeftShift, nullptr},
        {kVolumeUp, kNone, nullptr},
    };
    for (const Case& c : cases) {
        const auto press = engine::keyPressFromSdl(c.code, c.mod);
        if (c.chord == nullptr) {
            EXPECT_FALSE(press) << c.code;
        } else {
            ASSERT_TRUE(press) << c.chord;
            EXPECT_EQ(engine::chordText(*press), c.chord);
        }
    }
}

}  // namespace
