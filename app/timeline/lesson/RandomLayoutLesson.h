#pragma once
// A page without buttons whose items are the picture clips of mcRandomAlim, in a new random order
// at every visit: frame k of a picture shows item k, and a tap on it plays the segment "_" + k of
// the page's sound clip. `m4_93` lays out the 30 letters and speaks them with the root's alphabet
// clip; `mataraye2_133` lays out 13 words and speaks them with the page's mcSound1.

#include <vector>

#include "app/timeline/lesson/LessonController.h"

namespace lumivara {

class RandomLayoutLesson : public LessonController {
  public:
    explicit RandomLayoutLesson(const ControllerRecord& record) : LessonController(record) {}

    /// The numbers not yet drawn during entry.
    std::vector<int> allIndexDummy;

    /// Takes one of the numbers left, uniformly at random, out of the list; 0 when none is left.
    int getUniqueIndex();
    /// The tap on a picture: its current frame is its item.
    void clickHandler(engine::Event& e);

    bool automationField(const std::string& field, std::string& value) const override;

  protected:
    void enter() override;
    engine::Clip* speakingClip() const override;
    engine::DisplayObject* speakingElement(const std::string& label) const override;

  private:
    /// The clip that speaks the items, taken last at entry.
    std::weak_ptr<engine::EventDispatcher> sound_;
};

}  // namespace lumivara
