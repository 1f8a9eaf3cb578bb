/*
 * Stops all sound when the container's first frame runs, and names the one child element it needs.
 */
#include "app/timeline/game/mcGameContainer_108.h"

#include "app/Lumivara.h"

namespace lumivara {

mcGameContainer_108::mcGameContainer_108() {
    addFrameScript(1, [] { Lumivara::stopAllSound(); });
}

engine::ClassNeeds mcGameContainer_108::needs() {
    engine::ClassNeeds n;
    n.elements = {"mcMatchGame"};
    return n;
}

}  // namespace lumivara
