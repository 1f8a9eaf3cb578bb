/*
 * Registers the match game's classes under the names the library uses for them, each together with
 * the elements, labels and frames it needs.
 */
#include "app/timeline/game/GameClasses.h"

#include "app/timeline/game/mcBox_117.h"
#include "app/timeline/game/mcFun_118.h"
#include "app/timeline/game/mcGameContainer_108.h"
#include "app/timeline/game/mcMatchGame_109.h"

namespace lumivara {

void registerGameClasses(engine::ClassRegistry& registry) {
    registry.add<mcGameContainer_108>("mcGameContainer_108", mcGameContainer_108::needs());
    registry.add<mcMatchGame_109>("mcMatchGame_109", mcMatchGame_109::needs());
    registry.add<mcBox_117>("mcBox_117", mcBox_117::needs());
    registry.add<mcFun_118>("mcFun_118", mcFun_118::needs());
}

}  // namespace lumivara
