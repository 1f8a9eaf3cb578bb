// The image loader component: the outcome of a load arrives later as an event (complete, I/O
// error or security error), and the picture is fitted into the component's box.

#include "engine/ui/ImageLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/LogCapture.h"
#include "engine/files/ScratchFolder.h"
#include "engine/image/PngCodec.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ContentImageDecoder.h"

namespace {

using engine::BitmapData;
using engine::ImageLoader;
using engine::Runtime;
using lumivara_test::LogCapture;
using lumivara_test::ScratchFolder;

// An opaque white picture, four bytes a pixel. The cast comes first so that the whole product is
// computed as size_t and not as int.
BitmapData solid(int w, int h) {
    BitmapData b;
    b.width = w;
    b.height = h;
    b.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0xff);
    return b;
}

// A content folder with a 200 x 100 logo, a file that is not a picture and a logo outside it.
struct ImageLoaderFixture : ::testing::Test {
    void SetUp() override {
        scratch.write("content/self_advert/logo/wide.png", "");
        // Replaces the empty file just written. Only the nested path gets such a file first;
        // outside.png lies directly in the scratch folder.
        ASSERT_TRUE(engine::savePng((scratch / "content/self_advert/logo/wide.png").string(),
                                    solid(200, 100)));
        scratch.write("content/self_advert/logo/broken.png", "not a png");
        ASSERT_TRUE(engine::savePng((scratch / "outside.png").string(), solid(4, 4)));
        // The decoder is set on the class, so it serves every loader made during the test. Its
        // root is the content folder, which leaves outside.png one level above it.
        ImageLoader::setDecoder(
            engine::contentImageDecoder(engine::ContentFolder((scratch / "content").string())));
        runtime.start();
        loader = std::make_shared<ImageLoader>();
        runtime.stage().addChild(loader);
        for (const char* type :
             {ImageLoader::COMPLETE, ImageLoader::IO_ERROR, ImageLoader::SECURITY_ERROR}) {
            // The key pairs the fixture with the event type, so the three listeners stay distinct.
            // All of them append to heard, which therefore shows both the order and the number of
            // events.
            loader->addEventListener(type, engine::Listener::keyed(this, type, [this](auto& e) {
                                         heard.push_back(e.type());
                                     }));
        }
    }
    // The decoder belongs to the class and would outlive the fixture, still pointing at a scratch
    // folder that is gone.
    void TearDown() override { ImageLoader::setDecoder({}); }

    // Members are destroyed in reverse order, so the folder outlasts the runtime and the loader
    // that read from it.
    ScratchFolder scratch;
    Runtime runtime{Runtime::Options{true, 1}};
    std::shared_ptr<ImageLoader> loader;
    std::vector<std::string> heard;
};

TEST_F(ImageLoaderFixture, EachOutcomeIsOneEventAfterTheCallThatStartedIt) {
    struct Case {
        std::string source;
        const char* event;
        bool loaded;
        int logLines;
    };
    // broken.png exists but does not decode, and ends like a missing file. outside.png is a valid
    // picture, so its place alone decides the security error.
    const Case cases[] = {
        {"self_advert/logo/wide.png", ImageLoader::COMPLETE, true, 0},
        {"self_advert/logo/missing.png", ImageLoader::IO_ERROR, false, 1},
        {"self_advert/logo/broken.png", ImageLoader::IO_ERROR, false, 1},
        {"../outside.png", ImageLoader::SECURITY_ERROR, false, 1},
        {(std::string("/") + "etc/passwd"), ImageLoader::SECURITY_ERROR, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        heard.clear();
        // A new capture for each case keeps the line counts from adding up over the loop.
        LogCapture log;
        // The call only starts the load: no listener may run inside it, even for a path that is
        // bound to be refused.
        loader->setSource(c.source);
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(loader->loading());
        // No time has to pass; one turn of the runtime delivers the waiting outcome.
        runtime.advance(0);
        EXPECT_EQ(heard, std::vector<std::string>{c.event});
        EXPECT_EQ(loader->loaded(), c.loaded);
        EXPECT_FALSE(loader->loading());
        EXPECT_EQ(static_cast<int>(log.lines().size()), c.logLines);
        EXPECT_EQ(loader->lastError().empty(), c.loaded);
    }
}

TEST_F(ImageLoaderFixture, ALaterLoadOrAGoneLoaderDropsTheEarlierResult) {
    loader->setSource("self_advert/logo/missing.png");
    // Replaces the first request before its outcome is delivered, so the missing file must not be
    // reported at all.
    loader->setSource("self_advert/logo/wide.png");
    runtime.advance(0);
    EXPECT_EQ(heard, std::vector<std::string>{ImageLoader::COMPLETE});

    heard.clear();
    loader->setSource("self_advert/logo/missing.png");
    loader->setSource("");  // clears the picture and cancels
    runtime.advance(0);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(loader->loaded());

    int calls = 0;
    {
        // This loader is never put on the stage, so the block holds its only owner. Its result is
        // still waiting when it dies, and the next advance must not call the listener.
        auto gone = std::make_shared<ImageLoader>();
        gone->addEventListener(ImageLoader::COMPLETE,
                               engine::Listener::keyed(&calls, &calls, [&](auto&) { ++calls; }));
        gone->setSource("self_advert/logo/wide.png");
    }
    runtime.advance(0);
    EXPECT_EQ(calls, 0);
}

TEST_F(ImageLoaderFixture, PictureFitsTheBoxKeepingItsAspectOrFillingIt) {
    loader->setSource("self_advert/logo/wide.png");
    runtime.advance(0);
    ASSERT_TRUE(loader->loaded());
    // Without a box the picture shows at its pixel size.
    EXPECT_DOUBLE_EQ(loader->width(), 200);
    EXPECT_DOUBLE_EQ(loader->height(), 100);

    // Width and height set as the strip does on completion.
    loader->setBoxSize(120, 120);
    // With a box set, the loader reports the box as its size, while the picture inside has its own
    // bounds.
    EXPECT_DOUBLE_EQ(loader->width(), 120);
    EXPECT_DOUBLE_EQ(loader->height(), 120);
    const engine::Rect kept = loader->picture().bounds();
    EXPECT_DOUBLE_EQ(kept.width, 120);
    // The smaller of 120/200 and 120/100 is used: at 0.6 the picture is 120 x 60, and the 60 left
    // over is split into 30 above and 30 below.
    EXPECT_DOUBLE_EQ(kept.height, 60);
    EXPECT_DOUBLE_EQ(kept.x, 0);
    EXPECT_DOUBLE_EQ(kept.y, 30);  // centred

    // Refits the picture already loaded, with no new load: x is scaled by 0.6 and y by 1.2.
    loader->setMaintainAspectRatio(false);
    const engine::Rect filled = loader->picture().bounds();
    EXPECT_DOUBLE_EQ(filled.width, 120);
    EXPECT_DOUBLE_EQ(filled.height, 120);
    EXPECT_DOUBLE_EQ(filled.y, 0);

    EXPECT_FALSE(loader->smoothing());
    loader->setSmoothing(true);
    EXPECT_TRUE(loader->picture().smoothing());
    std::string value;
    // Automation reads the same property as text.
    ASSERT_TRUE(loader->automationField("smoothing", value));
    EXPECT_EQ(value, "true");
}

TEST(ImageLoader, WithoutADecoderEveryLoadFailsWithALogLine) {
    Runtime runtime{Runtime::Options{true, 1}};
    // Set explicitly because the decoder is shared by the class. The failure still arrives as an
    // event on the next advance, like other I/O errors.
    ImageLoader::setDecoder({});
    auto loader = std::make_shared<ImageLoader>();
    std::vector<std::string> heard;
    loader->addEventListener(
        ImageLoader::IO_ERROR,
        engine::Listener::keyed(&heard, &heard, [&](auto& e) { heard.push_back(e.type()); }));
    LogCapture log;
    loader->setSource("self_advert/logo/wide.png");
    runtime.advance(0);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(log.count("no image decoder"), 1);
}

}  // namespace
