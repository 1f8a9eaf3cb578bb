/*
 * Wires the buttons of two board lessons and links them through one flag. The board button sets
 * boardSpeaking_, replaying the intro clears it, and speakingElement reads it to decide whether
 * the board button is highlighted.
 */
#include "app/timeline/lesson/BoardLessons.h"

#include "app/Lumivara.h"
#include "app/timeline/lesson/ItemTap.h"

namespace lumivara {

namespace {
constexpr const char* kBoardButton = "btn_takhtino11";
}  // namespace

void BoardLesson::enterMore() {
    boardSound_ = lesson::soundAsset(boardAsset_);
    if (auto* board = ownElement(kBoardButton)) {
        board->on(engine::PointerEvent::TAP, this, &BoardLesson::playTakhtiNo1Handler);
    }
}

void BoardLesson::playTakhtiNo1Handler(engine::Event&) {
    Lumivara::stopAllSound();
    lesson::playOneShot(boardSound_);
    if (engine::Clip* board = pageClip("mcSound1")) {
        board->gotoAndPlay(kBoardFrame);
    }
    boardSpeaking_ = true;
    lesson::showPauseButton();
}

void BoardLesson::replayIntro() {
    Lumivara::stopAllSound();
    lesson::playOneShot(_introSound);
    boardSpeaking_ = false;
}

// The label is not used; null means that no element is speaking.
engine::DisplayObject* BoardLesson::speakingElement(const std::string&) const {
    return boardSpeaking_ ? ownElement(kBoardButton) : nullptr;
}

void m13_333::enterMore() {
    // The base call loads the board's sound and wires its button, so leaving it out would silence
    // the board.
    BoardLesson::enterMore();
    if (auto* sign = ownElement("btnJasm")) {
        sign->on(engine::PointerEvent::TAP, this, &m13_333::playJasmHandler);
    }
}

void m13_333::playJasmHandler(engine::Event&) {
    replayIntro();
    lesson::showPauseButton();
}

void m14_345::enterMore() {
    BoardLesson::enterMore();
    if (auto* heading = ownElement("btnHead")) {
        heading->on(engine::PointerEvent::TAP, this, &m14_345::playHeadHandler);
    }
}

void m14_345::playHeadHandler(engine::Event&) {
    replayIntro();
    if (engine::Clip* board = pageClip("mcSound1")) {
        // Returns the board to frame 1, since playTakhtiNo1Handler may have left it playing on
        // from frame 2.
        board->gotoAndStop(1);
    }
    lesson::showPauseButton();
}

}  // namespace lumivara
