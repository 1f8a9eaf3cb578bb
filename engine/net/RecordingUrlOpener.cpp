/*
 * Takes the place of a platform opener by appending each address it is handed to a list or, while
 * set to fail, logging the address and returning false with the list untouched.
 */
#include "engine/net/RecordingUrlOpener.h"

#include "engine/core/Log.h"

namespace engine {

bool RecordingUrlOpener::openChecked(const std::string& url, const std::string& window) {
    if (failing_) {
        logLine("url: could not open '" + urlForLog(url) + "': no opener (test setting)");
        return false;
    }
    opened_.push_back({window, url});
    return true;
}

std::vector<std::string> RecordingUrlOpener::lines() const {
    std::vector<std::string> out;
    out.reserve(opened_.size());
    for (const Opened& entry : opened_) {
        out.push_back(entry.window + " " + entry.url);
    }
    return out;
}

}  // namespace engine
