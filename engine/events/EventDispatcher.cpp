#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace engine {

void EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    EntryList& list = listeners_[type];
    std::erase_if(list, [](const auto& e) { return e->removed || !e->listener.alive(); });
    for (const auto& entry : list) {
        if (entry->listener.sameAs(listener)) {
            return;
        }
    }
    list.push_back(std::make_shared<Entry>(Entry{std::move(listener)}));
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) {
        return;
    }
    for (auto& entry : it->second) {
        if (entry->listener.sameAs(listener)) {
            entry->removed = true;
        }
    }
    std::erase_if(it->second, [](const auto& e) { return e->removed; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) {
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const auto& e) { return !e->removed && e->listener.alive(); });
}

void EventDispatcher::callListeners(Event& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) {
        return;
    }
    // A snapshot: listeners added during the dispatch wait for the next one, and entries
    // flagged as removed meanwhile are skipped.
    const EntryList snapshot = it->second;
    for (const auto& entry : snapshot) {
        if (entry->removed) {
            continue;
        }
        std::shared_ptr<const void> keepAlive;
        if (entry->listener.guarded()) {
            keepAlive = entry->listener.lockOwner();
            if (!keepAlive) {
                continue;
            }
        }
        entry->listener.call(event);
        if (event.immediatePropagationStopped()) {
            return;
        }
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // The path is fixed before any listener runs, so a handler that re-parents an object does
    // not change where this event goes. Objects on the path are kept alive until it ends.
    std::vector<std::shared_ptr<EventDispatcher>> path;
    for (EventDispatcher* d = this; d != nullptr;
         d = event.bubbles() ? d->bubbleParent() : nullptr) {
        auto strong = d->weak_from_this().lock();
        if (strong) {
            path.push_back(std::move(strong));
        } else {
            // Not owned by a shared_ptr (a stack object in a test): it cannot die mid-dispatch
            // in a way we could guard against, so hold it by alias.
            path.emplace_back(std::shared_ptr<EventDispatcher>{}, d);
        }
    }
    event.target_ = this;
    for (const auto& d : path) {
        event.currentTarget_ = d.get();
        d->callListeners(event);
        if (event.propagationStopped()) {
            break;
        }
    }
    event.currentTarget_ = nullptr;
    return !event.isDefaultPrevented();
}

}  // namespace engine
