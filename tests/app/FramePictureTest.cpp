// The window's picture, kept from frame to frame and redrawn only where something changed, is
// the whole picture drawn afresh, pixel for pixel, over the book as built: every page reached by
// the bar's arrow with the frames of its page turn and tweens, an item tapped on each (its
// highlight ring), and the go-to-page dialog opened and used. At a reduced window size for the
// walk (a fractional scale, where rounding differs most) and at a phone's size for a few pages.

#include <gtest/gtest.h>

#include <string>

#include "app/Lumivara.h"
#include "engine/display/Container.h"
#include "engine/display/TextField.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/StagePicture.h"
#include "support/ShellFixture.h"
#include "support/Touch.h"

namespace {

using app_testing::MainScreenFixture;

constexpr double kFrameMs = 1000.0 / 30;

class FramePicture : public MainScreenFixture {
  protected:
    /// Draws a frame as the window does and the whole picture afresh, and compares them.
    void expectWholePicture(engine::FrameRenderer& frames, int width, int height,
                            const std::string& when) {
        const double sx = double(width) / engine::Runtime::kStageWidth;
        const double sy = double(height) / engine::Runtime::kStageHeight;
        frames.draw(runtime().stage(), width, height, sx, sy);
        engine::Canvas whole(width, height);
        engine::drawStagePicture(host->renderer(), runtime().stage(), whole, sx, sy);
        const std::uint32_t* a = frames.canvas().pixels();
        const std::uint32_t* b = whole.pixels();
        for (int i = 0; i < width * height; ++i) {
            if (a[i] != b[i]) {
                ADD_FAILURE() << when << ": the kept picture differs from the whole one first at ("
                              << i % width << ", " << i / width << ")";
                return;
            }
        }
    }
    /// The first item button of the page's lesson, if it has one.
    engine::DisplayObject* firstItem() {
        for (const char* controller : {"mcLesson", "clip"}) {
            for (const char* box : {"btnCon1", "btnCon2", "mcBtnCon"}) {
                auto* items = dynamic_cast<engine::Container*>(
                    find(std::string("mcCon.") + controller + "." + box));
                if (items != nullptr && items->numChildren() > 0) {
                    return items->childAt(0);
                }
            }
        }
        return nullptr;
    }
    /// Frames of whatever moves now (a page turn, a tween, a ring), each compared.
    void expectFrames(engine::FrameRenderer& frames, int width, int height, int count,
                      const std::string& when) {
        for (int f = 0; f < count; ++f) {
            wait(kFrameMs);
            expectWholePicture(frames, width, height, when + ", frame " + std::to_string(f + 1));
        }
    }
};

TEST_F(FramePicture, KeptPictureIsTheWholeOneOverEveryPageTapAndTheDialog) {
    const int w = 457, h = 813;  // scale 0.609
    engine::FrameRenderer frames(host->renderer());
    expectWholePicture(frames, w, h, "the index");
    for (int page = 2; page <= 64; ++page) {
        const std::string at = "page " + std::to_string(page);
        tap("btnNext");
        ASSERT_EQ(this->page(), page);
        expectWholePicture(frames, w, h, at + " shown");
        expectFrames(frames, w, h, 3, at);
        if (engine::DisplayObject* item = firstItem()) {
            testing_support::tapCentre(runtime(), *item);
            expectFrames(frames, w, h, 2, at + ", item tapped");
        }
    }
    tap("btnPage");
    expectFrames(frames, w, h, 3, "the go-to-page dialog open");
    auto* field = dynamic_cast<engine::TextField*>(find("mcPageDialog.txtPage"));
    ASSERT_NE(field, nullptr);
    field->setText("");
    for (char c : std::string("17")) {
        runtime().input().keyDown(static_cast<unsigned char>(c), field);
    }
    expectWholePicture(frames, w, h, "page typed in the dialog");
    tap("mcPageDialog.btnGo");
    ASSERT_EQ(page(), 17);
    expectFrames(frames, w, h, 3, "page 17 from the dialog");
}

TEST_F(FramePicture, KeptPictureIsTheWholeOneAtAPhonesSize) {
    engine::FrameRenderer frames(host->renderer());
    expectWholePicture(frames, 1080, 1921, "the index");
    for (int page = 2; page <= 6; ++page) {
        tap("btnNext");
        expectFrames(frames, 1080, 1921, 2, "page " + std::to_string(page));
        if (engine::DisplayObject* item = firstItem()) {
            testing_support::tapCentre(runtime(), *item);
            expectFrames(frames, 1080, 1921, 1, "page " + std::to_string(page) + ", item tapped");
        }
    }
}

}  // namespace
