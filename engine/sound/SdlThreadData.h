#pragma once
// SDL keeps data per thread (the text SDL_GetError returns among it) and frees it by itself only
// on threads it created. A thread of ours that calls SDL calls this once; the data then goes
// when that thread ends instead of staying behind as a leak.

namespace engine {

void releaseSdlThreadDataAtExit();

}  // namespace engine
