#pragma once
// The four app-link clips: each a button that opens the store page of another of the maker's
// apps. They differ only in their art, their button's name and the address, so one class
// drives all four from a table. Shown on Google Play builds only.

#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace engine {
class ClassRegistry;
}

namespace lumivara {

struct AppLinkRecord {
    const char* className;
    const char* button;
    /// The configured address it opens.
    const std::string& (*url)();
};

/// The four clips, in the order of strOtherApp1URL .. strOtherApp4URL.
const std::vector<AppLinkRecord>& appLinkRecords();

class AppLinkClip : public engine::Clip {
  public:
    explicit AppLinkClip(const AppLinkRecord& record);

    void openHandler(engine::Event& e);

    static engine::ClassNeeds needs(const AppLinkRecord& record);

  private:
    const AppLinkRecord& record_;
};

void registerAppLinkClasses(engine::ClassRegistry& registry);

}  // namespace lumivara
