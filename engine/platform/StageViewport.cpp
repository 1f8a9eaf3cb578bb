/*
 * Fits the stage into the drawable and converts points with the result. The picture is rounded to
 * whole pixels first and the scales are derived from the rounded size, so the stage's corners
 * convert exactly to the picture's edges.
 */
#include "engine/platform/StageViewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

StageViewport fitStage(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                       double stageWidth, double stageHeight) {
    StageViewport v;
    v.outputWidth = std::max(0, outputWidth);
    v.outputHeight = std::max(0, outputHeight);
    v.pixelsPerPointX = windowWidth > 0 ? double(v.outputWidth) / windowWidth : 1;
    v.pixelsPerPointY = windowHeight > 0 ? double(v.outputHeight) / windowHeight : 1;
    // The picture stays 0 x 0 here with scales of 1, so windowToStage() and touchToStage() do not
    // divide by zero.
    if (v.outputWidth == 0 || v.outputHeight == 0 || stageWidth <= 0 || stageHeight <= 0) {
        return v;
    }
    // The smaller ratio fits both axes: a 300 x 400 stage in 1000 x 1000 pixels gets 2.5, so 750 x
    // 1000 with x at 125.
    const double scale = std::min(v.outputWidth / stageWidth, v.outputHeight / stageHeight);
    // At least one pixel, which keeps the scales above zero for a very narrow stage.
    v.width = std::clamp(static_cast<int>(std::lround(stageWidth * scale)), 1, v.outputWidth);
    v.height = std::clamp(static_cast<int>(std::lround(stageHeight * scale)), 1, v.outputHeight);
    v.x = (v.outputWidth - v.width) / 2;
    v.y = (v.outputHeight - v.height) / 2;
    v.scaleX = v.width / stageWidth;
    v.scaleY = v.height / stageHeight;
    return v;
}

Point StageViewport::windowToStage(Point w) const {
    return {(w.x * pixelsPerPointX - x) / scaleX, (w.y * pixelsPerPointY - y) / scaleY};
}

Point StageViewport::touchToStage(double fx, double fy) const {
    return {(fx * outputWidth - x) / scaleX, (fy * outputHeight - y) / scaleY};
}

Point StageViewport::stageToWindow(Point s) const {
    return {(s.x * scaleX + x) / pixelsPerPointX, (s.y * scaleY + y) / pixelsPerPointY};
}

}  // namespace engine
