/*
 * Makes sure a loader exists from construction on, so pic() can be dereferenced before frame 1 has
 * run and attached the load listeners.
 */
#include "app/timeline/about/mcIcon_527.h"

#include "engine/ui/ImageLoader.h"

namespace lumivara {

mcIcon_527::mcIcon_527() {
    // A child named pic that is not an ImageLoader casts to null, and a new loader is then added.
    pic_ = std::dynamic_pointer_cast<engine::ImageLoader>(
        childByName("pic") != nullptr ? childByName("pic")->self() : nullptr);
    if (!pic_) {
        pic_ = std::make_shared<engine::ImageLoader>();
        pic_->setName("pic");
        pic_->setBoxSize(kIconSize, kIconSize);
        addChild(pic_);
    }
    addFrameScript(1, [this] {
        stop();
        pic_->on(engine::ImageLoader::COMPLETE, this, &mcIcon_527::loadComplete);
        pic_->on(engine::ImageLoader::IO_ERROR, this, &mcIcon_527::ioComplete);
        pic_->on(engine::ImageLoader::SECURITY_ERROR, this, &mcIcon_527::ioComplete);
    });
}

void mcIcon_527::loadComplete(engine::Event&) {
    // The constructor sizes only a loader it made itself; this gives one placed by the art the
    // same box.
    pic_->setBoxSize(kIconSize, kIconSize);
    pic_->setSmoothing(true);
}

void mcIcon_527::ioComplete(engine::Event&) {}

engine::ClassNeeds mcIcon_527::needs() {
    return {};
}

}  // namespace lumivara
