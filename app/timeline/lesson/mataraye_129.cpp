/*
 * Adds an icon tap beside the standard item taps.
 */
#include "app/timeline/lesson/mataraye_129.h"

namespace lumivara {

void mataraye_129::enterMore() {
    if (auto* icon = ownElement("mcIcon")) {
        icon->on(engine::PointerEvent::TAP, this, &mataraye_129::iconHandler);
    }
}

void mataraye_129::iconHandler(engine::Event&) {
    // Looked up at each tap; anything but a clip is ignored.
    if (auto* icon = dynamic_cast<engine::Clip*>(ownElement("mcIcon"))) {
        icon->gotoAndPlay(1);
    }
}

}  // namespace lumivara
