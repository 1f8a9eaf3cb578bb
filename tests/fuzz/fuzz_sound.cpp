// A recording as the app and the content build read it: WAVE in any sample format the reader
// takes, or Ogg Vorbis, from teachers' recorders and editors as much as from the build.

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/sound/SoundDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::DebugLog::instance().setQuiet(true);
        return true;
    }();
    (void)quiet;
    const engine::SoundBufferPtr buffer = engine::decodeSoundBytes(data, size, "fuzz");
    // What a decoded buffer claims must be there to read: the mixer trusts it.
    if (buffer && !buffer->empty()) {
        volatile std::int16_t last = buffer->data()[buffer->frames() * buffer->channels() - 1];
        (void)last;
    }
    return 0;
}
