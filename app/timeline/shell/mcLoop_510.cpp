/*
 * Two frame scripts keep picture and flag together; the needs ask for two frames because looping
 * is switched off on the second.
 */
#include "app/timeline/shell/mcLoop_510.h"

#include "app/Lumivara.h"

namespace lumivara {

mcLoop_510::mcLoop_510() {
    addFrameScript(1, [this] {
        stop();
        Lumivara::LOOPING = true;
    });
    addFrameScript(2, [this] {
        stop();
        Lumivara::LOOPING = false;
    });
}

engine::ClassNeeds mcLoop_510::needs() {
    engine::ClassNeeds n;
    n.minFrames = 2;
    return n;
}

}  // namespace lumivara
