// The whole book as shipped, walked as a learner would: every lesson page is opened and every one
// of its items tapped; each tap must make a clip speak from the item's label, set FRAME_STR to
// it and highlight the tapped item. One walk over the built content, not a test per page, so a
// page added later is covered without a line here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "app/timeline/book/BookPageTurn.h"
#include "app/timeline/lesson/LessonController.h"
#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/sound/SoundSystem.h"
#include "support/ShellFixture.h"
#include "support/Touch.h"

namespace {

using app_testing::MainScreenFixture;
using lumivara::Lumivara;

constexpr double kStageBottomInView = 1150;  // the navigation bar covers the stage below
constexpr double kStageTopInView = 170;      // the shell's bar covers the stage above

class BookWalk : public MainScreenFixture {
  protected:
    engine::Clip& book() { return *clip("mcCon"); }

    /// The page's controller: `mcLesson`, or the long page's scrolling `clip`.
    lumivara::LessonController* controller() {
        for (const char* name : {"mcLesson", "clip"}) {
            if (auto* c =
                    dynamic_cast<lumivara::LessonController*>(find(std::string("mcCon.") + name))) {
                return c;
            }
        }
        return nullptr;
    }
    /// The tappable items of the controller, in child order, with the key each one speaks:
    /// item buttons "btn" + key, or the pictures of a random layout (their frame is the key).
    struct Item {
        engine::DisplayObject* object;
        std::string key;
    };
    std::vector<Item> itemsOf(engine::Container& lesson) {
        std::vector<Item> items;
        for (const char* name : {"btnCon1", "btnCon2", "mcBtnCon"}) {
            if (auto* box = lesson.childAs<engine::Container>(name)) {
                for (const auto& child : box->children()) {
                    const std::string& n = child->name();
                    if (n.rfind("btn", 0) == 0) {
                        items.push_back({child.get(), n.substr(3)});
                    }
                }
            }
        }
        if (auto* pictures = lesson.childAs<engine::Container>("mcRandomAlim")) {
            for (const auto& child : pictures->children()) {
                if (auto* picture = dynamic_cast<engine::Clip*>(child.get())) {
                    items.push_back({picture, std::to_string(picture->currentFrame())});
                }
            }
        }
        return items;
    }
    /// Brings an item of a long page into view, as a learner scrolls to it.
    void scrollIntoView(engine::DisplayObject& item) {
        engine::DisplayObject* sheet = find("mcCon.clip");
        if (sheet == nullptr) {
            return;
        }
        const engine::Rect b = item.stageBounds();
        if (b.y < kStageTopInView || b.y + b.height > kStageBottomInView) {
            sheet->setY(sheet->y() - (b.y - 400));
        }
    }
    /// The clip audible now from the label `label`, if any.
    bool someClipSpeaks(const std::string& label) {
        for (const engine::AudibleSound& s : sound->audibleSounds()) {
            const auto* c = dynamic_cast<const engine::Clip*>(s.owner);
            if (s.kind == engine::AudibleSound::Kind::Clip && c != nullptr &&
                c->currentLabel() == label) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(BookWalk, EveryItemOfEveryLessonPageSpeaksItsSegmentAndIsHighlighted) {
    int pagesWalked = 0;
    for (int page = 2; page <= 63; ++page) {
        lumivara::turnBookPage(book(), page);
        wait(500);  // past the sound frame of any intro clip, which silences what plays then
        lumivara::LessonController* lesson = controller();
        if (lesson == nullptr) {
            continue;  // the game, a spoken test, or a page with no items yet
        }
        const std::vector<Item> items = itemsOf(*lesson);
        if (items.empty()) {
            continue;  // a board page: its buttons are not numbered items
        }
        ++pagesWalked;
        for (const Item& item : items) {
            SCOPED_TRACE("page " + std::to_string(page) + ", item " + item.key);
            scrollIntoView(*item.object);
            testing_support::tapCentre(runtime(), *item.object);
            wait(100);
            const std::string label = "_" + item.key;
            EXPECT_EQ(Lumivara::FRAME_STR, label);
            EXPECT_TRUE(someClipSpeaks(label)) << "nothing speaks from " << label;
            EXPECT_EQ(lesson->highlighted(), item.object->name());
        }
        tap("btnPause");
    }
    EXPECT_GT(pagesWalked, 40) << "the book should have its lesson pages";
}

}  // namespace
