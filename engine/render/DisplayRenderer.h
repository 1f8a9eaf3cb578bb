#pragma once
// Draws a display tree into a canvas: shapes, bitmaps and text fields, each inside its parents'
// transforms and faded by their alpha multiplied down the tree; hidden objects and everything
// below them are skipped. Buttons draw the art of the state they are in.
//
// Bitmaps are premultiplied once per picture and kept while the picture lives; text fields go
// through the text renderer, which keeps each field's layout until it changes.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/display/DisplayObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasImage.h"
#include "engine/render/DenseArt.h"
#include "engine/render/TextRenderer.h"

namespace engine {

class Bitmap;
class Shape;
class TextField;

class DisplayRenderer {
  public:
    /// Whether bitmaps follow their own smoothing flag or are all drawn smoothed.
    enum class Smoothing { AsAuthored, Always };

    /// Without a text renderer, text fields are not drawn.
    explicit DisplayRenderer(std::shared_ptr<TextRenderer> text);

    /// A renderer whose text uses the standard font families, from the content's fonts folder
    /// first and then from the system's.
    static std::unique_ptr<DisplayRenderer> withStandardFonts(const std::string& contentFolder);

    /// Draws `object` where it appears on the stage, the canvas's transform mapping stage units
    /// to its pixels: inside its ancestors' transforms and alpha, and not at all when it or an
    /// ancestor is hidden.
    void drawOnStage(Canvas& canvas, const DisplayObject& object,
                     Smoothing smoothing = Smoothing::AsAuthored);
    /// Draws `object` and what it holds, its own transform applied inside the canvas's current
    /// one.
    void draw(Canvas& canvas, const DisplayObject& object);

    /// Draws one shape, text field or bitmap with the canvas's state as it stands (the leaf's
    /// whole transform, clip and opacity already set).
    void drawLeaf(Canvas& canvas, const DisplayObject& leaf, Smoothing smoothing);
    /// The pixels `bitmap` is drawn with under `toDevice`: its twice-as-fine art where its own
    /// pixels would be magnified and the content has it (DenseArt.h), else its own.
    std::shared_ptr<const BitmapData> pixelsFor(const Bitmap& bitmap, const Transform& toDevice) {
        return denseArt_.pixelsFor(bitmap, toDevice);
    }
    /// Those pixels as drawn (kept), or null when there are none yet.
    const CanvasImage* preparedImage(const std::shared_ptr<const BitmapData>& pixels);

    /// The text renderer fields are drawn with (null: none), to measure text with the same fonts.
    const std::shared_ptr<TextRenderer>& text() const { return text_; }
    /// How many bitmaps are kept premultiplied for drawing.
    std::size_t cachedImages() const { return images_.size(); }

  private:
    void drawContent(Canvas& canvas, const DisplayObject& object);
    void drawShape(Canvas& canvas, const Shape& shape);
    void drawBitmap(Canvas& canvas, const Bitmap& bitmap);
    const CanvasImage& imageFor(const std::shared_ptr<const BitmapData>& data);
    void forgetDeadImages();

    struct KeptImage {
        std::weak_ptr<const BitmapData> source;
        CanvasImage image;
    };

    std::shared_ptr<TextRenderer> text_;
    std::unordered_map<const BitmapData*, KeptImage> images_;
    Smoothing smoothing_ = Smoothing::AsAuthored;
    DenseArt denseArt_;
};

}  // namespace engine
