#pragma once
// The order a keyboard's Tab key walks: the elements below a container that answer a press
// (a tap, click or release listener of their own) and that a press at their centre reaches
// now, read row by row from the top, each row in the script's direction. An element that
// answers is one stop; what it holds is part of it. Elements the caller names as skipped (a
// background that only closes its panel) are no stops, and neither is anything below them.

#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/input/InputRouter.h"

namespace engine {

enum class ReadingDirection { LeftToRight, RightToLeft };

struct FocusOrderRules {
    ReadingDirection direction = ReadingDirection::LeftToRight;
    /// Instance names that are never stops.
    std::vector<std::string> skipped;
    /// Content that scrolls (a long page's sheet): its items are stops wherever the sheet
    /// stands now, off the stage too, and the caller scrolls the ringed one into view.
    const DisplayObject* scrolling = nullptr;
    /// Instance names that come first, in this order, wherever they stand (a screen's main
    /// action, so that the first Tab does not ring a close button in the reading order's lead).
    std::vector<std::string> leading = {};
};

/// The stops below `scope`, in reading order.
std::vector<DisplayObject*> focusStops(const Container& scope, const InputRouter& input,
                                       const FocusOrderRules& rules);

/// The stop after `current` (before it when `backwards`), wrapping round; the first (or last)
/// stop when `current` is not one of them; null when there are none.
DisplayObject* nextFocusStop(const std::vector<DisplayObject*>& stops, const DisplayObject* current,
                             bool backwards);

}  // namespace engine
