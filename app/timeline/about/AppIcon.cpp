/*
 * Answers automation queries for a strip item's two row values, leaving other field names to Clip,
 * and names the child elements the item relies on.
 */
#include "app/timeline/about/AppIcon.h"

namespace lumivara {

bool AppIcon::automationField(const std::string& field, std::string& value) const {
    if (field == "app_type") {
        value = app_type;
    } else if (field == "app_url") {
        value = app_url;
    } else {
        return Clip::automationField(field, value);
    }
    return true;
}

engine::ClassNeeds AppIcon::needs() {
    engine::ClassNeeds n;
    n.elements = {"mcIcons", "txtLabel", "mcBg"};
    return n;
}

}  // namespace lumivara
