/*
 * Tells callers unconditionally that work may go to background threads.
 */
#include "engine/platform/BackgroundThreads.h"

namespace engine {

bool backgroundThreadsAvailable() {
    return true;
}

}  // namespace engine
