/*
 * Keeps an ordered child list in step with each child's parent_ link. Adding goes through
 * insertChild and removing through removeChildAt, so re-parenting, change marking and the
 * childRemoved hook each happen in one place. Lookups by index, name or path return null on a
 * miss, and hitTest searches the same list from the top down.
 */
#include "engine/display/Container.h"

#include <algorithm>
#include <charconv>

namespace engine {

Container::~Container() {
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

DisplayObject* Container::childAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

DisplayObject* Container::childByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name() == name) {
            return c.get();
        }
    }
    return nullptr;
}

// "panel.#2.label" takes the child named panel, its child at index 2, then that one's child named
// label. An empty segment, or a step through something that is not a container, gives null.
DisplayObject* Container::findPath(std::string_view path) const {
    const Container* node = this;
    DisplayObject* found = nullptr;
    while (true) {
        const std::size_t dot = path.find('.');
        const std::string_view segment = path.substr(0, dot);
        if (node == nullptr || segment.empty()) {
            return nullptr;
        }
        if (segment[0] == '#') {
            int index = -1;
            auto [end, ec] =
                std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
            // The whole segment must be a number: "#" and "#2x" fail here, while "#-1" parses and
            // is refused by childAt.
            if (ec != std::errc{} || end != segment.data() + segment.size()) {
                return nullptr;
            }
            found = node->childAt(index);
        } else {
            found = node->childByName(segment);
        }
        if (found == nullptr || dot == std::string_view::npos) {
            return found;
        }
        path.remove_prefix(dot + 1);
        node = found->asContainer();
    }
}

int Container::childIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Container::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o != nullptr; o = o->parent()) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

void Container::insertChild(DisplayObjectPtr child, std::size_t index) {
    if (!child || child.get() == this) {
        return;
    }
    if (Container* old = child->parent_) {
        old->removeChild(child.get());
    }
    // Clamped after the removal above, since taking the child out of this same container shrinks
    // the list: with A, B, C, addChild(A) asks for 3, gets 2 and leaves B, C, A.
    index = std::min(index, children_.size());
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    markDisplayChanged();
}

DisplayObject* Container::addChild(DisplayObjectPtr child) {
    DisplayObject* raw = child.get();
    insertChild(std::move(child), children_.size());
    return raw;
}

DisplayObject* Container::addChildAt(DisplayObjectPtr child, int index) {
    DisplayObject* raw = child.get();
    insertChild(std::move(child), static_cast<std::size_t>(std::max(0, index)));
    return raw;
}

bool Container::removeChild(DisplayObject* child) {
    const int index = childIndex(child);
    if (index < 0) {
        return false;
    }
    removeChildAt(index);
    return true;
}

DisplayObjectPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    // This copy keeps the child alive once the list lets go of it, through the hook and back to
    // the caller.
    DisplayObjectPtr child = children_[static_cast<std::size_t>(index)];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    markDisplayChanged();
    childRemoved(*child);
    // Reset only after childRemoved, because Clip's override reads the slot to tell which
    // placement lost its child.
    child->timelineSlot_ = -1;
    return child;
}

void Container::removeAllChildren() {
    while (!children_.empty()) {
        removeChildAt(numChildren() - 1);
    }
}

Rect Container::localBounds() const {
    Rect r;
    for (const auto& c : children_) {
        r = r.united(c->bounds());
    }
    return r;
}

DisplayObject* Container::hitTest(Point stagePoint) {
    if (!visible() || isMask() || !insideMask(stagePoint)) {
        return nullptr;
    }
    // The container has no area of its own: a point that misses the children misses it too.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject* hit = (*it)->hitTest(stagePoint);
        if (hit != nullptr) {
            if (mouseChildren_) {
                return hit;
            }
            return mouseEnabled() ? this : nullptr;
        }
    }
    return nullptr;
}

}  // namespace engine
