#include "engine/sound/SdlThreadData.h"

#include <SDL.h>

namespace engine {

namespace {

struct SdlThreadDataRelease {
    ~SdlThreadDataRelease() { SDL_TLSCleanup(); }
};

}  // namespace

void releaseSdlThreadDataAtExit() {
    // Constructed once per thread that asks; its destructor runs as that thread ends.
    static thread_local SdlThreadDataRelease release;
    (void)release;
}

}  // namespace engine
