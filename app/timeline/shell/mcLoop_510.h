#pragma once
// The loop switch: frame 1 shows looping on, frame 2 looping off. Each frame's script stops the
// switch and sets the flag, so playing on from either frame toggles both picture and flag.

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcLoop_510 : public engine::Clip {
  public:
    mcLoop_510();
    static engine::ClassNeeds needs();
};

}  // namespace lumivara
