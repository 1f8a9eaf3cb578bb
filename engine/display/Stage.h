#pragma once
// The top of the display tree: a fixed-size surface in layout units. Pointer events always end
// their bubbling here, so a listener on the stage hears every press anywhere.

#include "engine/display/Container.h"

namespace engine {

class Stage final : public Container {
  public:
    Stage(double width, double height) : width_(width), height_(height) {}
    const char* kind() const override { return "stage"; }
    const Stage* asStage() const override { return this; }
    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    Rect localBounds() const override { return {0, 0, width_, height_}; }

  private:
    double width_;
    double height_;
};

}  // namespace engine
