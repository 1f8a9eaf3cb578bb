#pragma once
// What the app asks of the device around it: keep the screen awake, end at once, and initialise
// the native services layer. The runtime keeps the requests; the platform driver (window loop or
// headless host) acts on them, so the app never touches the platform itself.

#include <functional>

namespace engine {

class NativeApp {
  public:
    /// Keep-awake: the screen neither dims nor locks while set.
    void setKeepAwake(bool on) {
        keepAwake_ = on;
        if (onKeepAwake_) {
            onKeepAwake_(on);
        }
    }
    bool keepAwake() const { return keepAwake_; }

    /// Ends the app at once, with no confirmation. The driver stops after the current event.
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    /// Whether the native services layer exists on this platform; desktop and headless have none.
    bool supportsExtensions() const { return false; }

    /// The platform driver's hook for keep-awake changes.
    void setKeepAwakeHandler(std::function<void(bool)> handler) {
        onKeepAwake_ = std::move(handler);
    }

  private:
    bool keepAwake_ = false;
    bool exitRequested_ = false;
    std::function<void(bool)> onKeepAwake_;
};

}  // namespace engine
