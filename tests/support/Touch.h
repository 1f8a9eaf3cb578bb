#pragma once
// A finger on the stage, for tests that drive the input router as a person would.

#include "engine/display/DisplayObject.h"
#include "engine/runtime/Runtime.h"

namespace testing_support {

inline engine::Point centreOf(const engine::DisplayObject& o) {
    const engine::Rect b = o.stageHitBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

/// Press and release at one point, as a touch.
inline void tapAt(engine::Runtime& runtime, engine::Point p) {
    runtime.input().pointerDown(p, true, 0);
    runtime.input().pointerUp(p, true, 0);
}

/// Press and release at the centre of an element.
inline void tapCentre(engine::Runtime& runtime, const engine::DisplayObject& o) {
    tapAt(runtime, centreOf(o));
}

}  // namespace testing_support
