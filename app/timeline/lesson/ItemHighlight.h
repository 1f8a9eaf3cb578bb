#pragma once
// While an item speaks, its button wears a warm gold ring. The highlight only watches: once a
// frame it asks which clip speaks for the page and which element stands for the segment that
// clip is in, and draws a shape under that element; it never changes what the sound clips or
// the controllers do. It goes off when the clip stops and dies with its page.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "engine/display/Shape.h"

namespace lumivara::lesson {

class ItemHighlight {
  public:
    /// The clip to watch now (null: nothing speaks).
    using WatchedClip = std::function<engine::Clip*()>;
    /// The element that stands for the segment labelled `label`, or null.
    using TargetOf = std::function<engine::DisplayObject*(const std::string& label)>;

    /// Draws into `host` (the controller), below the child of `host` that holds the target.
    ItemHighlight(engine::Container& host, WatchedClip watched, TargetOf targetOf);
    ItemHighlight(const ItemHighlight&) = delete;
    ItemHighlight& operator=(const ItemHighlight&) = delete;

    /// Looks at the watched clip once and moves, shows or hides the highlight to match.
    void update();

    /// The element highlighted now, or null.
    const engine::DisplayObject* target() const;
    /// Its instance name, "none" when nothing is highlighted.
    std::string targetName() const;

  private:
    engine::DisplayObject* findTarget() const;
    void hide();
    void drawAround(engine::DisplayObject& target);

    engine::Container& host_;
    WatchedClip watched_;
    TargetOf targetOf_;
    std::shared_ptr<engine::Shape> shape_;
    std::weak_ptr<engine::EventDispatcher> target_;
    engine::Rect drawn_;
};

}  // namespace lumivara::lesson
