#include "engine/platform/UserDataFolder.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::string userDataFolder() {
    // The one place the app's per-user folder is named: the store and shares live under it.
    char* pref = SDL_GetPrefPath("Lumivara", "lumivara");
    if (pref == nullptr) {
        logLine(std::string("no per-user data folder: ") + SDL_GetError());
        return {};
    }
    std::string folder = pref;
    SDL_free(pref);
    return folder;
}

}  // namespace engine
