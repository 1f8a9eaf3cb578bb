#pragma once
// The book. For now it only holds still on the page it is sent to; the book's own behaviour (its
// index page, entry actions and scrolling pages) replaces this when the book work lands.

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcCon_24 : public engine::Clip {
  public:
    static constexpr int kPageCount = 64;
    mcCon_24();
    static engine::ClassNeeds needs();
};

}  // namespace lumivara
