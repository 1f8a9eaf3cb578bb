#pragma once
// The studio's controls and item chips, made in code from records: a rounded face with an Urdu
// word and its English gloss under it. A control is one container that takes a tap whole.

#include <memory>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"

namespace lumivara::studio {

struct ControlFace {
    std::string urdu;
    std::string english;
};

struct ControlPlace {
    double x = 0, y = 0, w = 0, h = 0;
    engine::Rgba fill = 0x2d7f76ff;
};

/// A control named `name` at `place`, showing `face`.
std::shared_ptr<engine::Container> makeControl(const std::string& name, const ControlFace& face,
                                               const ControlPlace& place);
/// Changes the words a control shows (Record becomes Stop while recording).
void setControlFace(engine::Container& control, const ControlFace& face);
/// A control that cannot act now is drawn faint and takes no taps.
void setControlEnabled(engine::Container& control, bool enabled);

/// How an item chip shows its recording.
enum class ChipState { Synthesised, Recorded, Unsaved };

/// A small numbered chip for one item of the page: `current` draws a ring round it.
std::shared_ptr<engine::Container> makeChip(const std::string& name, int number,
                                            const ControlPlace& place, ChipState state,
                                            bool current);

}  // namespace lumivara::studio
