#pragma once
// The app under the soak: one AppHost on the built content and a store folder of its own, the
// events applied to it, and new events drawn at random from what is on screen now.

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SoakEvent.h"
#include "app/AppHost.h"

namespace soak {

class Driver {
  public:
    Driver(const std::string& contentDir, const std::string& storeDir, std::uint64_t appSeed);
    ~Driver();

    /// False, with `error`, when the app cannot start at all.
    bool start(std::string& error);
    void apply(const Event& e);
    /// The next few events (a tap is one, a drag several), drawn from the screen as it is.
    std::vector<Event> draw(std::mt19937_64& rng);
    /// The first invariant the app breaks now, after `last`, as "name: what was seen".
    std::optional<std::string> broken(const Event& last);

    lumivara::AppHost& host() { return *host_; }

  private:
    std::unique_ptr<lumivara::AppHost> host_;
};

}  // namespace soak
