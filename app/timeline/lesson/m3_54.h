#pragma once
// The scrolling alphabet lesson. Its page scrolls, so a tap counts only while the sheet has
// moved by at most 5 units since the finger went down. The heading is spoken as the page opens
// (without the pause button) and again on a tap on mcHead_1; each item tap also moves the
// indicator, which carries the same segment labels as mcSound1, in step with the spoken item.

#include "app/timeline/lesson/LessonController.h"

namespace lumivara {

class m3_54 : public LessonController {
  public:
    static constexpr const char* kHeadingLabel = "_takhti1_head";
    /// Units the sheet may move under a finger and still count as a tap.
    static constexpr int kTapSlack = 5;

    explicit m3_54(const ControllerRecord& record) : LessonController(record) {}

    /// The heading tap of mcHead_1.
    void play2Handler(engine::Event& e);

  protected:
    void enter() override;
    bool tapCounts() const override;
    bool afterItemPlayed(const std::string& label) override;
    engine::DisplayObject* speakingElement(const std::string& label) const override;
};

}  // namespace lumivara
