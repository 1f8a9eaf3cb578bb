#pragma once
// The logo of a more-apps item: an image loader `pic` that shows the row's logo in a 120 x 120
// box, smoothed. A logo that cannot be loaded leaves the box empty and says nothing: the item
// still shows its title.

#include <memory>

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace engine {
class ImageLoader;
}

namespace lumivara {

class mcIcon_527 : public engine::Clip {
  public:
    static constexpr double kIconSize = 120;

    mcIcon_527();

    /// The loader; the art may place one named `pic`, else the clip makes it.
    engine::ImageLoader& pic() { return *pic_; }

    void loadComplete(engine::Event& e);
    void ioComplete(engine::Event& e);

    static engine::ClassNeeds needs();

  private:
    std::shared_ptr<engine::ImageLoader> pic_;
};

}  // namespace lumivara
