#include "engine/platform/UserDataFolder.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::string userDataFolder() {
    // The same names the store falls back on, so both agree on one folder.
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
