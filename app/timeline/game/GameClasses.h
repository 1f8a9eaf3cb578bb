#pragma once
// The match game's timeline classes: the page's container, the game, the card and its flip clip.

#include "engine/library/ClassRegistry.h"

namespace lumivara {

void registerGameClasses(engine::ClassRegistry& registry);

}  // namespace lumivara
