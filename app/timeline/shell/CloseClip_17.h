#pragma once
// The exit control: a click anywhere on it ends the app at once. Nothing needs saving first,
// since bookmarks are written the moment they change.

#include "engine/display/Clip.h"
#include "engine/events/Event.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class CloseClip_17 : public engine::Clip {
  public:
    CloseClip_17();
    void closeHandler(engine::Event& e);
    static engine::ClassNeeds needs() { return {}; }
};

}  // namespace lumivara
