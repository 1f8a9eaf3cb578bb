/*
 * Deals item numbers out to the pictures of a page and lets each picture speak the number it
 * shows. Entry fills a list with 1 to N, draws one number per child and stops each picture at that
 * frame. From then on the frame itself is the record of the assignment: taps, the highlight and
 * the automation field read it back. The speaking clip is chosen once at entry and held weakly.
 */
#include "app/timeline/lesson/RandomLayoutLesson.h"

#include "app/Lumivara.h"
#include "app/timeline/lesson/ItemTap.h"
#include "app/utils/Utils.h"
#include "engine/core/Log.h"

namespace lumivara {

void RandomLayoutLesson::enter() {
    beginEntry();
    // Clearing first keeps numbers left over from an earlier entry from being dealt twice.
    allIndexDummy.clear();
    for (int i = 1; i <= record().randomItems; ++i) {
        allIndexDummy.push_back(i);
    }
    if (engine::Container* pictures = itemContainer()) {
        for (const auto& child : pictures->children()) {
            // Drawn before the type check, so the count of children, not of pictures, decides when
            // the numbers run out.
            const int item = getUniqueIndex();
            auto* picture = dynamic_cast<engine::Clip*>(child.get());
            if (picture == nullptr) {
                continue;  // a non-picture uses up its number all the same
            }
            // Zero means the list was empty; frames start at 1, so it can never be a real item.
            if (item == 0) {
                engine::logLine(record().className + ": more pictures than items; " +
                                child->name() + " keeps its frame and takes no taps");
                continue;
            }
            picture->gotoAndStop(item);
            picture->on(engine::PointerEvent::TAP, this, &RandomLayoutLesson::clickHandler);
        }
    }
    engine::Clip* sound = nullptr;
    if (record().speaksWithAlphabetClip) {
        sound = Lumivara::ROOT != nullptr ? Lumivara::ROOT->childAs<engine::Clip>("mcAlifBaTaSnd")
                                          : nullptr;
    } else {
        sound = pageClip("mcSound1");
    }
    // A weak reference leaves ownership with the display tree; if the clip goes away,
    // speakingClip() returns null.
    sound_ = sound != nullptr ? sound->weak_from_this() : std::weak_ptr<engine::EventDispatcher>{};
}

int RandomLayoutLesson::getUniqueIndex() {
    if (allIndexDummy.empty()) {
        return 0;
    }
    // The upper bound is the last valid index. With {1, 2, 3} left, index 1 yields item 2 and
    // leaves {1, 3}.
    const int at = Utils::randomRange(0, static_cast<int>(allIndexDummy.size()) - 1);
    const int item = allIndexDummy[static_cast<std::size_t>(at)];
    allIndexDummy.erase(allIndexDummy.begin() + at);
    return item;
}

void RandomLayoutLesson::clickHandler(engine::Event& e) {
    auto* picture = dynamic_cast<engine::Clip*>(e.currentTarget());
    if (picture == nullptr) {
        return;
    }
    const std::string key = std::to_string(picture->currentFrame());
    // Calls the free function with speakingClip(), because the inherited tapItem() is bound to
    // mcSound1 and would miss the alphabet clip. A picture on frame 7 plays "_7".
    if (lesson::tapItem(speakingClip(), key)) {
        noteSpokenItem(lesson::segmentLabel(key));
    }
}

engine::Clip* RandomLayoutLesson::speakingClip() const {
    // The temporary lock ends with this statement, so the returned pointer does not keep the clip
    // alive and should not be stored.
    return dynamic_cast<engine::Clip*>(sound_.lock().get());
}

engine::DisplayObject* RandomLayoutLesson::speakingElement(const std::string& label) const {
    engine::Container* pictures = itemContainer();
    if (pictures == nullptr) {
        return nullptr;
    }
    // Positions change with each deal, so the picture is found by its current frame, not by name;
    // the first match wins.
    for (const auto& child : pictures->children()) {
        auto* picture = dynamic_cast<engine::Clip*>(child.get());
        if (picture != nullptr &&
            lesson::segmentLabel(std::to_string(picture->currentFrame())) == label) {
            return picture;
        }
    }
    return nullptr;
}

bool RandomLayoutLesson::automationField(const std::string& field, std::string& value) const {
    if (field == "order") {
        // The item each picture shows, in child order: what a learner sees, as numbers.
        value.clear();
        if (engine::Container* pictures = itemContainer()) {
            for (const auto& child : pictures->children()) {
                if (auto* picture = dynamic_cast<engine::Clip*>(child.get())) {
                    // Three pictures on frames 3, 1 and 2 give "3,1,2"; children that are not
                    // clips are left out.
                    value += (value.empty() ? "" : ",") + std::to_string(picture->currentFrame());
                }
            }
        }
        return true;
    }
    return LessonController::automationField(field, value);
}

}  // namespace lumivara
