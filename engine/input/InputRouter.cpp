#include "engine/input/InputRouter.h"

#include <algorithm>

#include "engine/display/Button.h"

namespace engine {

namespace {
/// Whether a press landing on `hit` reaches `target` as it bubbles.
bool reaches(const DisplayObject* hit, const DisplayObject& target) {
    for (; hit != nullptr; hit = hit->parent()) {
        if (hit == &target) {
            return true;
        }
    }
    return false;
}
}  // namespace

DisplayObject* InputRouter::targetAt(Point p) const {
    DisplayObject* hit = stage_.hitTest(p);
    // Shapes, bitmaps and static text cannot be targets: the press lands on their parent.
    while (hit != nullptr && !hit->interactive()) {
        hit = hit->parent();
    }
    return hit != nullptr ? hit : &stage_;
}

void InputRouter::dispatch(DisplayObject* target, const char* type, Point p, bool fromTouch) {
    PointerEvent event(type, p, fromTouch);
    target->dispatchEvent(event);
}

void InputRouter::pointerDown(Point p, bool fromTouch, std::int64_t pointerId) {
    if (down_) {
        return;  // a second finger
    }
    down_ = true;
    activePointer_ = pointerId;
    // Back to pointing: the keyboard's ring would only mark a place the learner has left.
    stage_.setFocusRing(nullptr);
    DisplayObject* target = targetAt(p);
    pressed_ = target->weak_from_this();
    if (auto* button = dynamic_cast<Button*>(target)) {
        button->setPressed(true);
    }
    if (auto* field = dynamic_cast<TextField*>(target);
        field && field->type() == TextFieldType::Input) {
        setFocus(field);
    }
    dispatch(target, PointerEvent::DOWN, p, fromTouch);
}

void InputRouter::pointerMove(Point p, bool fromTouch, std::int64_t pointerId) {
    if (down_ && pointerId != activePointer_) {
        return;
    }
    dispatch(targetAt(p), PointerEvent::MOVE, p, fromTouch);
}

void InputRouter::pointerUp(Point p, bool fromTouch, std::int64_t pointerId) {
    if (!down_ || pointerId != activePointer_) {
        return;
    }
    down_ = false;
    std::shared_ptr<EventDispatcher> pressed = pressed_.lock();
    pressed_.reset();
    if (auto* button = dynamic_cast<Button*>(pressed.get())) {
        button->setPressed(false);
    }
    DisplayObject* target = targetAt(p);
    std::shared_ptr<EventDispatcher> keep = target->weak_from_this().lock();
    dispatch(target, PointerEvent::UP, p, fromTouch);
    // The tap and click go to the element pressed, if the release is over it still. The up
    // handler may have removed it from the stage; then there is nothing left to tap.
    if (pressed.get() == target && target->onStage()) {
        dispatch(target, PointerEvent::TAP, p, fromTouch);
        if (target->onStage()) {
            dispatch(target, PointerEvent::CLICK, p, fromTouch);
        }
    }
}

void InputRouter::setFocus(TextField* field) {
    focus_ = field != nullptr ? field->weak_from_this() : std::weak_ptr<EventDispatcher>{};
}

void InputRouter::keyDown(std::uint32_t charCode, TextField* field) {
    std::shared_ptr<EventDispatcher> keep;
    if (field == nullptr) {
        keep = focus_.lock();
        field = static_cast<TextField*>(keep.get());
        if (field != nullptr && !field->visibleOnStage()) {
            return;  // a closed dialog's field keeps what it held
        }
    }
    if (field == nullptr) {
        return;
    }
    KeyEvent event(charCode);
    if (field->dispatchEvent(event) && field->type() == TextFieldType::Input) {
        field->typeCharacter(charCode);
    }
}

void InputRouter::keyPress(const KeyPress& press) {
    std::shared_ptr<EventDispatcher> keep = focus_.lock();
    auto* field = static_cast<TextField*>(keep.get());
    if (field != nullptr && (field->type() != TextFieldType::Input || !field->visibleOnStage())) {
        field = nullptr;
    }
    KeyPressEvent event(press);
    EventDispatcher& target = field != nullptr ? static_cast<EventDispatcher&>(*field) : stage_;
    if (!target.dispatchEvent(event) || field == nullptr) {
        return;
    }
    if (press.key == "Enter") {
        keyDown(13, field);
    } else if (press.key == "Backspace") {
        keyDown(8, field);
    }
}

bool InputRouter::pressPoint(const DisplayObject& target, Point& out) const {
    const Rect area = target.stageHitBounds();
    const double left = std::max(area.x, 0.0);
    const double top = std::max(area.y, 0.0);
    const double right = std::min(area.right(), stage_.stageWidth());
    const double bottom = std::min(area.bottom(), stage_.stageHeight());
    if (!target.visibleOnStage() || right <= left || bottom <= top) {
        return false;
    }
    out = {(left + right) / 2, (top + bottom) / 2};
    return reaches(targetAt(out), target);
}

bool InputRouter::pressAndRelease(DisplayObject& target) {
    Point p;
    if (down_ || !pressPoint(target, p)) {
        return false;
    }
    // The ring stays where it is: the press is the keyboard's own.
    DisplayObject* ring = stage_.focusRing();
    std::shared_ptr<EventDispatcher> keepRing =
        ring != nullptr ? ring->weak_from_this().lock() : nullptr;
    pointerDown(p, false);
    pointerUp(p, false);
    stage_.setFocusRing(ring != nullptr && ring->onStage() ? ring : nullptr);
    return true;
}

}  // namespace engine
