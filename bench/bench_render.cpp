// Cost of drawing one frame of a busy page on the software renderer: a gradient background over
// the whole stage, two smoothed pictures, and 40 buttons (four columns of ten) each with a rounded
// face and a line of voweled Arabic, marks in their own colour. Layouts and glyphs are made on the
// first frame and kept, as in the running app, so the loop measures the frames that follow.
//
// The argument is the scale in percent: 100 is the snapshot (750 x 1334), 144 a window filling
// a 1080 x 1920 phone screen.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/display/Bitmap.h"
#include "engine/display/Button.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/render/StagePicture.h"
#include "engine/runtime/Runtime.h"

namespace {

const char* const kLabels[] = {
    "قَرَأَ الطِّفْلُ", "كِتَابًا جَدِيدًا", "وَفَهِمَهُ", "بَيْتٌ جَمِيلٌ", "مَدْرَسَةٌ",     "قَلَمٍ وَرْدَةٌ", "شَمْسٌ وَقَمَرٌ",
    "سَمَاءٌ",      "الرَّحْمَٰنِ",      "مُعَلِّمٌ",  "تِلْمِيذٌ",    "يَكْتُبُ دَرْسًا", "الْعَرَبِيَّةُ",  "سَهْلٌ",
    "بَابٌ",       "نَهْرٌ جَبَلٌ",     "شَجَرَةٌ",  "عُصْفُورٌ",    "يَطِيرُ فَوْقَ",  "الْبَحْرِ",
};
constexpr int kLabelCount = sizeof kLabels / sizeof kLabels[0];

std::shared_ptr<engine::BitmapData> picture(int w, int h, int seed) {
    auto d = std::make_shared<engine::BitmapData>();
    d->width = w;
    d->height = h;
    d->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &d->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / w);
            p[1] = static_cast<std::uint8_t>((y * 255 / h) ^ seed);
            p[2] = static_cast<std::uint8_t>(((x / 16 + y / 16) % 2) * 120 + 60);
            p[3] = 255;
        }
    }
    return d;
}

std::shared_ptr<engine::Shape> shape(engine::ShapeCommand c) {
    auto s = std::make_shared<engine::Shape>();
    s->add(std::move(c));
    return s;
}

void buildBusyPage(engine::Stage& stage) {
    engine::ShapeCommand background;
    background.rect = {0, 0, 750, 1334};
    background.fill = engine::Paint::linear({{0, 0xfdf6e3ff}, {1, 0xd8c09aff}}, 90);
    stage.addChild(shape(background));

    auto top = std::make_shared<engine::Bitmap>();
    top->setData(picture(320, 180, 0));
    top->setDrawSize(700, 394);
    top->setX(25);
    top->setY(20);
    stage.addChild(top);
    auto side = std::make_shared<engine::Bitmap>();
    side->setData(picture(200, 200, 90));
    side->setDrawSize(150, 150);
    side->setX(300);
    side->setY(1170);
    stage.addChild(side);

    engine::TextFormat format;
    format.font = "naskh";
    format.size = 28;
    format.color = 0x3a2410ff;
    format.markColor = 0xc02020ff;
    format.align = engine::TextAlign::Center;
    for (int i = 0; i < 40; ++i) {
        auto button = std::make_shared<engine::Button>();
        engine::ShapeCommand face;
        face.kind = engine::ShapeCommand::Kind::RoundRect;
        face.rect = {0, 0, 170, 64};
        face.cornerRadius = 14;
        face.fill = engine::Paint::solid(i % 3 == 0 ? 0xffffffe0 : 0xf0e6d2ff);
        face.strokeColor = 0x8a6a40ff;
        face.strokeWidth = 2;
        button->upState().addChild(shape(face));
        auto label = std::make_shared<engine::TextField>();
        label->setFormat(format);
        label->setBoxSize(170, 64);
        label->setText(kLabels[i % kLabelCount]);
        button->upState().addChild(label);
        button->setX(15 + (i % 4) * 182);  // four columns, ten rows
        button->setY(430 + (i / 4) * 72);
        stage.addChild(button);
    }
}

void BM_RenderBusyPage(benchmark::State& state) {
    engine::Runtime runtime({true, 1});
    auto renderer = engine::DisplayRenderer::withStandardFonts("");
    if (!renderer->text()->fonts().hasFamily("naskh")) {
        state.SkipWithError("Amiri is not installed (fonts-hosny-amiri)");
        return;
    }
    buildBusyPage(runtime.stage());
    const double scale = state.range(0) / 100.0;
    engine::Canvas canvas(static_cast<int>(750 * scale + 0.5),
                          static_cast<int>(1334 * scale + 0.5));
    engine::drawStagePicture(*renderer, runtime.stage(), canvas, scale, scale);  // warm the caches
    for (auto _ : state) {
        engine::drawStagePicture(*renderer, runtime.stage(), canvas, scale, scale);
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.counters["pixels"] = canvas.width() * canvas.height();
}
BENCHMARK(BM_RenderBusyPage)->Arg(100)->Arg(144)->Unit(benchmark::kMillisecond);

}  // namespace
