#include "engine/platform/QuietAudioLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// ALSA's handler type: snd_lib_error_handler_t, from alsa/error.h.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAudioLibraryMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        // SDL loads the library itself when it starts its ALSA driver; the loader hands both
        // of us the same copy, so the handler set here is the one it reports through. Kept
        // open for the process's life, so that the setting cannot be unloaded with it.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa == nullptr) {
            return;
        }
        if (auto set =
                reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
            set(&dropAlsaMessage);
        }
    });
}

}  // namespace engine
