#pragma once
// The twice-as-fine pictures the content build makes beside each one (art/NAME@2x.png beside
// art/NAME.png), for a picture drawn where one of its pixels would cover more than one device
// pixel: a window on a high-density screen, or one larger than the stage. They are read through
// the picture decoder the program installed (ImageLoader::decoder()) the first time one is
// needed and kept; one that is missing or cannot be read is remembered as missing, and the
// picture is drawn from its own pixels. Headless snapshots draw at one pixel per unit and never
// read them.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/display/Bitmap.h"
#include "engine/display/Geometry.h"

namespace engine {

class DenseArt {
  public:
    /// "art/NAME@2x.png" for "art/NAME.png"; empty for a source that is not a PNG file or
    /// already names dense art.
    static std::string densePath(const std::string& source);

    /// The pixels to draw `bitmap` with under `toDevice`: its dense art where its own pixels
    /// would be magnified and the content has it, else its own pixels.
    std::shared_ptr<const BitmapData> pixelsFor(const Bitmap& bitmap, const Transform& toDevice);

  private:
    std::unordered_map<std::string, std::shared_ptr<const BitmapData>> kept_;
};

}  // namespace engine
