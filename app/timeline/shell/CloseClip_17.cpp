/*
 * The frame 1 script subscribes the clip to clicks on itself; the handler writes its log line
 * before it asks the native layer to exit.
 */
#include "app/timeline/shell/CloseClip_17.h"

#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"
#include "engine/runtime/Runtime.h"

namespace lumivara {

CloseClip_17::CloseClip_17() {
    addFrameScript(1,
                   [this] { on(engine::PointerEvent::CLICK, this, &CloseClip_17::closeHandler); });
}

void CloseClip_17::closeHandler(engine::Event&) {
    engine::logLine("exit requested");
    engine::Runtime::current().native().requestExit();
}

}  // namespace lumivara
