// Cost of laying out text: 1,000 distinct Arabic lines with every vowel mark, set in Amiri
// (naskh) and in Scheherazade (quran), each shaped, reordered and wrapped from scratch (no
// layout is reused between them).

#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/text/TextShaper.h"

namespace {

// Voweled words of the kind a primer shows: fatha, kasra, damma, sukun, shadda, tanween,
// superscript alef and maddah all occur.
const char* const kWords[] = {
    "قَرَأَ", "الطِّفْلُ", "كِتَابًا", "جَدِيدًا",  "وَفَهِمَهُ", "بَيْتٌ",   "مَدْرَسَةٌ", "قَلَمٍ",  "شَمْسٌ",     "قَمَرٌ", "سَمَاءٌ",
    "آمَنَ", "هَٰذَا",   "ذَٰلِكَ",   "الرَّحْمَٰنِ", "مُعَلِّمٌ",  "تِلْمِيذٌ", "يَكْتُبُ",  "دَرْسًا", "الْعَرَبِيَّةُ", "سَهْلٌ", "جَمِيلٌ",
    "بَابٌ", "وَرْدَةٌ",  "نَهْرٌ",   "جَبَلٌ",    "شَجَرَةٌ",  "عُصْفُورٌ", "يَطِيرُ",  "فَوْقَ",  "الْبَحْرِ",   "مَاءٌ",
};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

std::vector<std::string> distinctLines(int count) {
    std::vector<std::string> lines;
    std::set<std::string> seen;
    std::mt19937 pick(12345);  // fixed seed: the same lines on every run
    while (static_cast<int>(lines.size()) < count) {
        std::string line;
        const int words = 4 + static_cast<int>(pick() % 4);
        for (int w = 0; w < words; ++w) {
            if (w > 0) {
                line += ' ';
            }
            line += kWords[pick() % kWordCount];
        }
        if (seen.insert(line).second) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

void BM_LayoutArabicLines(benchmark::State& state, const char* family) {
    engine::FontLibrary fonts;
    fonts.loadStandardFonts(engine::FontLibrary::systemFontFolders());
    if (!fonts.hasFamily(family)) {
        state.SkipWithError("the family's font is not installed (scripts/packages.txt)");
        return;
    }
    engine::TextShaper shaper(fonts);
    const std::vector<std::string> lines = distinctLines(1000);
    engine::TextFormat format;
    format.font = family;
    format.size = 36;
    format.wordWrap = true;
    std::size_t glyphs = 0;
    for (auto _ : state) {
        glyphs = 0;
        for (const std::string& line : lines) {
            const engine::TextLayout layout = shaper.layout(line, format, 400);
            glyphs += layout.glyphs.size();
            benchmark::DoNotOptimize(layout.glyphs.data());
        }
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK_CAPTURE(BM_LayoutArabicLines, naskh, "naskh")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutArabicLines, quran, "quran")->Unit(benchmark::kMillisecond);

}  // namespace
