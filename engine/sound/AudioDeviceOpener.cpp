#include "engine/sound/AudioDeviceOpener.h"

namespace engine {

AudioDeviceOpener::AudioDeviceOpener(Open open)
    : thread_([this, open = std::move(open)] {
          std::string whyNot;
          std::unique_ptr<AudioOutput> device = open(whyNot);
          {
              std::lock_guard<std::mutex> lock(mutex_);
              device_ = std::move(device);
              whyNot_ = std::move(whyNot);
          }
          answered_.store(true, std::memory_order_release);
      }) {}

AudioDeviceOpener::~AudioDeviceOpener() {
    thread_.join();
}

std::unique_ptr<AudioOutput> AudioDeviceOpener::take(std::string& whyNot) {
    std::lock_guard<std::mutex> lock(mutex_);
    whyNot = whyNot_;
    return std::move(device_);
}

}  // namespace engine
