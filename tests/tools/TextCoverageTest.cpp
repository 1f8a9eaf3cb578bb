// The check that every text of the built library can be drawn by the shipped fonts: a character
// that no face of the text's chain has is reported with its file, line, symbol, text and name;
// what the layout never draws (joiners, direction marks, line breaks) is not; the content build
// fails on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "tests/tools/ContentTestSupport.h"
#include "tools/content_build/ContentBuilder.h"
#include "tools/content_build/TextCoverage.h"

namespace {

namespace fs = std::filesystem;
using content_testing::ScratchFolder;
using content_testing::writeFile;

/// The installed file of a standard family's regular face, or empty.
std::string installedFont(const std::string& family) {
    engine::FontLibrary fonts;
    fonts.loadStandardFonts(engine::FontLibrary::systemFontFolders());
    const engine::FontFace* face = fonts.face(family, false);
    return face != nullptr ? face->name() : std::string();
}

// Amiri alone in the fonts folder: every text falls back to it, whatever font it names.
TEST(TextCoverage, ReportsEachCharacterNoFaceOfTheChainHas) {
    const std::string amiri = installedFont("naskh");
    if (amiri.empty()) {
        GTEST_SKIP() << "Amiri is not installed: install package fonts-hosny-amiri";
    }
    ScratchFolder scratch;
    fs::create_directories(scratch / "fonts");
    fs::copy_file(amiri, scratch / "fonts/Amiri-Regular.ttf");
    writeFile(scratch / "library/card.lib",
              "symbol Card\n"
              "  text - font=naskh size=40 \"بَ ک ہ ے ۝١٢ ۱۲۳\"\n"
              "  text - font=naskh \"بـ\u200cب\u200dب\u200fب\tب\\nب \u00a0ب\"\n"
              "  text - font=naskh \"\\\"بࣔ\\\"\"\n"
              "  text - font=quran \"ཀཁ ཀ\"\n"
              "  text - font=sans \"\"\n"
              "end\n"
              "symbol Other\n"
              "  text title font=nastaliq \"ب\\nـࣔ\"\n"
              "end\n");
    const std::vector<std::string> expected = {
        "library/card.lib:4: symbol Card: text \"\\\"بࣔ\\\"\" has U+08D4 "
        "(ARABIC SMALL HIGH WORD AR-RUB) that font=naskh cannot draw",
        "library/card.lib:5: symbol Card: text \"ཀཁ ཀ\" has U+0F40 that font=quran cannot draw",
        "library/card.lib:5: symbol Card: text \"ཀཁ ཀ\" has U+0F41 that font=quran cannot draw",
        "library/card.lib:9: symbol Other: text \"ب\\nـࣔ\" has U+08D4 (ARABIC SMALL HIGH WORD "
        "AR-RUB) that font=nastaliq cannot draw",
    };
    EXPECT_EQ(contentbuild::findUndrawableText(scratch / "library", scratch / "fonts"), expected);
}

TEST(TextCoverage, AnEmptyFontsFolderIsOneProblem) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "fonts");
    writeFile(scratch / "library/card.lib", "symbol Card\n  text - \"ب\"\nend\n");
    const std::vector<std::string> problems =
        contentbuild::findUndrawableText(scratch / "library", scratch / "fonts");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no font there loads"), std::string::npos) << problems[0];
}

// The build checks the library it wrote against the fonts it copied, and fails.
TEST(TextCoverage, ContentBuildFailsOnATextItsFontsCannotDraw) {
    ScratchFolder scratch;
    writeFile(scratch / "content/library/card.lib",
              "symbol Card\n"
              "  text - font=quran size=40 \"ک ہ ھ ے ی ۝١٢ اٰ بٖ بٗ بۘ بۢ\"\n"
              "  text - font=quran size=40 \"بࣔ\"\n"
              "end\n");
    contentbuild::BuildOptions options;
    options.sourceDir = scratch / "content";
    options.outDir = scratch / "built";
    contentbuild::StandardTools programs;
    const contentbuild::BuildResult result = contentbuild::buildContent(options, programs.tools());
    if (result.stages.at("fonts").made < result.stages.at("fonts").total) {
        GTEST_SKIP() << "a shipped font is not installed: "
                     << ::testing::PrintToString(result.errors);
    }
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"library/card.lib:3: symbol Card: text \"بࣔ\" has U+08D4 "
                                       "(ARABIC SMALL HIGH WORD AR-RUB) that font=quran cannot "
                                       "draw"});
}

}  // namespace
