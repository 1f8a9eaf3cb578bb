/*
 * Draws a display object over opaque white, either into a caller's canvas at a chosen scale or at
 * stage size for a bitmap or PNG. The snapshot functions build on one another and all end in
 * drawStagePicture(), so their pixels agree.
 */
#include "engine/render/StagePicture.h"

#include "engine/image/PngCodec.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void drawStagePicture(DisplayRenderer& renderer, const DisplayObject& object, Canvas& canvas,
                      double scaleX, double scaleY) {
    // The canvas may come with state from earlier drawing, so clip, alpha and transform are all
    // set before anything is painted.
    canvas.resetClip();
    canvas.setAlpha(1);
    canvas.setTransform({scaleX, scaleY, 0, 0});
    canvas.clear(0xffffffff);
    renderer.drawOnStage(canvas, object, DisplayRenderer::Smoothing::Always);
}

void drawStageSnapshot(DisplayRenderer& renderer, const DisplayObject& object, Canvas& canvas) {
    const int w = static_cast<int>(Runtime::kStageWidth),
              h = static_cast<int>(Runtime::kStageHeight);
    if (canvas.width() != w || canvas.height() != h) {
        canvas.resize(w, h);
    }
    drawStagePicture(renderer, object, canvas, 1, 1);
}

BitmapData stageSnapshot(DisplayRenderer& renderer, const DisplayObject& object) {
    Canvas canvas(0, 0);
    drawStageSnapshot(renderer, object, canvas);
    return canvas.toBitmapData();
}

bool saveStageSnapshot(DisplayRenderer& renderer, const DisplayObject& object,
                       const std::string& path, std::string& error) {
    return savePng(path, stageSnapshot(renderer, object), &error);
}

}  // namespace engine
