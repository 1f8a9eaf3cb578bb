#pragma once
// The help clip: a button that asks for the credits screen. The request bubbles up to the
// root, which decides whether a screen opens.

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcHelp_505 : public engine::Clip {
  public:
    mcHelp_505();

    void helpHandler(engine::Event& e);

    static engine::ClassNeeds needs();
};

}  // namespace lumivara
