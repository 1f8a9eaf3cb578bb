/*
 * Adds a spoken heading, a drag check and a moving indicator to the standard item tap. Entry
 * replaces the intro with the heading, and both kinds of tap consult the same drag check.
 */
#include "app/timeline/lesson/m3_54.h"

#include "app/Lumivara.h"
#include "app/timeline/book/mcCon_24.h"
#include "app/timeline/lesson/ItemTap.h"

namespace lumivara {

void m3_54::enter() {
    beginEntry();
    lesson::playFromLabel(pageClip("mcSound1"), kHeadingLabel);
    if (auto* heading = ownElement("mcHead_1")) {
        heading->on(engine::PointerEvent::TAP, this, &m3_54::play2Handler);
    }
    wireItemButtons();
}

bool m3_54::tapCounts() const {
    const auto* book = dynamic_cast<const mcCon_24*>(parents);
    // A difference of 5 still counts and 6 does not; without the expected book there is no
    // scrolling to measure, so the tap counts.
    return book == nullptr || book->getDiff() <= kTapSlack;
}

void m3_54::play2Handler(engine::Event&) {
    if (!tapCounts()) {
        return;
    }
    Lumivara::stopAllSound();
    if (lesson::playFromLabel(pageClip("mcSound1"), kHeadingLabel)) {
        lesson::showPauseButton();
    }
}

bool m3_54::afterItemPlayed(const std::string& label) {
    // A missing indicator lets the tap go on, but one without the label ends it.
    return lesson::playFromLabel(dynamic_cast<engine::Clip*>(ownElement("mcIndicator")), label);
}

engine::DisplayObject* m3_54::speakingElement(const std::string& label) const {
    if (label == kHeadingLabel) {
        return ownElement("mcHead_1");
    }
    return LessonController::speakingElement(label);
}

}  // namespace lumivara
