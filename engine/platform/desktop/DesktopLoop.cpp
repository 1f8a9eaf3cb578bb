#include "engine/platform/PlatformLoop.h"

namespace engine {

// The desktop has no outside driver for the app: scripts run headless instead.
int runPlatformLoop(StageWindow& window, AutomationHost& /*app*/) {
    return runStageWindow(window);
}

}  // namespace engine
