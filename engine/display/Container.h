#pragma once
// A display object with ordered children: the first child is drawn first (bottom-most).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class Container : public DisplayObject {
  public:
    Container() = default;
    /// Children that outlive their container (someone still holds them) are left parentless,
    /// never pointing at a container that is gone.
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const char* kind() const override { return "clip"; }
    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* childAt(int index) const;
    /// The first child with this instance name, or null.
    DisplayObject* childByName(std::string_view name) const;
    template <typename T>
    T* childAs(std::string_view name) const {
        return dynamic_cast<T*>(childByName(name));
    }
    /// Follows instance names joined by '.'; a segment "#N" names the N-th child (from 0).
    /// Returns null if any step is missing.
    DisplayObject* findPath(std::string_view path) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    int childIndex(const DisplayObject* child) const;
    bool contains(const DisplayObject* object) const;

    /// Adds on top (or moves to the top if already a child here); takes the child from any
    /// previous parent. Returns the child.
    DisplayObject* addChild(DisplayObjectPtr child);
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    /// Removes a child; false if it is not a child of this container.
    bool removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeAllChildren();

    /// When false the container takes pointer input as a whole: a hit on any child lands on it.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect localBounds() const override;
    DisplayObject* hitTest(Point stagePoint) override;

  protected:
    /// Called after a child has been detached from this container.
    virtual void childRemoved(DisplayObject&) {}
    void insertChild(DisplayObjectPtr child, std::size_t index);

  private:
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

}  // namespace engine
