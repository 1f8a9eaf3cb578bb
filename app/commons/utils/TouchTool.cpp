/*
 * Turns the stage's pointer events into TouchToolEvents dispatched on the tool itself, in its
 * local coordinates. A down raises the press counter, while moves and ups reuse it, so everything
 * up to the next down shares one number. The diagnostic dots are found again by that number.
 */
#include "app/commons/utils/TouchTool.h"

#include <algorithm>

#include "app/commons/models/Config.h"
#include "engine/display/Stage.h"

namespace lumivara {

TouchTool::TouchTool(engine::Container* parent) : l_parent(parent) {
    setName("touchTool");
}

void TouchTool::InitTouchMode() {
    engine::Stage* s = stage();
    if (s == nullptr) {
        return;
    }
    s->on(engine::PointerEvent::DOWN, this, &TouchTool::downHandler);
    s->on(engine::PointerEvent::MOVE, this, &TouchTool::moveHandler);
    s->on(engine::PointerEvent::UP, this, &TouchTool::upHandler);
}

TouchParams TouchTool::paramsAt(const engine::PointerEvent& e) const {
    const engine::Point local = globalToLocal(e.stagePoint());
    return TouchParams{local.x, local.y, touchCTR};
}

void TouchTool::downHandler(engine::PointerEvent& e) {
    // Comes before paramsAt, which copies the counter into the event; the first press is therefore
    // number 1.
    ++touchCTR;
    const TouchParams p = paramsAt(e);
    TouchToolEvent event(TouchToolEvent::TOUCH_DOWN, p);
    dispatchEvent(event);
    if (Config::SYSTEM_SHOW_BLOBS) {
        addBlob(p);
    }
}

void TouchTool::moveHandler(engine::PointerEvent& e) {
    const TouchParams p = paramsAt(e);
    TouchToolEvent event(TouchToolEvent::TOUCH_MOVE, p);
    dispatchEvent(event);
    if (Config::SYSTEM_SHOW_BLOBS) {
        // There is no dot when the setting was switched on in the middle of a press.
        if (Blob* blob = findBlob(p.z)) {
            blob->mc->setX(p.x);
            blob->mc->setY(p.y);
        }
    }
}

void TouchTool::upHandler(engine::PointerEvent& e) {
    const TouchParams p = paramsAt(e);
    TouchToolEvent event(TouchToolEvent::TOUCH_UP, p);
    dispatchEvent(event);
    if (Config::SYSTEM_SHOW_BLOBS) {
        auto it =
            std::find_if(aBlobs.begin(), aBlobs.end(), [&](const Blob& b) { return b.id == p.z; });
        if (it != aBlobs.end()) {
            if (l_parent != nullptr) {
                l_parent->removeChild(it->mc.get());
            }
            // Erased last, because erasing invalidates the iterator that removeChild still needs.
            aBlobs.erase(it);
        }
    }
}

void TouchTool::addBlob(const TouchParams& p) {
    if (l_parent == nullptr) {
        return;
    }
    auto dot = std::make_shared<engine::Shape>();
    engine::ShapeCommand circle;
    circle.kind = engine::ShapeCommand::Kind::Ellipse;
    circle.rect = {-kBlobRadius, -kBlobRadius, 2 * kBlobRadius, 2 * kBlobRadius};
    // Press 1 takes entry 1, green; press 7 wraps round to entry 0, red.
    const std::uint32_t rgb = aColours[static_cast<std::size_t>(p.z % 7)];
    // Moves the colour up a byte and adds full opacity: 0x00FF00 becomes 0x00FF00FF. The dot's own
    // alpha then makes it half transparent.
    circle.fill = engine::Paint::solid((rgb << 8) | 0xffu);
    dot->add(circle);
    dot->setAlpha(0.5);
    dot->setX(p.x);
    dot->setY(p.y);
    l_parent->addChild(dot);
    aBlobs.push_back({p.z, dot});
}

// The pointer leads into aBlobs and holds only until a dot is added or erased.
TouchTool::Blob* TouchTool::findBlob(int id) {
    for (Blob& b : aBlobs) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

}  // namespace lumivara
