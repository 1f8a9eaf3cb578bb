#include <emscripten.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformLoop.h"

namespace engine {

namespace {

struct BrowserApp {
    StageWindow* window = nullptr;
    AutomationHost* app = nullptr;
    std::uint64_t framesShown = 0;
    int automationLines = 0;
    bool ended = false;
};

// The page runs one program with one app in it.
BrowserApp browserApp;

void stepFrame(void* data) {
    auto& page = *static_cast<BrowserApp*>(data);
    if (!page.window->step()) {
        page.ended = true;
        emscripten_cancel_main_loop();
        logLine("window: the app ended");
        // A page cannot close its own tab unless a script opened it; the page is told, so that
        // it can say how to start again rather than leave the last picture standing.
        EM_ASM({
            if (Module.lumivaraAppEnded) {
                Module.lumivaraAppEnded();
            } else {
                window.close();
            }
        });
        return;
    }
    const std::uint64_t drawn = page.window->framesDrawn();
    if (drawn != page.framesShown) {
        page.framesShown = drawn;
        EM_ASM({
            if (Module.lumivaraFrameShown) {
                Module.lumivaraFrameShown();
            }
        });
    }
}

}  // namespace

int runPlatformLoop(StageWindow& window, AutomationHost& app) {
    browserApp.window = &window;
    browserApp.app = &app;
    // Called at the browser's frame rate; the window draws only when the picture changed. The
    // last argument keeps this call from returning, so that the window and the app made on the
    // caller's stack live as long as the page.
    emscripten_set_main_loop_arg(stepFrame, &browserApp, 0, 1);
    return 0;
}

}  // namespace engine

/// One line of the automation language run against the running app; what it printed, one fact
/// a line (an "error: ..." line for a bad command). The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lumivara_automation(const char* line) {
    static std::string printed;
    engine::BrowserApp& page = engine::browserApp;
    if (page.app == nullptr || page.ended) {
        printed = "error: the app is not running\n";
        return printed.c_str();
    }
    std::ostringstream out;
    engine::ScriptRunner runner(*page.app, out);
    runner.runLine(line != nullptr ? line : "", ++page.automationLines);
    printed = out.str();
    return printed.c_str();
}
