#pragma once
// Maps class names to C++ constructors. The app registers its timeline classes here; when the
// library makes a symbol whose name is registered, that class is constructed for it.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/library/ClassNeeds.h"

namespace engine {

class ClassRegistry {
  public:
    using Factory = std::function<DisplayObjectPtr()>;

    template <typename T>
    void add(const std::string& className, ClassNeeds needs = {}) {
        add(className, [] { return std::make_shared<T>(); }, std::move(needs));
    }
    void add(const std::string& className, Factory factory, ClassNeeds needs = {}) {
        factories_[className] = std::move(factory);
        needs_[className] = std::move(needs);
    }
    /// The table the class declared, or null for an unknown class.
    const ClassNeeds* needs(const std::string& className) const {
        auto it = needs_.find(className);
        return it == needs_.end() ? nullptr : &it->second;
    }
    const Factory* find(const std::string& className) const {
        auto it = factories_.find(className);
        return it == factories_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, f] : factories_) {
            out.push_back(name);
        }
        return out;
    }

  private:
    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::string, ClassNeeds> needs_;
};

}  // namespace engine
