/*
 * Holds the one shared context, built on the first call.
 */
#include "app/AppServices.h"

#include "engine/sound/SoundSystem.h"

namespace lumivara {

AppServices& AppServices::current() {
    static AppServices services;
    return services;
}

}  // namespace lumivara
