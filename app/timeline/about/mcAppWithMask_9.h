#pragma once
// The more-apps strip's band: a window 750 x 158 (the mask mcMask) onto its content mcApps,
// which the user drags sideways with a kinetic scroller. Shown only on Google Play builds;
// hidden, it still loads its list and takes no input.

#include <memory>

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace engine {
class KineticScroller;
}

namespace lumivara {

class mcAppWithMask_9 : public engine::Clip {
  public:
    mcAppWithMask_9();
    ~mcAppWithMask_9() override;

    double MASK_WIDTH = 0;
    double MASK_HEIGHT = 0;
    bool _mouseOver = false;
    std::unique_ptr<engine::KineticScroller> _scroller1;
    engine::DisplayObject* _content1 = nullptr;

    void setScroller1();
    void onTouch1Down(engine::Event& e);
    void onTouch1Move(engine::Event& e);
    void onTouch1Up(engine::Event& e);

    bool automationField(const std::string& field, std::string& value) const override;
    static engine::ClassNeeds needs();

  private:
    void frame1();
};

}  // namespace lumivara
