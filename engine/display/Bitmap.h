#pragma once
// A picture in the display tree. Its pixels may come later (images load from files); until then,
// or when loading fails, it is empty but keeps its authored size for layout.

#include <memory>
#include <string>

#include "engine/display/BitmapData.h"
#include "engine/display/DisplayObject.h"

namespace engine {

class Bitmap : public DisplayObject {
  public:
    const char* kind() const override { return "bitmap"; }
    bool interactive() const override { return false; }

    const std::shared_ptr<const BitmapData>& data() const { return data_; }
    void setData(std::shared_ptr<const BitmapData> data);

    /// The content path the pixels came from, if any.
    const std::string& source() const { return source_; }
    void setSource(std::string s) { source_ = std::move(s); }

    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; }

    /// The size the picture is drawn at in local units; 0 means the pixel size.
    void setDrawSize(double w, double h);
    Rect localBounds() const override;

  private:
    std::shared_ptr<const BitmapData> data_;
    std::string source_;
    bool smoothing_ = true;
    double drawWidth_ = 0;
    double drawHeight_ = 0;
};

}  // namespace engine
