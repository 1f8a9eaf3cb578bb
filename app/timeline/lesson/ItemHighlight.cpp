#include "app/timeline/lesson/ItemHighlight.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Button.h"

namespace lumivara::lesson {

namespace {
// A ring a little larger than the tile, so that it shows around an opaque button.
constexpr double kOutset = 8;
constexpr double kCornerRadius = 22;
constexpr double kRingWidth = 5;
constexpr engine::Rgba kGlow = 0xf6d27acc;  // warm gold, a little see-through
constexpr engine::Rgba kRing = 0xc8931eff;  // deeper gold edge

bool sameRect(const engine::Rect& a, const engine::Rect& b) {
    constexpr double kTolerance = 0.01;
    return std::abs(a.x - b.x) < kTolerance && std::abs(a.y - b.y) < kTolerance &&
           std::abs(a.width - b.width) < kTolerance && std::abs(a.height - b.height) < kTolerance;
}

/// The box a learner sees as the item: the largest shape of its art (a button's tile, a
/// picture's card), since its text may reach beyond the tile; the whole element without one.
struct Tile {
    engine::Rect onStage;
    engine::ShapeCommand::Kind kind = engine::ShapeCommand::Kind::RoundRect;
    double cornerRadius = kCornerRadius - kOutset;
};

Tile tileOf(engine::DisplayObject& item) {
    const engine::Container* art = nullptr;
    if (auto* button = dynamic_cast<engine::Button*>(&item)) {
        art = &button->upState();
    } else {
        art = item.asContainer();
    }
    engine::Rect tile;
    const engine::ShapeCommand* look = nullptr;
    double largest = 0;
    if (art != nullptr) {
        for (const auto& child : art->children()) {
            const auto* shape = dynamic_cast<const engine::Shape*>(child.get());
            if (shape == nullptr || shape->commands().empty()) {
                continue;
            }
            const engine::Rect b = child->bounds();
            if (b.width * b.height > largest) {
                largest = b.width * b.height;
                tile = b;  // in the item's own units: a button's art is not in the tree
                look = &shape->commands().front();
            }
        }
    }
    if (look == nullptr) {
        return Tile{item.stageBounds()};
    }
    const engine::Point a = item.localToGlobal({tile.x, tile.y});
    const engine::Point b = item.localToGlobal({tile.right(), tile.bottom()});
    Tile found{{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}};
    // The ring takes the tile's outline: round for a round board, the tile's corners otherwise.
    if (look->kind == engine::ShapeCommand::Kind::Ellipse) {
        found.kind = look->kind;
    } else if (look->kind == engine::ShapeCommand::Kind::RoundRect) {
        found.cornerRadius = look->cornerRadius;
    } else {
        found.cornerRadius = 0;
    }
    return found;
}

/// The child of `host` that holds `object` (maybe `object` itself), or null.
engine::DisplayObject* childHolding(const engine::Container& host, engine::DisplayObject* object) {
    while (object != nullptr && object->parent() != &host) {
        object = object->parent();
    }
    return object;
}
}  // namespace

ItemHighlight::ItemHighlight(engine::Container& host, WatchedClip watched, TargetOf targetOf)
    : host_(host), watched_(std::move(watched)), targetOf_(std::move(targetOf)) {}

const engine::DisplayObject* ItemHighlight::target() const {
    auto locked = target_.lock();
    return shape_ && shape_->visible() ? dynamic_cast<const engine::DisplayObject*>(locked.get())
                                       : nullptr;
}

std::string ItemHighlight::targetName() const {
    const engine::DisplayObject* t = target();
    return t != nullptr ? t->name() : "none";
}

engine::DisplayObject* ItemHighlight::findTarget() const {
    engine::Clip* clip = watched_ ? watched_() : nullptr;
    if (clip == nullptr || !clip->isPlaying()) {
        return nullptr;
    }
    engine::DisplayObject* target = targetOf_ ? targetOf_(clip->currentLabel()) : nullptr;
    if (target == nullptr || !target->visibleOnStage() || childHolding(host_, target) == nullptr) {
        return nullptr;
    }
    return target;
}

void ItemHighlight::update() {
    engine::DisplayObject* target = findTarget();
    if (target == nullptr) {
        hide();
        return;
    }
    drawAround(*target);
}

void ItemHighlight::hide() {
    if (shape_ && shape_->visible()) {
        shape_->setVisible(false);
    }
    target_.reset();
}

void ItemHighlight::drawAround(engine::DisplayObject& target) {
    // The target's box in the host's units, so the ring scrolls and scales with the page.
    const Tile tile = tileOf(target);
    const engine::Rect& onStage = tile.onStage;
    const engine::Point a = host_.globalToLocal({onStage.x, onStage.y});
    const engine::Point b = host_.globalToLocal({onStage.right(), onStage.bottom()});
    const engine::Rect box{std::min(a.x, b.x) - kOutset, std::min(a.y, b.y) - kOutset,
                           std::abs(b.x - a.x) + 2 * kOutset, std::abs(b.y - a.y) + 2 * kOutset};
    if (!shape_) {
        shape_ = std::make_shared<engine::Shape>();
        shape_->setName("mcHighlight");
    }
    if (shape_->commands().empty() || !sameRect(box, drawn_) ||
        shape_->commands().front().kind != tile.kind) {
        shape_->clear();
        engine::ShapeCommand ring;
        ring.kind = tile.kind;
        ring.rect = box;
        ring.cornerRadius = tile.cornerRadius + kOutset;
        ring.fill = engine::Paint::solid(kGlow);
        ring.strokeColor = kRing;
        ring.strokeWidth = kRingWidth;
        shape_->add(ring);
        drawn_ = box;
    }
    // Just below the part of the page that holds the target, so the target is drawn over it.
    engine::DisplayObject* holder = childHolding(host_, &target);
    const int holderIndex = host_.childIndex(holder);
    const int shapeIndex = shape_->parent() == &host_ ? host_.childIndex(shape_.get()) : -1;
    if (shapeIndex < 0 || shapeIndex != holderIndex - 1) {
        host_.addChildAt(
            shape_, shapeIndex >= 0 && shapeIndex < holderIndex ? holderIndex - 1 : holderIndex);
    }
    if (!shape_->visible()) {
        shape_->setVisible(true);
    }
    target_ = target.weak_from_this();
}

}  // namespace lumivara::lesson
