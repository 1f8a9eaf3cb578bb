/*
 * Tells callers unconditionally that no background threads can be used.
 */
#include "engine/platform/BackgroundThreads.h"

namespace engine {

bool backgroundThreadsAvailable() {
    return false;
}

}  // namespace engine
