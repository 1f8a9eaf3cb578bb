#pragma once
// One item of the more-apps strip: a logo (mcIcons, an mcIcon_527), a title (txtLabel) and a
// background (mcBg). The art is all it has; the strip gives it the two values of its row.

#include <string>

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class AppIcon : public engine::Clip {
  public:
    /// The row's `type` ("free" as shipped); nothing acts on it.
    std::string app_type;
    /// The address the item opens.
    std::string app_url;

    bool automationField(const std::string& field, std::string& value) const override;
    static engine::ClassNeeds needs();
};

}  // namespace lumivara
