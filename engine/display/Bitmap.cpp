/*
 * Stores pixels and draw size, marking the display changed even for equal values.
 */
#include "engine/display/Bitmap.h"

namespace engine {

void Bitmap::setData(std::shared_ptr<const BitmapData> data) {
    data_ = std::move(data);
    markDisplayChanged();
}

void Bitmap::setDrawSize(double w, double h) {
    drawWidth_ = w;
    drawHeight_ = h;
    markDisplayChanged();
}

Rect Bitmap::localBounds() const {
    const double pw = data_ ? data_->width : 0, ph = data_ ? data_->height : 0;
    // Each axis falls back alone: 50 by 0 over 20x10 pixels gives 50 by 10.
    return {0, 0, drawWidth_ > 0 ? drawWidth_ : pw, drawHeight_ > 0 ? drawHeight_ : ph};
}

}  // namespace engine
