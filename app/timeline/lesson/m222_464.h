#pragma once
// The standard controller whose item taps also silence the page's second clip: each tap sends
// mcSound2 back to frame 1, stopped, right after the item's segment starts.

#include "app/timeline/lesson/LessonController.h"

namespace lumivara {

class m222_464 : public LessonController {
  public:
    explicit m222_464(const ControllerRecord& record) : LessonController(record) {}

  protected:
    bool afterItemPlayed(const std::string& label) override;
};

}  // namespace lumivara
