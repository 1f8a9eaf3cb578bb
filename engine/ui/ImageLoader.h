#pragma once
// A component that loads a picture from a content path and shows it inside a box. The source is
// a path relative to the content folder, such as "self_advert/logo/app.png".
//
// Setting the source starts a load. The result arrives later, on the runtime's queue (a
// zero-delay call), never inside the call that started it, so listeners added right after
// setSource() or load() still hear it: a "complete" event when the picture is shown, an
// "ioError" event when it could not be read or decoded, or a "securityError" event when its path
// was refused because it leaves the content folder (after either failure the loader shows
// nothing and a line goes to the debug log). None of them bubbles. Starting another load drops
// the result of the previous one, and a loader destroyed before its result arrives is never
// called.
//
// Decoding is not the loader's job: the program installs a decoder once (setDecoder; see
// ContentImageDecoder.h for the one that reads PNG files from the content folder), which turns a
// content path into pixels. The loader only reports what the decoder says. Without a decoder
// every load fails with a log line.
//
// Layout: with a box set (both sides above 0) the picture is fitted inside it, centred, keeping
// its aspect ratio, or stretched to fill the box when the ratio is not kept. Without a box it is
// shown at its pixel size. The loader's bounds are the box when set, else the picture's.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Container.h"
#include "engine/files/FileStatus.h"

namespace engine {

class ImageLoader : public Container {
  public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    /// What a decoder gives back: pixels, or no pixels with a status and a reason.
    struct Decoded {
        std::shared_ptr<const BitmapData> pixels;
        FileStatus status = FileStatus::Ok;
        std::string error;
    };
    /// Turns a content path into pixels. Null or empty pixels count as a failure; without a
    /// status of its own that failure is an I/O error.
    using Decoder = std::function<Decoded(const std::string& path)>;

    /// Installs the decoder every loader uses from now on (an empty one removes it).
    static void setDecoder(Decoder decoder);
    static const Decoder& decoder();

    ImageLoader();
    ~ImageLoader() override;

    /// The content path of the picture; setting a non-empty one starts loading it, setting an
    /// empty one clears the picture and cancels a load in progress.
    const std::string& source() const { return source_; }
    void setSource(std::string path);
    /// Loads the source (again). An empty source fails with an "ioError".
    void load();
    /// Drops a load in progress, if any, and keeps what is shown.
    void cancel();

    /// A load has been started and its result has not arrived yet.
    bool loading() const { return pending_ != nullptr; }
    /// The last load succeeded and its picture is shown.
    bool loaded() const { return picture_->data() != nullptr; }
    /// Why the last load failed; empty after a success.
    const std::string& lastError() const { return lastError_; }
    /// How the last finished load ended (Ok before any load has finished).
    FileStatus lastStatus() const { return lastStatus_; }
    /// The pixels shown, or null.
    const std::shared_ptr<const BitmapData>& bitmapData() const { return picture_->data(); }
    /// The picture element inside the loader.
    const Bitmap& picture() const { return *picture_; }

    /// The component's width and height: the box the picture is drawn in, in the loader's own
    /// units; 0 x 0 shows the picture at its pixel size. (DisplayObject::setWidth scales the
    /// whole loader instead.)
    void setBoxSize(double width, double height);
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }

    /// Whether the picture is drawn with smoothing when scaled. Off by default.
    bool smoothing() const { return picture_->smoothing(); }
    void setSmoothing(bool on);

    /// Whether the picture keeps its aspect ratio inside the box. On by default.
    bool maintainAspectRatio() const { return keepAspect_; }
    void setMaintainAspectRatio(bool keep);

    Rect localBounds() const override;
    bool automationField(const std::string& field, std::string& value) const override;

  private:
    void finish(const std::shared_ptr<int>& ticket);
    void layout();
    void dispatchSimple(const char* type);

    std::shared_ptr<Bitmap> picture_;
    std::string source_;
    std::string lastError_;
    FileStatus lastStatus_ = FileStatus::Ok;
    double boxWidth_ = 0;
    double boxHeight_ = 0;
    bool keepAspect_ = true;
    // Each load holds a ticket; its completion runs only if that ticket is still the current one
    // (and is dropped by the queue once the ticket is gone).
    std::shared_ptr<int> pending_;
};

}  // namespace engine
