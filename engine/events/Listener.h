#pragma once
// A listener with an identity. Adding the same listener twice has no effect and removal is
// exact, which std::function alone cannot give: a listener is therefore a callable plus a key.
// `Listener::method(obj, &T::handler)` keys on the object and the member function, so the app
// can write on(type, this, &Page::tapHandler) and later off(...) with the same arguments. When
// the object is owned by a shared_ptr (every display object is), the listener holds it weakly and
// quietly drops out once the object is gone, so a destroyed page is never called.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/events/Event.h"

namespace engine {

class Listener {
  public:
    using Callback = std::function<void(Event&)>;

    /// A member function of `object`, called with the event cast to EventT.
    template <typename T, typename EventT>
    static Listener method(T* object, void (T::*fn)(EventT&)) {
        static_assert(std::is_base_of_v<Event, EventT>);
        Listener l;
        l.object_ = object;
        l.methodType_ = std::type_index(typeid(fn));
        static_assert(sizeof(fn) <= sizeof(l.methodBytes_));
        std::memcpy(l.methodBytes_.data(), &fn, sizeof(fn));
        l.callback_ = [object, fn](Event& e) {
            if (auto* typed = dynamic_cast<EventT*>(&e)) {
                (object->*fn)(*typed);
            }
        };
        if constexpr (requires { object->weak_from_this(); }) {
            l.lifetime_ = object->weak_from_this();
            l.guarded_ = !l.lifetime_.expired();
        }
        return l;
    }

    /// Any callable, identified by (owner, key). `owner` also guards lifetime when given as a
    /// shared object.
    static Listener keyed(const void* owner, const void* key, Callback callback,
                          std::weak_ptr<const void> lifetime = {}) {
        Listener l;
        l.object_ = owner;
        l.methodType_ = std::type_index(typeid(void));
        std::memcpy(l.methodBytes_.data(), &key, sizeof(key));
        l.callback_ = std::move(callback);
        l.guarded_ = !lifetime.expired();
        l.lifetime_ = std::move(lifetime);
        return l;
    }

    bool sameAs(const Listener& other) const {
        return object_ == other.object_ && methodType_ == other.methodType_ &&
               methodBytes_ == other.methodBytes_;
    }

    /// False once a guarded owner has been destroyed.
    bool alive() const { return !guarded_ || !lifetime_.expired(); }
    std::shared_ptr<const void> lockOwner() const { return lifetime_.lock(); }
    bool guarded() const { return guarded_; }
    void call(Event& e) const { callback_(e); }

  private:
    Listener() : methodType_(typeid(void)) {}
    const void* object_ = nullptr;
    std::type_index methodType_;
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
    Callback callback_;
    std::weak_ptr<const void> lifetime_;
    bool guarded_ = false;
};

}  // namespace engine
