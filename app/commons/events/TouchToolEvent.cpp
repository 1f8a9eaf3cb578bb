/*
 * Copies and prints the swipe tool's events; clone builds a fresh event from the constructor's
 * arguments alone, so a propagation stopped on the source is not carried over to the copy.
 */
#include "app/commons/events/TouchToolEvent.h"

#include "engine/core/NumberFormat.h"

namespace lumivara {

std::unique_ptr<TouchToolEvent> TouchToolEvent::clone() const {
    return std::make_unique<TouchToolEvent>(type(), params, bubbles(), cancelable());
}

std::string TouchToolEvent::toString() const {
    return "[TouchToolEvent params={x=" + engine::formatNumber(params.x) +
           " y=" + engine::formatNumber(params.y) + " z=" + std::to_string(params.z) + "} type=\"" +
           type() + "\" bubbles=" + (bubbles() ? "true" : "false") +
           " cancelable=" + (cancelable() ? "true" : "false") + "]";
}

}  // namespace lumivara
