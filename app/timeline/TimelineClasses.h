#pragma once

#include "engine/library/ClassRegistry.h"

namespace lumivara {

/// Registers every timeline class of the app under the name of the symbol it drives.
void registerTimelineClasses(engine::ClassRegistry& registry);

}  // namespace lumivara
