#pragma once
// Keeps the system audio library's own diagnostics off the terminal. On Linux, ALSA prints a
// run of "ALSA lib ..." lines to stderr whenever a device is probed that is not there; the app
// reports a missing device itself, in one line, so those lines are dropped.

namespace engine {

/// Installs a handler that drops the audio library's messages. Safe to call more than once and
/// from any thread; a no-op where the library is absent.
void quietAudioLibraryMessages();

}  // namespace engine
