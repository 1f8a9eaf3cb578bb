#pragma once
// Character classes the text layout needs to tell apart.

namespace engine {

/// A combining mark: a vowel sign, shadda, sukun, tanween, superscript alef, Quranic annotation
/// sign and the like (Unicode general categories Mn and Me). These are the characters a text
/// field can draw in their own colour.
bool isCombiningMark(char32_t c);

/// Where a line may break: after a space or a tab.
bool isBreakingSpace(char32_t c);

}  // namespace engine
