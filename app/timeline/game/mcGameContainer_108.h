#pragma once
// The game page's container: it holds the match game `mcMatchGame` and silences whatever
// plays each time the book shows it.

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcGameContainer_108 : public engine::Clip {
  public:
    mcGameContainer_108();
    static engine::ClassNeeds needs();
};

}  // namespace lumivara
