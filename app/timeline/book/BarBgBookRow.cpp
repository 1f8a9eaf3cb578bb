/*
 * Declares the elements a bookmark row relies on and lets automation read the row's page number
 * and visible caption.
 */
#include "app/timeline/book/BarBgBookRow.h"

#include "engine/display/TextField.h"

namespace lumivara {

engine::ClassNeeds BarBgBookRow::needs() {
    engine::ClassNeeds n;
    n.elements = {"txtPageNumber", "btnOpen", "btnDeleteBook"};
    return n;
}

bool BarBgBookRow::automationField(const std::string& field, std::string& value) const {
    if (field == "num") {
        value = std::to_string(num);
        return true;
    }
    if (field == "caption") {
        auto* caption = childAs<engine::TextField>("txtPageNumber");
        value = caption != nullptr ? caption->text() : std::string();
        // A missing caption field reports failure with an empty value instead of passing the
        // question on to Clip.
        return caption != nullptr;
    }
    return Clip::automationField(field, value);
}

}  // namespace lumivara
