/*
 * Loads a picture through the installed decoder and fits it in a box. load() stores a fresh ticket
 * in pending_ and queues finish(), which decodes, updates the picture and the last status, lays
 * out and then sends an event. Between the two, pending_ alone keeps the ticket alive, so a newer
 * load, cancel() or the loader's destruction voids the queued call. The decoder is shared by all
 * loaders and looked up when finish() runs, not when the load is requested.
 */
#include "engine/ui/ImageLoader.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
ImageLoader::Decoder& installedDecoder() {
    // Built on first use, so setDecoder() works even during the static initialization of another
    // file.
    static ImageLoader::Decoder decoder;
    return decoder;
}
}  // namespace

void ImageLoader::setDecoder(Decoder decoder) {
    installedDecoder() = std::move(decoder);
}

const ImageLoader::Decoder& ImageLoader::decoder() {
    return installedDecoder();
}

ImageLoader::ImageLoader() : picture_(std::make_shared<Bitmap>()) {
    setClassName("ImageLoader");
    picture_->setSmoothing(false);
    addChild(picture_);
}

ImageLoader::~ImageLoader() = default;

void ImageLoader::setSource(std::string path) {
    source_ = std::move(path);
    // An empty path clears the picture at once and sends no event, while a direct load() with an
    // empty source reports an error.
    if (source_.empty()) {
        cancel();
        picture_->setData(nullptr);
        picture_->setSource({});
        lastError_.clear();
        lastStatus_ = FileStatus::Ok;
        layout();
        return;
    }
    load();
}

void ImageLoader::load() {
    auto ticket = std::make_shared<int>(0);
    pending_ = ticket;
    // On this path the event is sent before load() returns, so listeners must already be attached.
    if (!Runtime::exists()) {
        // Nothing to queue on (a tool or a test without a runtime): finish now.
        finish(ticket);
        return;
    }
    // The queued call holds the ticket weakly; a strong copy would outlive cancel() and keep the
    // guard from expiring.
    std::weak_ptr<int> weak = ticket;
    Runtime::current().callLater(
        0,
        [this, weak] {
            if (auto t = weak.lock()) {
                finish(t);
            }
        },
        weak);
}

void ImageLoader::cancel() {
    pending_.reset();
}

void ImageLoader::finish(const std::shared_ptr<int>& ticket) {
    if (ticket != pending_) {
        return;  // a later load took over
    }
    // Cleared before any event is sent, so a listener that starts a new load keeps its own ticket.
    pending_.reset();
    // A listener may drop the last reference to this loader; stay alive until the end.
    std::shared_ptr<EventDispatcher> keep = weak_from_this().lock();

    Decoded result;
    if (source_.empty()) {
        result.error = "no source address";
    } else if (!decoder()) {
        result.error = "no image decoder is installed";
    } else {
        // An exception becomes an ordinary I/O error, so a decoder that throws still leads to an
        // event.
        try {
            result = decoder()(source_);
        } catch (const std::exception& e) {
            result = {nullptr, FileStatus::IoError, e.what()};
        } catch (...) {
            result = {nullptr, FileStatus::IoError, "the decoder failed"};
        }
        const auto& p = result.pixels;
        // The buffer must hold four entries for each pixel, 24 for a 2 by 3 picture; a picture of
        // any other size is refused.
        if (p && (p->empty() || p->rgba.size() != static_cast<std::size_t>(p->width) *
                                                      static_cast<std::size_t>(p->height) * 4)) {
            result.pixels = nullptr;
            if (result.error.empty()) {
                result.error = "the picture has no pixels";
            }
        }
        if (!result.pixels && result.error.empty()) {
            result.error = "the picture could not be decoded";
        }
    }
    std::shared_ptr<const BitmapData> pixels = std::move(result.pixels);

    if (!pixels) {
        lastError_ = result.error;
        // Having no pixels is a failure even if the decoder reported Ok, so any status but a
        // security error becomes IoError.
        lastStatus_ = result.status == FileStatus::SecurityError ? FileStatus::SecurityError
                                                                 : FileStatus::IoError;
        picture_->setData(nullptr);
        picture_->setSource({});
        layout();
        logLine("ImageLoader: cannot load '" + source_ + "': " + lastError_);
        dispatchSimple(lastStatus_ == FileStatus::SecurityError ? SECURITY_ERROR : IO_ERROR);
        return;
    }
    lastStatus_ = FileStatus::Ok;
    lastError_.clear();
    picture_->setData(std::move(pixels));
    picture_->setSource(source_);
    layout();
    dispatchSimple(COMPLETE);
}

void ImageLoader::dispatchSimple(const char* type) {
    Event event(type, false, false);
    dispatchEvent(event);
}

void ImageLoader::setBoxSize(double width, double height) {
    boxWidth_ = std::max(0.0, width);
    boxHeight_ = std::max(0.0, height);
    layout();
}

void ImageLoader::setSmoothing(bool on) {
    picture_->setSmoothing(on);
    markDisplayChanged();
}

void ImageLoader::setMaintainAspectRatio(bool keep) {
    keepAspect_ = keep;
    layout();
}

void ImageLoader::layout() {
    const auto& data = picture_->data();
    const bool boxed = boxWidth_ > 0 && boxHeight_ > 0;
    if (!data || data->empty() || !boxed) {
        picture_->setDrawSize(0, 0);
        picture_->setX(0);
        picture_->setY(0);
        return;
    }
    double w = boxWidth_, h = boxHeight_;
    if (keepAspect_) {
        // The smaller ratio makes both sides fit: a 400 by 100 picture in a 200 by 100 box gets
        // min(0.5, 1), so it is drawn 200 by 50 and centred at y = 25.
        const double scale = std::min(boxWidth_ / data->width, boxHeight_ / data->height);
        w = data->width * scale;
        h = data->height * scale;
    }
    picture_->setDrawSize(w, h);
    picture_->setX((boxWidth_ - w) / 2);
    picture_->setY((boxHeight_ - h) / 2);
}

Rect ImageLoader::localBounds() const {
    // The whole box counts, even while it is empty or the picture leaves margins, so the bounds do
    // not change as pictures load.
    if (boxWidth_ > 0 && boxHeight_ > 0) {
        return {0, 0, boxWidth_, boxHeight_};
    }
    return Container::localBounds();
}

bool ImageLoader::automationField(const std::string& field, std::string& value) const {
    if (field == "source") {
        value = source_;
        return true;
    }
    if (field == "loaded") {
        value = loaded() ? "true" : "false";
        return true;
    }
    if (field == "smoothing") {
        value = smoothing() ? "true" : "false";
        return true;
    }
    return false;
}

}  // namespace engine
