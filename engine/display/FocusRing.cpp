#include "engine/display/FocusRing.h"

#include <algorithm>

#include "engine/display/Stage.h"

namespace engine {

namespace {
// Stage units. The band stands clear of the element so that it never hides the element's own
// edge, and is wide enough to see at a tenth of the stage's size.
constexpr double kGap = 6;
constexpr double kBand = 8;
constexpr double kEdge = 3;
constexpr double kCornerRadius = 22;
constexpr Rgba kBandColor = 0x0a4fd6ff;  // a strong blue, far from the gold of a speaking item
constexpr Rgba kEdgeColor = 0xffffffff;

Rect grown(const Rect& r, double by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

FocusRing::FocusRing() {
    setName("focusRing");
    setMouseEnabled(false);
    setVisible(false);
}

DisplayObject* FocusRing::target() const {
    return static_cast<DisplayObject*>(target_.lock().get());
}

void FocusRing::setTarget(DisplayObject* target) {
    target_ = target != nullptr ? target->weak_from_this() : std::weak_ptr<EventDispatcher>{};
    follow();
}

namespace {
/// Whether a press at the middle of the element's part on the stage would reach it: a ring
/// around an element under a dialog would stand over the dialog, marking nothing there.
bool reachable(DisplayObject& element, Stage& stage) {
    const Rect area = element.stageHitBounds();
    const double left = std::max(area.x, 0.0);
    const double top = std::max(area.y, 0.0);
    const double right = std::min(area.right(), stage.stageWidth());
    const double bottom = std::min(area.bottom(), stage.stageHeight());
    if (right <= left || bottom <= top) {
        return false;
    }
    for (DisplayObject* hit = stage.hitTest({(left + right) / 2, (top + bottom) / 2});
         hit != nullptr; hit = hit->parent()) {
        if (hit == &element) {
            return true;
        }
    }
    return false;
}
}  // namespace

void FocusRing::follow() {
    DisplayObject* t = target();
    Stage* onStage = stage();
    const bool shows = t != nullptr && t != this && onStage != nullptr && t->stage() == onStage &&
                       t->visibleOnStage() && reachable(*t, *onStage);
    if (!shows) {
        if (visible()) {
            setVisible(false);
        }
        return;
    }
    const Rect around = t->stageHitBounds();
    if (commands().empty() || !sameRect(around, drawnAround_)) {
        // The ring lies on the stage untransformed, so stage units are its own. Strokes are
        // centred on their rectangle: the white one, wider, shows as an edge either side.
        const Rect band = grown(around, kGap + kEdge + kBand / 2);
        const double radius = kCornerRadius + kGap;
        clear();
        add({ShapeCommand::Kind::RoundRect, band, radius, Paint::none(), kEdgeColor,
             kBand + 2 * kEdge});
        add({ShapeCommand::Kind::RoundRect, band, radius, Paint::none(), kBandColor, kBand});
        drawnAround_ = around;
    }
    if (!visible()) {
        setVisible(true);
    }
}

}  // namespace engine
