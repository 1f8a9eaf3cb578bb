#pragma once
// Holds listeners per event type and dispatches events, bubbling through parents.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace engine {

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    /// Adds a listener; a listener already present for this type is not added again.
    void addEventListener(const std::string& type, Listener listener);
    /// Removes exactly that listener; a listener removed during a dispatch is not called
    /// afterwards in that dispatch.
    void removeEventListener(const std::string& type, const Listener& listener);
    bool hasEventListener(const std::string& type) const;

    /// Shorthands for member-function listeners.
    template <typename T, typename EventT>
    void on(const std::string& type, T* object, void (T::*fn)(EventT&)) {
        addEventListener(type, Listener::method(object, fn));
    }
    template <typename T, typename EventT>
    void off(const std::string& type, T* object, void (T::*fn)(EventT&)) {
        removeEventListener(type, Listener::method(object, fn));
    }

    /// Dispatches on this object, then, if the event bubbles, on each parent in turn. Returns
    /// false if the event was cancelable and a listener prevented its default.
    bool dispatchEvent(Event& event);

    /// The next object up the chain, or null. Display objects answer their parent.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

  private:
    struct Entry {
        Listener listener;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    void callListeners(Event& event);

    std::unordered_map<std::string, EntryList> listeners_;
};

}  // namespace engine
