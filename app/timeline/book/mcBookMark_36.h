#pragma once
// The bookmark marker: it rests on its frame labelled "gray" (the page is not bookmarked) or
// "red" (it is). Played from either rest frame it turns over and comes to rest on the other one;
// from "red" it runs through its last frames and wraps round to "gray".

#include <string>

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcBookMark_36 : public engine::Clip {
  public:
    static inline const std::string kGray = "gray";
    static inline const std::string kRed = "red";

    mcBookMark_36();
    static engine::ClassNeeds needs();
};

}  // namespace lumivara
