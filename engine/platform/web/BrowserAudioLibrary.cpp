#include "engine/platform/QuietAudioLibrary.h"

namespace engine {

// The browser's audio prints nothing of its own.
void quietAudioLibraryMessages() {}

}  // namespace engine
