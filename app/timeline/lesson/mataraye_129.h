#pragma once
// The standard controller with a small animated icon: a tap on its mcIcon replays the animation
// from frame 1 and leaves every sound as it is.

#include "app/timeline/lesson/LessonController.h"

namespace lumivara {

class mataraye_129 : public LessonController {
  public:
    explicit mataraye_129(const ControllerRecord& record) : LessonController(record) {}

    void iconHandler(engine::Event& e);

  protected:
    void enterMore() override;
};

}  // namespace lumivara
