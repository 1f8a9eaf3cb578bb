#pragma once
// What a script drives: the running app, which it can also restart, read state from and take a
// picture of.

#include <string>

#include "engine/automation/StateRegistry.h"
#include "engine/display/DisplayObject.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class AutomationHost {
  public:
    virtual ~AutomationHost() = default;
    virtual Runtime& runtime() = 0;
    /// The object that the path "root" names; other paths start from it.
    virtual DisplayObject* root() = 0;
    /// Ends the app and starts it again on the same store.
    virtual void restart() = 0;
    virtual StateRegistry& state() = 0;
    /// Writes the stage as a PNG; false with a reason if it cannot.
    virtual bool screenshot(const std::string& file, std::string& error) = 0;
};

}  // namespace engine
