#pragma once
// The swipe tool's own pointer events: where the pointer is, in the root's coordinates, and the
// number of the press it belongs to.

#include <memory>
#include <string>

#include "engine/events/Event.h"

namespace lumivara {

struct TouchParams {
    double x = 0;
    double y = 0;
    /// The number of the press, counted by the tool from 1.
    int z = 0;
};

class TouchToolEvent : public engine::Event {
  public:
    static inline const std::string TOUCH_DOWN = "touchToolDown";
    static inline const std::string TOUCH_MOVE = "touchToolMove";
    static inline const std::string TOUCH_UP = "touchToolUp";

    TouchToolEvent(const std::string& type, TouchParams params, bool bubbles = false,
                   bool cancelable = false)
        : Event(type, bubbles, cancelable), params(params) {}

    TouchParams params;

    /// A new event with the same type, params, bubbling and cancelling.
    std::unique_ptr<TouchToolEvent> clone() const;
    /// [TouchToolEvent params={x=.. y=.. z=..} type="..." bubbles=false cancelable=false]
    std::string toString() const;
};

}  // namespace lumivara
