/*
 * The tap is hooked up in enterMore, and only if the page has that element; the handler looks the
 * clip up afresh on each tap and shows the pause button even when it finds none.
 */
#include "app/timeline/lesson/mc10_296.h"

#include "app/Lumivara.h"
#include "app/timeline/lesson/ItemTap.h"

namespace lumivara {

namespace {
constexpr int kSubtitleFrame = 2;
}  // namespace

void mc10_296::enterMore() {
    if (auto* subtitle = pageElement("mcSubTitle")) {
        subtitle->on(engine::PointerEvent::TAP, this, &mc10_296::playSubHandler);
    }
}

void mc10_296::playSubHandler(engine::Event&) {
    Lumivara::stopAllSound();
    if (engine::Clip* subtitle = pageClip("mcSubTitle")) {
        subtitle->gotoAndPlay(kSubtitleFrame);
    }
    lesson::showPauseButton();
}

}  // namespace lumivara
