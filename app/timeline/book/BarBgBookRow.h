#pragma once
// One row of the bookmark list: a caption, a button that opens the page and one that deletes
// its bookmark. The widget that makes the row tells it which page it stands for.

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class BarBgBookRow : public engine::Clip {
  public:
    static engine::ClassNeeds needs();

    /// The page number the row stands for.
    int num = 0;

    /// `num`, and `caption` (the text of txtPageNumber).
    bool automationField(const std::string& field, std::string& value) const override;
};

}  // namespace lumivara
