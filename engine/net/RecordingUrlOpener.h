#pragma once
// The URL opener of headless runs and tests: opens nothing and keeps each (window, address) pair
// that passed the policy, oldest first, for `state opened`. It can be told to fail, as a platform
// without a browser would.

#include <string>
#include <vector>

#include "engine/net/UrlOpener.h"

namespace engine {

class RecordingUrlOpener final : public UrlOpener {
  public:
    struct Opened {
        std::string window;
        std::string url;
    };

    const std::vector<Opened>& opened() const { return opened_; }
    /// One line per opened address, "WINDOW URL", as `state opened` prints them.
    std::vector<std::string> lines() const;
    void clear() { opened_.clear(); }

    /// While failing, every open() returns false (with a log line) and nothing is recorded.
    void setFailing(bool failing) { failing_ = failing; }

  protected:
    bool openChecked(const std::string& url, const std::string& window) override;

  private:
    std::vector<Opened> opened_;
    bool failing_ = false;
};

}  // namespace engine
