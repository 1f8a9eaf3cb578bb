/*
 * Implements what display objects share: position, scale, visibility, alpha and masking. Setters
 * write only real changes and then bump one global counter, so two equal displayGeneration()
 * readings mean that no marked change came between. Stage-wide values are not cached; they are
 * worked out by walking parent_ up towards the root at each call.
 */
#include "engine/display/DisplayObject.h"

#include <unordered_map>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"

namespace engine {

namespace {
std::uint64_t g_generation = 1;
}

std::uint64_t displayGeneration() {
    return g_generation;
}
void markDisplayChanged() {
    ++g_generation;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return const_cast<Stage*>(node->asStage());
}

#define LUMIVARA_SETTER(fn, member)    \
    void DisplayObject::fn(double v) { \
        if (member != v) {             \
            member = v;                \
            markDisplayChanged();      \
        }                              \
    }
LUMIVARA_SETTER(setX, x_)
LUMIVARA_SETTER(setY, y_)
LUMIVARA_SETTER(setScaleX, scaleX_)
LUMIVARA_SETTER(setScaleY, scaleY_)
#undef LUMIVARA_SETTER

void DisplayObject::setAlpha(double v) {
    // Clamped before comparing, so repeating setAlpha(1.5) stores 1 once and marks nothing
    // further.
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (alpha_ != v) {
        alpha_ = v;
        markDisplayChanged();
    }
}

void DisplayObject::setVisible(bool v) {
    if (visible_ != v) {
        visible_ = v;
        markDisplayChanged();
    }
}

void DisplayObject::setWidth(double w) {
    // Local bounds leave out this object's own scale, so calls do not compound: a local width of
    // 200 and w = 50 give a scale of 0.25. An empty object keeps its scale, which avoids dividing
    // by zero.
    const double base = localBounds().width;
    if (base > 0) {
        setScaleX(w / base);
    }
}

void DisplayObject::setHeight(double h) {
    const double base = localBounds().height;
    if (base > 0) {
        setScaleY(h / base);
    }
}

Transform DisplayObject::stageTransform() const {
    Transform t = localTransform();
    for (const DisplayObject* p = parent_; p != nullptr; p = p->parent_) {
        // The order matters: the object's own transform first, then each ancestor's, outwards.
        t = p->localTransform().after(t);
    }
    return t;
}

double DisplayObject::stageAlpha() const {
    double a = alpha_;
    for (const DisplayObject* p = parent_; p != nullptr; p = p->parent_) {
        a *= p->alpha_;
    }
    return a;
}

bool DisplayObject::visibleOnStage() const {
    for (const DisplayObject* p = this; p != nullptr; p = p->parent_) {
        if (!p->visible_) {
            return false;
        }
    }
    return true;
}

DisplayObject::~DisplayObject() {
    // If the mask died first, the lock fails and there is no count left to correct.
    if (auto m = mask_.lock()) {
        --m->maskedCount_;
    }
}

void DisplayObject::setMask(DisplayObject* mask) {
    std::shared_ptr<DisplayObject> next;
    if (mask != nullptr && mask != this) {
        // An object not owned by a shared_ptr locks to null, so passing one clears the mask
        // instead of setting it.
        next = std::dynamic_pointer_cast<DisplayObject>(mask->weak_from_this().lock());
    }
    auto previous = mask_.lock();
    if (previous == next) {
        return;
    }
    if (previous) {
        --previous->maskedCount_;
    }
    mask_ = next;
    if (next) {
        ++next->maskedCount_;
    }
    markDisplayChanged();
}

bool DisplayObject::maskStageBounds(Rect& out) const {
    auto m = mask_.lock();
    if (!m) {
        return false;
    }
    out = m->stageBounds();
    return true;
}

bool DisplayObject::insideMask(Point stagePoint) const {
    Rect cut;
    // The cut is the mask's stage rectangle, not its shape; an expired mask cuts nothing.
    return !maskStageBounds(cut) || cut.contains(stagePoint);
}

DisplayObject* DisplayObject::hitTest(Point stagePoint) {
    if (!visible_ || !mouseEnabled_ || isMask() || !insideMask(stagePoint)) {
        return nullptr;
    }
    return stageBounds().contains(stagePoint) ? this : nullptr;
}

bool DisplayObject::automationField(const std::string&, std::string&) const {
    return false;
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

const std::string& DisplayObject::kindName() const {
    static std::unordered_map<std::string, std::string> names;
    // kind() gives a C string but the caller gets a std::string reference, so one copy per kind is
    // kept in a static map; references into an unordered_map survive rehashing.
    auto [it, inserted] = names.try_emplace(kind(), kind());
    return it->second;
}

}  // namespace engine
