/*
 * Rewinds a second clip during an item tap and lets the tap continue.
 */
#include "app/timeline/lesson/m222_464.h"

namespace lumivara {

bool m222_464::afterItemPlayed(const std::string&) {
    if (engine::Clip* second = pageClip("mcSound2")) {
        second->gotoAndStop(1);
    }
    return true;
}

}  // namespace lumivara
