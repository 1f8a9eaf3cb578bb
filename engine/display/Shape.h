#pragma once
// A vector shape as a model: a list of filled and stroked primitives in local coordinates.
// Drawing is the renderer's job.

#include <cstdint>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

/// 0xRRGGBBAA.
using Rgba = std::uint32_t;

struct GradientStop {
    double offset = 0;  // 0..1 along the gradient
    Rgba color = 0xffffffff;
};

struct Paint {
    enum class Kind { None, Solid, LinearGradient };
    Kind kind = Kind::None;
    Rgba color = 0;
    std::vector<GradientStop> stops;
    double angleDegrees = 90;  // 90: top to bottom

    static Paint none() { return {}; }
    static Paint solid(Rgba c) { return {Kind::Solid, c, {}, 90}; }
    static Paint linear(std::vector<GradientStop> stops, double angle) {
        return {Kind::LinearGradient, 0, std::move(stops), angle};
    }
};

struct ShapeCommand {
    enum class Kind { Rect, RoundRect, Ellipse };
    Kind kind = Kind::Rect;
    Rect rect;
    double cornerRadius = 0;
    Paint fill;
    Rgba strokeColor = 0;
    double strokeWidth = 0;  // 0: no stroke
};

class Shape : public DisplayObject {
  public:
    const char* kind() const override { return "shape"; }
    bool interactive() const override { return false; }

    const std::vector<ShapeCommand>& commands() const { return commands_; }
    void add(ShapeCommand command);
    void clear();

    Rect localBounds() const override;

  private:
    std::vector<ShapeCommand> commands_;
};

}  // namespace engine
