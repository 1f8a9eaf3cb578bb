#include "app/timeline/TimelineClasses.h"

namespace lumivara {

void registerTimelineClasses(engine::ClassRegistry&) {
    // The shell, book, game and credits classes register here as they are written.
}

}  // namespace lumivara
