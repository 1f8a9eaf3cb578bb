#pragma once
// Collects the debug-log lines written while a test runs, so the test can check that a refusal
// or a failure was reported exactly once.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace lumivara_test {

class LogCapture {
  public:
    LogCapture() {
        engine::DebugLog::instance().clearKept();
        engine::DebugLog::instance().setKeeping(true);
    }
    ~LogCapture() {
        engine::DebugLog::instance().setKeeping(false);
        engine::DebugLog::instance().clearKept();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const {
        return engine::DebugLog::instance().keptLines();
    }
    void clear() { engine::DebugLog::instance().clearKept(); }
    /// How many lines contain `part`.
    int count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : lines()) {
            if (line.find(part) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }
};

}  // namespace lumivara_test
