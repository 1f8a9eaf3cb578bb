/*
 * Creates the focus ring on first use, re-adds it whenever it is not the last child, and leaves
 * placement and visibility to the ring itself.
 */
#include "engine/display/Stage.h"

#include "engine/display/FocusRing.h"

namespace engine {

DisplayObject* Stage::focusRing() const {
    DisplayObject* target = ring_ ? ring_->target() : nullptr;
    return target != nullptr && target->stage() == this && target->visibleOnStage() ? target
                                                                                    : nullptr;
}

void Stage::setFocusRing(DisplayObject* object) {
    if (!ring_) {
        if (object == nullptr) {
            return;
        }
        ring_ = std::make_shared<FocusRing>();
    }
    if (ring_->parent() != this || childIndex(ring_.get()) != numChildren() - 1) {
        addChild(ring_);
    }
    ring_->setTarget(object);
}

void Stage::followFocusRing() {
    // A hidden ring with a living target continues, since follow() may show it again; a visible
    // one without a target continues so that follow() hides it.
    if (!ring_ || (!ring_->visible() && ring_->target() == nullptr)) {
        return;
    }
    if (childIndex(ring_.get()) != numChildren() - 1) {
        addChild(ring_);
    }
    ring_->follow();
}

}  // namespace engine
