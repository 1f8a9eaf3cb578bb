#include "engine/net/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlUrlOpener::openChecked(const std::string& url, const std::string& window) {
    (void)window;  // the system handler decides where the address shows
    if (SDL_OpenURL(url.c_str()) != 0) {
        logLine("url: could not open '" + urlForLog(url) + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
