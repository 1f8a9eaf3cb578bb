// The book on a small library of its own: the order of a page's entry against the elements it
// brings, and chapter keys that a shipped index would not show.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppServices.h"
#include "app/timeline/book/mcCon_24.h"
#include "engine/sound/SoundSystem.h"
#include "support/TestRuntime.h"
#include "support/Touch.h"

namespace {

using lumivara::AppServices;
using lumivara::mcCon_24;

/// An element that starts its own sound as it arrives, as a page's intro does.
class SpeakingElement : public engine::Clip {
  public:
    // The sound starts from the script of frame 1 and not from the constructor body, so it begins
    // when the element's first frame runs. That moment is what the entry test places against the
    // page's own stop.
    SpeakingElement() {
        addFrameScript(1, [this] {
            stop();
            if (auto& sound = AppServices::current().sound) {
                channel = sound->sound("tone").play();
            }
        });
    }
    // Kept so that a test can ask about this very play of "tone" and not about another one.
    engine::SoundChannel channel;
};

class BookWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        // The current sound system is shared by the whole process, so the one found here is put
        // back in TearDown.
        previous = AppServices::current().sound;
        sound = engine::SoundSystem::createHeadless(world.runtime->clock(), "");
        sound->library().registerFile("tone", LUMIVARA_TEST_FIXTURES "/sound/tone_mono.wav");
        AppServices::current().sound = sound;
        world.library.classes().add<mcCon_24>("mcCon_24");
        world.library.classes().add<SpeakingElement>("SpeakingElement");
    }
    void TearDown() override {
        // The book goes first, while the sound system it was shown with is still the current one.
        book.reset();
        AppServices::current().sound = previous;
    }
    // Returns void because the ASSERT macros leave a function with a bare return.
    void load(const std::string& pages) {
        ASSERT_TRUE(world.load(pages));
        book = world.show<mcCon_24>("mcCon_24");
        ASSERT_NE(book, nullptr);
        world.runtime->start();
    }
    void tapAt(engine::Point p) { testing_support::tapAt(*world.runtime, p); }

    testing_support::LogCapture log;
    testing_support::World world;
    std::shared_ptr<engine::SoundSystem> previous;
    std::shared_ptr<engine::SoundSystem> sound;
    std::shared_ptr<mcCon_24> book;
};

TEST_F(BookWorld, APagesOwnStopOfAllSoundComesBeforeItsElementsStartTheirs) {
    load(R"(
symbol mcCon_24 frames=64
  child intro SpeakingElement frames=5
end
symbol SpeakingElement frames=1
end
)");
    // Both plays use the same sound, so only their channels tell them apart. If the page's stop
    // came after its elements arrived, the intro's channel would be silent too.
    engine::SoundChannel before = sound->sound("tone").play();
    book->gotoAndStop(5);
    auto* intro = dynamic_cast<SpeakingElement*>(book->childByName("intro"));
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(before.playing()) << "the page silenced what was playing";
    EXPECT_TRUE(intro->channel.playing()) << "and then its element spoke";
}

// Only the leading "btn" is cut off: btnx_btn_y gives the key x_btn_y, and with "_" before it the
// label _x_btn_y on frame 9. Cutting at every "btn" would lose the second one and find no label.
TEST_F(BookWorld, AChapterKeyKeepsEveryBtnAfterTheFirst) {
    load(R"(
symbol mcCon_24 frames=64
  label 9 _x_btn_y
  child clip Sheet frames=1
end
symbol Sheet frames=1
  rect - w=750 h=2000 fill=#ffffff
  child mcChaptersBtn Buttons
end
symbol Buttons frames=1
  child - Ornament
  child btnx_btn_y Key y=100
end
symbol Ornament frames=1
  rect - w=750 h=40 fill=#e8c46a
end
symbol Key kind=button frames=1
  rect - w=300 h=100 fill=#000000
end
)");
    tapAt({20, 20});  // the ornament is no chapter button
    EXPECT_EQ(book->currentFrame(), 1);
    // The key button spans x 0 to 300 and y 100 to 200, so this is its centre, well below the
    // ornament's 40 pixels.
    tapAt({150, 150});
    EXPECT_EQ(book->currentFrame(), 9);
    EXPECT_FALSE(book->isPlaying());
}

TEST_F(BookWorld, AnIndexWithoutItsButtonContainerStillEnters) {
    load(R"(
symbol mcCon_24 frames=64
end
)");
    EXPECT_FALSE(book->isPlaying());
    world.runtime->advance(100);
    EXPECT_EQ(book->scroller(), nullptr) << "no sheet, nothing to scroll";
    book->gotoAndStop(64);
    EXPECT_EQ(book->currentFrame(), 64) << "a donation page without its buttons is shown";
}

}  // namespace
