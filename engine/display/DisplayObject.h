#pragma once
// The base of everything in the display tree: a named node with a transform, opacity,
// visibility and bounds, which can receive events that bubble to its parent.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Geometry.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

class Clip;
class Container;
class Stage;

/// A counter bumped by every change that alters the picture, so a window redraws only when it
/// moved on. One counter for the whole process: everything runs on one thread.
std::uint64_t displayGeneration();
void markDisplayChanged();

class DisplayObject : public EventDispatcher {
  public:
    DisplayObject() = default;
    ~DisplayObject() override;

    /// What kind of object this is, as the automation's `tree` names it: clip, button, text,
    /// bitmap, shape or stage.
    virtual const char* kind() const = 0;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The library class this object was made from, or its kind for objects made in code.
    const std::string& className() const { return className_.empty() ? kindName() : className_; }
    void setClassName(std::string c) { className_ = std::move(c); }

    Container* parent() const { return parent_; }
    /// The stage this object is on, or null when it is not on one.
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    std::shared_ptr<DisplayObject> self() {
        return std::static_pointer_cast<DisplayObject>(shared_from_this());
    }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setAlpha(double v);
    void setVisible(bool v);

    /// Whether pointer input can land on this object.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    /// Bounds of the content in the object's own coordinates (before its own transform).
    virtual Rect localBounds() const = 0;
    /// Bounds in the parent's coordinates.
    Rect bounds() const { return localTransform().apply(localBounds()); }
    /// Bounds in stage coordinates.
    Rect stageBounds() const { return stageTransform().apply(localBounds()); }
    /// Where a finger finds it, in stage units: its bounds, unless its kind has a face of its own
    /// (a button's label may hang past the face it sits on).
    virtual Rect stageHitBounds() const { return stageBounds(); }
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }
    /// Sets the scale so that the object is this wide / high in its parent.
    void setWidth(double w);
    void setHeight(double h);

    Transform localTransform() const { return {scaleX_, scaleY_, x_, y_}; }
    /// From this object's coordinates to the stage's.
    Transform stageTransform() const;
    Point localToGlobal(Point p) const { return stageTransform().apply(p); }
    Point globalToLocal(Point p) const { return stageTransform().inverse().apply(p); }
    /// Opacity multiplied down from the root.
    double stageAlpha() const;
    /// Visible here and in every ancestor.
    bool visibleOnStage() const;

    /// The topmost object under a stage point that takes pointer input, or null. Leaves test their
    /// own bounds; containers ask their children, topmost first.
    virtual DisplayObject* hitTest(Point stagePoint);

    /// The element whose bounds cut what this object draws and where it takes input (a
    /// rectangle, or a clip used as a mask), or null. While it masks something the mask itself
    /// is neither drawn nor hit. Held weakly: a mask that is destroyed stops cutting. Null (or an
    /// object not owned by a shared_ptr) removes the mask.
    DisplayObject* mask() const { return mask_.lock().get(); }
    void setMask(DisplayObject* mask);
    /// This object is some other object's mask.
    bool isMask() const { return maskedCount_ > 0; }
    /// The mask's stage bounds, when there is a mask.
    bool maskStageBounds(Rect& out) const;
    /// Whether a stage point lies inside the mask (always, without one).
    bool insideMask(Point stagePoint) const;

    /// Cheap down-casts for the paths that visit the whole tree every frame.
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }
    virtual Clip* asClip() { return nullptr; }
    virtual const Stage* asStage() const { return nullptr; }

    /// Whether this object can be the target of pointer events. Shapes and bitmaps cannot: a
    /// press on them lands on their parent.
    virtual bool interactive() const { return true; }

    /// Fields a class exposes to the automation's `get` by name; false if it has no such field.
    virtual bool automationField(const std::string& field, std::string& value) const;

    EventDispatcher* bubbleParent() const override;

  protected:
    const std::string& kindName() const;

  private:
    friend class Container;
    friend class Clip;
    std::string name_;
    std::string className_;
    Container* parent_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    std::weak_ptr<DisplayObject> mask_;
    int maskedCount_ = 0;
    // Which of its parent's authored placements made this object; -1 for objects added in code.
    int timelineSlot_ = -1;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
