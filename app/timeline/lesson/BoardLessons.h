#pragma once
// The two pages that teach a sign with a practice board instead of item buttons. Both speak
// their intro at entry and hold it for a replay; their board button (btn_takhtino11) plays the
// board's sound asset and reads the board out of the page's mcSound1 from frame 2. m14_345's
// heading button also rewinds mcSound1; m13_333's sign button replays the intro alone. None of
// their taps touches FRAME_STR.

#include "app/timeline/lesson/LessonController.h"

namespace lumivara {

class BoardLesson : public LessonController {
  public:
    static constexpr int kBoardFrame = 2;

    /// The board button: the board's asset on the one-shot channel and mcSound1 from frame 2.
    void playTakhtiNo1Handler(engine::Event& e);

  protected:
    BoardLesson(const ControllerRecord& record, std::string boardAsset)
        : LessonController(record), boardAsset_(std::move(boardAsset)) {}
    /// Wires the board button; the subclass wires its other button.
    void enterMore() override;
    /// While the board is read, its button is the one highlighted.
    engine::DisplayObject* speakingElement(const std::string& label) const override;

    /// Plays the held intro again, on the one-shot channel.
    void replayIntro();
    /// Whether the board button spoke last (its highlight shows while mcSound1 reads it).
    bool boardSpeaking_ = false;

  private:
    std::string boardAsset_;
    engine::Sound boardSound_;
};

/// Jazm: btnJasm replays the intro `jazm`; the board speaks `jazam`.
class m13_333 : public BoardLesson {
  public:
    explicit m13_333(const ControllerRecord& record) : BoardLesson(record, "jazam") {}
    void playJasmHandler(engine::Event& e);

  protected:
    void enterMore() override;
};

/// Waw madda: btnHead replays the intro `waw_madda` and rewinds mcSound1; the board speaks
/// `wawmadda`.
class m14_345 : public BoardLesson {
  public:
    explicit m14_345(const ControllerRecord& record) : BoardLesson(record, "wawmadda") {}
    void playHeadHandler(engine::Event& e);

  protected:
    void enterMore() override;
};

}  // namespace lumivara
