#pragma once
// Which recording speaks an item: the piece of its sound clip's recording that starts on the
// item's label. The library knows it (the clip symbol's `audio NAME from=FRAME` lines), so the
// name is found from the clip as it is on the page, whatever page or class it belongs to.

#include <string>

namespace engine {
class Clip;
class SymbolLibrary;
}  // namespace engine

namespace lumivara::repeat {

/// The recording heard from `label` on `clip`: the piece starting on the label's frame, or else
/// the last piece starting before it. Empty when the clip lacks the label or has no recording.
std::string recordingOfItem(const engine::SymbolLibrary& library, const engine::Clip& clip,
                            const std::string& label);

}  // namespace lumivara::repeat
