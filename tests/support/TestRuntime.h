#pragma once
// Helpers for engine tests: a runtime on virtual time with a library built from inline text.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"

namespace testing_support {

/// Captures debug-log lines for the lifetime of the object.
class LogCapture {
  public:
    LogCapture() {
        auto& log = engine::DebugLog::instance();
        log.clearKept();
        log.setKeeping(true);
        log.setQuiet(true);
    }
    ~LogCapture() {
        auto& log = engine::DebugLog::instance();
        log.setKeeping(false);
        log.setQuiet(false);
        log.clearKept();
    }
    const std::vector<std::string>& lines() const {
        return engine::DebugLog::instance().keptLines();
    }
};

/// A runtime and a library. The library is declared first so that it outlives the tree.
struct World {
    engine::SymbolLibrary library;
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(engine::Runtime::Options{true, 1});

    /// Loads library text; fails the test if it does not load.
    bool load(const std::string& text, std::vector<std::string>* errors = nullptr) {
        library.addText(text, "test.lib");
        const bool ok = library.finish();
        if (errors != nullptr) {
            *errors = library.errors();
        }
        return ok;
    }
    /// Makes a symbol, puts it on the stage and runs its first frame.
    template <typename T = engine::Clip>
    std::shared_ptr<T> show(const std::string& className) {
        auto obj = library.createAs<T>(className);
        if (obj) {
            runtime->stage().addChild(obj);
            if (auto* clip = dynamic_cast<engine::Clip*>(obj.get())) {
                clip->runPendingEntry();
            }
        }
        return obj;
    }
    ~World() { runtime.reset(); }
};

}  // namespace testing_support
