#include "app/timeline/book/mcCon_24.h"

namespace lumivara {

mcCon_24::mcCon_24() {
    addFrameScript(1, [this] { stop(); });
}

engine::ClassNeeds mcCon_24::needs() {
    engine::ClassNeeds n;
    n.minFrames = kPageCount;
    return n;
}

}  // namespace lumivara
