/*
 * Keeps an ordered list of drawing commands, marks the display changed on each edit, and computes
 * bounds on demand.
 */
#include "engine/display/Shape.h"

namespace engine {

void Shape::add(ShapeCommand command) {
    commands_.push_back(std::move(command));
    markDisplayChanged();
}

void Shape::clear() {
    commands_.clear();
    markDisplayChanged();
}

Rect Shape::localBounds() const {
    Rect r;
    for (const auto& c : commands_) {
        // Strokes straddle the edge: width 8 adds 4 on every side.
        const double half = c.strokeWidth / 2;
        r = r.united({c.rect.x - half, c.rect.y - half, c.rect.width + c.strokeWidth,
                      c.rect.height + c.strokeWidth});
    }
    return r;
}

}  // namespace engine
