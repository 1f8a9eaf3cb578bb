#pragma once
// How the platform runs the app once its window is open. The desktop steps the window in a loop
// of its own, sleeping between turns, until the user quits. The browser owns the loop: it steps
// the window once per animation frame, and the call never comes back, the page keeping the
// program alive; there the app is also open to the page's own scripts, one automation line at
// a time (the exported `lumivara_automation`).

#include "engine/automation/AutomationHost.h"
#include "engine/platform/StageWindow.h"

namespace engine {

/// Runs `window` showing `app`; returns the process exit status where the platform returns.
int runPlatformLoop(StageWindow& window, AutomationHost& app);

}  // namespace engine
