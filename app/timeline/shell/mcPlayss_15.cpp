/*
 * On frame 1 the clip attaches its tap handler to btnPlay and starts the button's entrance; a tap
 * sends the parent clip to its "main" label. Without the button nothing is set up, and a parent
 * that isn't a clip makes the tap do nothing.
 */
#include "app/timeline/shell/mcPlayss_15.h"

#include "engine/input/InputEvents.h"
#include "engine/runtime/Runtime.h"

namespace lumivara {

namespace {
constexpr double kGrowSeconds = 0.5;
}

mcPlayss_15::mcPlayss_15() {
    addFrameScript(1, [this] { frame1(); });
}

engine::ClassNeeds mcPlayss_15::needs() {
    engine::ClassNeeds n;
    n.elements = {"btnPlay"};
    return n;
}

void mcPlayss_15::frame1() {
    engine::DisplayObject* button = childByName("btnPlay");
    if (button == nullptr) {
        return;
    }
    // Attached before the tween starts, so the handler is in place while the button is still
    // growing.
    button->on(engine::PointerEvent::TAP, this, &mcPlayss_15::playTapHandler);
    // Grows in from twice its size, fading in, with the default ease.
    engine::Runtime::current().tweenFrom(*button, kGrowSeconds, engine::TweenValues{0.0, 2.0, 2.0});
}

void mcPlayss_15::playTapHandler(engine::Event&) {
    if (auto* root = dynamic_cast<engine::Clip*>(parent())) {
        root->gotoAndStop("main");
    }
}

}  // namespace lumivara
