/*
 * Walks a display tree and turns it into canvas calls, with each object's mask, transform and
 * alpha held between a save and a restore. Control passes from drawOnStage, which sets up the
 * parent's stage state, to draw and on to drawContent, which comes back to draw for children and
 * button art. The smoothing choice travels in a member that is put back after use, and
 * premultiplied pictures are shared through a map keyed by the address of their pixels.
 */
#include "engine/render/DisplayRenderer.h"

#include "engine/display/Bitmap.h"
#include "engine/display/Button.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// Past this many kept pictures, each frame first drops those whose bitmap data has gone.
constexpr std::size_t kImageSweepThreshold = 32;

}  // namespace

DisplayRenderer::DisplayRenderer(std::shared_ptr<TextRenderer> text) : text_(std::move(text)) {}

std::unique_ptr<DisplayRenderer> DisplayRenderer::withStandardFonts(
    const std::string& contentFolder) {
    return std::make_unique<DisplayRenderer>(TextRenderer::withStandardFonts(contentFolder));
}

void DisplayRenderer::drawOnStage(Canvas& canvas, const DisplayObject& object,
                                  Smoothing smoothing) {
    if (!object.visibleOnStage()) {
        return;
    }
    if (images_.size() > kImageSweepThreshold) {
        forgetDeadImages();
    }
    smoothing_ = smoothing;
    canvas.save();
    // Only the parent's state is set here, since draw adds the object's own: a parent at alpha 0.5
    // holding an object at 0.5 gives 0.25.
    if (const DisplayObject* parent = object.parent()) {
        canvas.concat(parent->stageTransform());
        canvas.multiplyAlpha(parent->stageAlpha());
    }
    draw(canvas, object);
    canvas.restore();
    smoothing_ = Smoothing::AsAuthored;
}

void DisplayRenderer::draw(Canvas& canvas, const DisplayObject& object) {
    if (drawsNothing(object)) {
        return;
    }
    canvas.save();
    // The mask rectangle is in the parent's coordinates, so it must be clipped before the object's
    // own transform is added.
    if (Rect cut; maskInParent(object, cut)) {
        canvas.clipLocal(cut);
    }
    canvas.concat(object.localTransform());
    canvas.multiplyAlpha(object.alpha());
    if (canvas.alpha() > 0) {
        drawContent(canvas, object);
    }
    canvas.restore();
}

void DisplayRenderer::drawContent(Canvas& canvas, const DisplayObject& object) {
    if (const Container* container = object.asContainer()) {
        for (const DisplayObjectPtr& child : container->children()) {
            draw(canvas, *child);
        }
    } else if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
        drawShape(canvas, *shape);
    } else if (const auto* field = dynamic_cast<const TextField*>(&object)) {
        if (text_) {
            text_->drawField(canvas, *field);
        }
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        drawBitmap(canvas, *bitmap);
    } else if (const auto* button = dynamic_cast<const Button*>(&object)) {
        draw(canvas, button->currentState());
    }
}

void DisplayRenderer::drawLeaf(Canvas& canvas, const DisplayObject& leaf, Smoothing smoothing) {
    smoothing_ = smoothing;
    // Going through draw instead would apply the leaf's transform, alpha and mask a second time.
    drawContent(canvas, leaf);
    smoothing_ = Smoothing::AsAuthored;
}

const CanvasImage* DisplayRenderer::preparedImage(const std::shared_ptr<const BitmapData>& pixels) {
    if (!pixels || pixels->empty()) {
        return nullptr;
    }
    if (images_.size() > kImageSweepThreshold) {
        forgetDeadImages();
    }
    return &imageFor(pixels);
}

void DisplayRenderer::drawShape(Canvas& canvas, const Shape& shape) {
    canvas.drawCommands(shape.commands());
}

void DisplayRenderer::drawBitmap(Canvas& canvas, const Bitmap& bitmap) {
    if (!bitmap.data() || bitmap.data()->empty()) {
        return;  // not loaded yet, or failed to load: it keeps its place but shows nothing
    }
    const CanvasImage& image = imageFor(pixelsFor(bitmap, canvas.transform()));
    canvas.drawImage(image, bitmap.localBounds(),
                     smoothing_ == Smoothing::Always || bitmap.smoothing());
}

const CanvasImage& DisplayRenderer::imageFor(const std::shared_ptr<const BitmapData>& data) {
    // A new entry starts with an empty weak pointer, which locks to null and so differs from
    // `data`; the branch that remakes dead entries fills it too.
    KeptImage& kept = images_[data.get()];
    // A dead entry whose address a new picture now reuses is made again.
    if (kept.source.lock() != data) {
        kept.source = data;
        kept.image = CanvasImage(*data);
    }
    return kept.image;
}

void DisplayRenderer::forgetDeadImages() {
    // Erasing from an unordered_map leaves the other entries where they are, so pointers from
    // preparedImage hold while their pixels live.
    std::erase_if(images_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine
