#pragma once
// The start button. It wires its own inner button the moment it shows, so a tap works before
// the root's delayed set-up; the root may hear the same tap and finds the main screen showing.

#include "engine/display/Clip.h"
#include "engine/events/Event.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcPlayss_15 : public engine::Clip {
  public:
    mcPlayss_15();
    void playTapHandler(engine::Event& e);
    static engine::ClassNeeds needs();

  private:
    void frame1();
};

}  // namespace lumivara
