#pragma once
// The bookmark widget's two language-label clips: one frame per language, each labelled with its
// code; on arrival they show the frame of the app's language.

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class bookmarkTopBorder_42 : public engine::Clip {
  public:
    bookmarkTopBorder_42();
    static engine::ClassNeeds needs();
};

class lblBookmarkThisPage_39 : public engine::Clip {
  public:
    lblBookmarkThisPage_39();
    static engine::ClassNeeds needs();
};

}  // namespace lumivara
