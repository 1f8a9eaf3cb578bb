/*
 * Turns a tap on btnHelp into a bubbling GO_TO_CREDITS event; the listener is attached when frame
 * 1 runs, and a clip without that button just stops there.
 */
#include "app/timeline/about/mcHelp_505.h"

#include "app/Constants.h"
#include "engine/input/InputEvents.h"

namespace lumivara {

mcHelp_505::mcHelp_505() {
    addFrameScript(1, [this] {
        stop();
        if (auto* help = childByName("btnHelp")) {
            help->on(engine::PointerEvent::TAP, this, &mcHelp_505::helpHandler);
        }
    });
}

void mcHelp_505::helpHandler(engine::Event&) {
    engine::Event request(Constants::GO_TO_CREDITS, true, true);
    dispatchEvent(request);
}

engine::ClassNeeds mcHelp_505::needs() {
    engine::ClassNeeds n;
    n.elements = {"btnHelp"};
    return n;
}

}  // namespace lumivara
