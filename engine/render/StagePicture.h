#pragma once
// The picture of the stage, made the same way for the headless snapshot and for the window: the
// canvas is cleared to opaque white, then the tree is drawn in stage units scaled to the canvas,
// every bitmap smoothed. At scale 1 the window shows exactly the snapshot's pixels.

#include <string>

#include "engine/display/BitmapData.h"
#include "engine/display/DisplayObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/DisplayRenderer.h"

namespace engine {

/// Draws `object` (normally the stage) into the whole canvas; stage units are multiplied by
/// scaleX / scaleY to give canvas pixels.
void drawStagePicture(DisplayRenderer& renderer, const DisplayObject& object, Canvas& canvas,
                      double scaleX, double scaleY);

/// The object drawn into a canvas of the stage's size (750 x 1334) at scale 1.
void drawStageSnapshot(DisplayRenderer& renderer, const DisplayObject& object, Canvas& canvas);
BitmapData stageSnapshot(DisplayRenderer& renderer, const DisplayObject& object);

/// Writes the snapshot as a PNG file; false with a reason when it cannot.
bool saveStageSnapshot(DisplayRenderer& renderer, const DisplayObject& object,
                       const std::string& path, std::string& error);

}  // namespace engine
