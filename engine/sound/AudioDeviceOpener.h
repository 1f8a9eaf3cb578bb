#pragma once
// Opens the audio device on a thread of its own. Probing a driver and opening a device can take
// a good part of a second (a sound server to ask, a hotplug thread to wind down when there is no
// device), and none of that may hold up the app's thread: its frames and taps go on meanwhile.
//
// The opener only opens; whoever owns it takes the answer on the app's thread once answered()
// says it is there. A device that opened starts pulling from its mixer on SDL's audio thread at
// once, so it must be taken (or the opener destroyed, which closes it) before the mixer goes.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sound/AudioOutput.h"

namespace engine {

class AudioDeviceOpener {
  public:
    /// Opens a device, or returns null with the reason in `whyNot`. Runs on the opener's thread.
    using Open = std::function<std::unique_ptr<AudioOutput>(std::string& whyNot)>;

    /// Starts `open` on a new thread (where there are none, runs it before returning).
    explicit AudioDeviceOpener(Open open);
    /// Waits for an open still under way, then closes a device nobody took.
    ~AudioDeviceOpener();
    AudioDeviceOpener(const AudioDeviceOpener&) = delete;
    AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;

    /// True once the open has returned, either way.
    bool answered() const { return answered_.load(std::memory_order_acquire); }
    /// Once answered: the device, or null with the reason in `whyNot`. Only the first call
    /// receives the device.
    std::unique_ptr<AudioOutput> take(std::string& whyNot);

  private:
    std::mutex mutex_;
    std::unique_ptr<AudioOutput> device_;
    std::string whyNot_;
    std::atomic<bool> answered_{false};
    std::thread thread_;
};

}  // namespace engine
