#pragma once
// Character classes the text layout needs to tell apart.

namespace engine {

/// A combining character: it sits on the character before it (Unicode general categories Mn,
/// Mc and Me), so it is shaped and drawn with that character's font.
bool isCombiningMark(char32_t c);

/// A mark a text field draws in its mark colour: every combining mark (harakat, shadda, sukun,
/// tanween, superscript alef, maddah, hamza above and below) and the whole Quranic annotation
/// block U+06D6..U+06ED, which also holds a few spacing signs (small waw, small yeh, sajdah).
bool isColouredMark(char32_t c);

/// Zero-width joiner and non-joiner: they belong to the character before them.
bool isJoinControl(char32_t c);

/// A character HarfBuzz never draws, whether the font has it or not (Unicode's default
/// ignorables: joiners, direction marks and isolates, variation selectors, soft hyphen, ...);
/// a font need not have a glyph for it.
bool isDefaultIgnorable(char32_t c);

/// Where a line may break: after a space or a tab.
bool isBreakingSpace(char32_t c);

/// Characters of the Arabic script (letters, marks, Arabic digits and punctuation) in any of
/// the Arabic blocks; they fall back to Arabic fonts before Latin ones.
bool isArabicScript(char32_t c);

}  // namespace engine
