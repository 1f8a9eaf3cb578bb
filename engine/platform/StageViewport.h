#pragma once
// Where the stage sits in a window: scaled to fit the window's drawable area whole, centred, with
// bars on the two sides that are left over. Window systems report pointer positions in window
// coordinates, which on a high-density screen are fewer than the drawable's pixels, and touches
// as fractions of the window; both are mapped here to stage units.

#include "engine/display/Geometry.h"

namespace engine {

struct StageViewport {
    // The stage's picture in drawable pixels: its top-left corner and whole-pixel size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Drawable pixels per stage unit, per axis (whole-pixel sizes make them differ a little).
    double scaleX = 1;
    double scaleY = 1;
    // Drawable pixels per window coordinate.
    double pixelsPerPointX = 1;
    double pixelsPerPointY = 1;
    // The drawable's size.
    int outputWidth = 0;
    int outputHeight = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    /// A pointer position in window coordinates, in stage units (outside the stage over a bar).
    Point windowToStage(Point window) const;
    /// A touch given as fractions (0..1) of the window's width and height, in stage units.
    Point touchToStage(double fractionX, double fractionY) const;
    /// A stage point in window coordinates.
    Point stageToWindow(Point stage) const;
};

/// Fits a stage of `stageWidth` x `stageHeight` units into a window whose coordinates span
/// `windowWidth` x `windowHeight` and whose drawable has `outputWidth` x `outputHeight` pixels.
StageViewport fitStage(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                       double stageWidth, double stageHeight);

}  // namespace engine
