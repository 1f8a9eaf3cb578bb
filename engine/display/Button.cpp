/*
 * Keeps two art containers outside the tree and answers hits as a single object; the target is
 * measured on the resting art, even while the pressed art shows.
 */
#include "engine/display/Button.h"

#include "engine/display/TextField.h"

namespace engine {

namespace {
class StateArt final : public Container {};
}  // namespace

Button::Button() : up_(std::make_shared<StateArt>()), down_(std::make_shared<StateArt>()) {}

const Container& Button::currentState() const {
    return pressed_ && down_->numChildren() > 0 ? *down_ : *up_;
}

Rect Button::faceBounds() const {
    Rect face;
    // Only direct children are sorted out: text nested in a container still counts through that
    // container.
    for (const auto& child : up_->children()) {
        if (dynamic_cast<const TextField*>(child.get()) == nullptr) {
            face = face.united(child->bounds());
        }
    }
    return face.empty() ? up_->localBounds() : face;
}

void Button::setPressed(bool pressed) {
    if (pressed_ != pressed) {
        pressed_ = pressed;
        markDisplayChanged();
    }
}

DisplayObject* Button::hitTest(Point stagePoint) {
    if (!visible() || !mouseEnabled() || isMask() || !insideMask(stagePoint)) {
        return nullptr;
    }
    // enabled() plays no part, so a disabled button still takes the hit.
    return stageHitBounds().contains(stagePoint) ? this : nullptr;
}

}  // namespace engine
