/*
 * Runs the supplied open function once, on a worker thread where threads exist, and keeps its
 * result under a mutex until take() hands it over.
 */
#include "engine/sound/AudioDeviceOpener.h"

#include "engine/platform/BackgroundThreads.h"

namespace engine {

AudioDeviceOpener::AudioDeviceOpener(Open open) {
    auto work = [this, open = std::move(open)] {
        std::string whyNot;
        // Runs before the lock is taken, so a slow open never blocks a caller of take().
        std::unique_ptr<AudioOutput> device = open(whyNot);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            device_ = std::move(device);
            whyNot_ = std::move(whyNot);
        }
        answered_.store(true, std::memory_order_release);
    };
    // Without threads (the browser) the device opens here; the browser's own audio start does
    // not block.
    if (backgroundThreadsAvailable()) {
        thread_ = std::thread(std::move(work));
    } else {
        work();
    }
}

AudioDeviceOpener::~AudioDeviceOpener() {
    // The work writes to this object's members, so it must end before they are destroyed.
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::unique_ptr<AudioOutput> AudioDeviceOpener::take(std::string& whyNot) {
    std::lock_guard<std::mutex> lock(mutex_);
    whyNot = whyNot_;
    return std::move(device_);
}

}  // namespace engine
