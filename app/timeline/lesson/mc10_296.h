#pragma once
// The standard controller of a page with a spoken subtitle: a tap on the page's mcSubTitle
// silences what plays and speaks the subtitle from its frame 2, with the pause button.

#include "app/timeline/lesson/LessonController.h"

namespace lumivara {

class mc10_296 : public LessonController {
  public:
    explicit mc10_296(const ControllerRecord& record) : LessonController(record) {}

    void playSubHandler(engine::Event& e);

  protected:
    void enterMore() override;
};

}  // namespace lumivara
