#pragma once
// Named pieces of app state that the automation's `state NAME` can print. Each layer registers
// what it owns: the log, the sounds, the services, and the app its shared switches.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct StateValue {
    bool isList = false;
    std::string value;               // a single value
    std::vector<std::string> items;  // a list, oldest first

    static StateValue single(std::string v) { return {false, std::move(v), {}}; }
    static StateValue list(std::vector<std::string> items) { return {true, {}, std::move(items)}; }
};

class StateRegistry {
  public:
    using Provider = std::function<StateValue()>;

    void add(const std::string& name, Provider provider) { providers_[name] = std::move(provider); }
    void remove(const std::string& name) { providers_.erase(name); }
    bool has(const std::string& name) const { return providers_.count(name) != 0; }
    /// False if no provider has that name.
    bool read(const std::string& name, StateValue& out) const {
        auto it = providers_.find(name);
        if (it == providers_.end()) {
            return false;
        }
        out = it->second();
        return true;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [n, p] : providers_) {
            out.push_back(n);
        }
        return out;
    }

  private:
    std::map<std::string, Provider> providers_;
};

}  // namespace engine
