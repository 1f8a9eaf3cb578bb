#pragma once
// Typed events. An event travels from its target up the parent chain when it bubbles; any
// listener can end that journey with stopPropagation.

#include <string>

namespace engine {

class EventDispatcher;

class Event {
  public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    /// The object the event was dispatched on.
    EventDispatcher* target() const { return target_; }
    /// The object whose listeners are being called now.
    EventDispatcher* currentTarget() const { return currentTarget_; }

    /// Ends bubbling after the listeners of the current object have run.
    void stopPropagation() { propagationStopped_ = true; }
    /// Ends bubbling at once: no further listener is called, not even on the current object.
    void stopImmediatePropagation() {
        propagationStopped_ = true;
        immediateStopped_ = true;
    }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

    /// Cancels the default action of a cancelable event; ignored otherwise.
    void preventDefault() {
        if (cancelable_) {
            defaultPrevented_ = true;
        }
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

  private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace engine
