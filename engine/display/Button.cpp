#include "engine/display/Button.h"

namespace engine {

namespace {
class StateArt final : public Container {};
}  // namespace

Button::Button() : up_(std::make_shared<StateArt>()), down_(std::make_shared<StateArt>()) {}

const Container& Button::currentState() const {
    return pressed_ && down_->numChildren() > 0 ? *down_ : *up_;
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
    return stageBounds().contains(stagePoint) ? this : nullptr;
}

}  // namespace engine
