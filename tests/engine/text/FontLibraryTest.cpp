// Finding fonts: by family key or the font's own name, in the content's fonts folder before the
// system's, by the names inside the files there; a missing font costs one log line and its text
// falls back to the fonts that are there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/FontLibrary.h"
#include "tests/engine/files/LogCapture.h"
#include "tests/engine/files/ScratchFolder.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

using lumivara_test::LogCapture;
using lumivara_test::ScratchFolder;

TEST(FontLibrary, NamesAFamilyByKeyOrByItsFontsName) {
    struct Case {
        const char* name;
        const char* key;
    };
    // Several names may lead to one key: both "DejaVu Sans" and "Noto Sans" give "sans", and
    // "amiri" in lower case still gives "naskh". A name that matches no family, such as "Comic",
    // comes back unchanged.
    for (const Case& c :
         {Case{"naskh", "naskh"}, Case{"Amiri", "naskh"}, Case{"amiri", "naskh"},
          Case{"Scheherazade", "quran"}, Case{"Noto Nastaliq Urdu", "nastaliq"},
          Case{"DejaVu Sans", "sans"}, Case{"Noto Sans", "sans"}, Case{"Comic", "Comic"}}) {
        EXPECT_EQ(FontLibrary::familyKey(c.name), c.key) << c.name;
    }
    // The name mapping above needs no installed font, so it is checked before the first skip; the
    // face lookups below do need one.
    SKIP_WITHOUT_FAMILY("naskh");
    const auto fonts = lumivara_test::standardFonts();
    // These compare pointers: both names must lead to the same face object, not merely to equal
    // fonts.
    EXPECT_EQ(fonts->face("Amiri", false), fonts->face("naskh", false));
    EXPECT_EQ(fonts->face("Amiri", false)->familyName(), "Amiri");
    EXPECT_EQ(fonts->face("Amiri", true)->familyName(), "Amiri");
    // Needs a bold Amiri on the machine as well, since a family without a bold file answers a bold
    // request with its regular face.
    EXPECT_NE(fonts->face("Amiri", true), fonts->face("Amiri", false));
    SKIP_WITHOUT_FAMILY("quran");
    EXPECT_EQ(fonts->face("Scheherazade", false), fonts->face("quran", false));
}

// Holds the bytes of two installed fonts, so that each test can write them into a scratch folder
// under whatever file name it needs. A skip in SetUp also keeps the test body from running.
class ContentFonts : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_FAMILY("naskh");
        SKIP_WITHOUT_FAMILY("sans");
        amiri_ =
            lumivara_test::readAll(lumivara_test::standardFonts()->face("naskh", false)->name());
        dejavu_ =
            lumivara_test::readAll(lumivara_test::standardFonts()->face("sans", false)->name());
        ASSERT_FALSE(amiri_.empty());
    }
    // Nothing is written to noSystem_: passed as the system folder, it keeps the installed fonts
    // out of the search.
    ScratchFolder content_, noSystem_;
    std::string amiri_, dejavu_;
};

TEST_F(ContentFonts, ContentFolderComesBeforeTheSystem) {
    content_.write("fonts/Amiri-Regular.ttf", amiri_);
    FontLibrary fonts;
    fonts.loadStandardFonts(FontLibrary::systemFontFolders(), {content_.str() + "/fonts"});
    EXPECT_EQ(fonts.face("naskh", false)->name(), content_.str() + "/fonts/Amiri-Regular.ttf");
    // rfind with position 0 gives 0 only when the path starts with the content folder, so any
    // other result means the face came from elsewhere.
    EXPECT_NE(fonts.face("sans", false)->name().rfind(content_.str(), 0), 0u)
        << "fonts the content lacks still come from the system";
}

TEST_F(ContentFonts, ContentFontsAreFoundByTheNamesInsideThem) {
    // Neither file name resembles the font's usual one, so a match can only come from the names
    // stored in the file.
    content_.write("fonts/lesson-script.ttf", amiri_);
    content_.write("fonts/body.ttf", dejavu_);
    FontLibrary fonts;
    fonts.loadStandardFonts({noSystem_.str()}, {content_.str() + "/fonts"});
    ASSERT_TRUE(fonts.hasFamily("naskh"));
    EXPECT_EQ(fonts.face("naskh", false)->name(), content_.str() + "/fonts/lesson-script.ttf");
    EXPECT_EQ(fonts.face("sans", false)->name(), content_.str() + "/fonts/body.ttf");
    // A regular face is not taken for the bold one.
    EXPECT_EQ(fonts.face("naskh", true), fonts.face("naskh", false));
}

TEST_F(ContentFonts, MissingFontLogsOneLineAndTextFallsBack) {
    content_.write("fonts/body.ttf", dejavu_);
    // The capture has to exist before the fonts are loaded, as the lines it counts are logged
    // during loading.
    LogCapture log;
    FontLibrary fonts;
    fonts.loadStandardFonts({noSystem_.str()}, {content_.str() + "/fonts"});
    EXPECT_EQ(log.count("Amiri-Regular.ttf not found"), 1);
    EXPECT_EQ(log.count("NotoNastaliqUrdu-Regular.ttf not found"), 1);
    EXPECT_EQ(log.count("DejaVuSans.ttf not found"), 0);
    EXPECT_FALSE(fonts.hasFamily("naskh"));
    // Naskh text is drawn by what there is: DejaVu Sans has these Arabic letters.
    TextShaper shaper(fonts);
    TextFormat format;
    format.font = "naskh";
    const TextLayout layout = shaper.layout("سلام", format, 0);
    ASSERT_FALSE(layout.glyphs.empty());
    for (const PlacedGlyph& g : layout.glyphs) {
        EXPECT_EQ(g.face->familyName(), "DejaVu Sans");
        // Glyph 0 is the font's box for a missing character.
        EXPECT_NE(g.glyph, 0u);
    }
}

TEST_F(ContentFonts, BrokenFontFileIsRefusedWithALogLine) {
    content_.write("fonts/broken.ttf", "not a font at all");
    LogCapture log;
    FontLibrary fonts;
    // A refused font must leave the generation as it was; a successful addFont raises it, as the
    // replacement test below checks.
    const std::uint64_t before = fonts.generation();
    EXPECT_FALSE(fonts.addFont("naskh", content_.str() + "/fonts/broken.ttf"));
    // This file was never written, so it fails at reading, while broken.ttf can be read but not
    // parsed; each has its own message.
    EXPECT_FALSE(fonts.addFont("naskh", content_.str() + "/fonts/absent.ttf"));
    EXPECT_EQ(log.count("broken.ttf: not a font"), 1);
    EXPECT_EQ(log.count("absent.ttf: cannot be read"), 1);
    EXPECT_FALSE(fonts.hasFamily("naskh"));
    EXPECT_EQ(fonts.generation(), before);
    // The broken file in the content folder does not stop the others being found.
    content_.write("fonts/body.ttf", dejavu_);
    FontLibrary scanned;
    scanned.loadStandardFonts({noSystem_.str()}, {content_.str() + "/fonts"});
    EXPECT_TRUE(scanned.hasFamily("sans"));
}

TEST_F(ContentFonts, ReplacingAFaceKeepsTheOldOneForLayoutsThatNameIt) {
    content_.write("fonts/a.ttf", amiri_);
    FontLibrary fonts;
    ASSERT_TRUE(fonts.addFont("naskh", content_.str() + "/fonts/a.ttf"));
    TextShaper shaper(fonts);
    TextFormat format;
    format.font = "naskh";
    // The layout's glyphs keep plain pointers to the face, so the library must not destroy that
    // face when another takes its place.
    const TextLayout old = shaper.layout("بَ", format, 0);
    const std::uint64_t generation = fonts.generation();
    // "Amiri" resolves to the "naskh" key, so this replaces the face added above; even the same
    // file yields a new face object.
    ASSERT_TRUE(fonts.addFont("Amiri", content_.str() + "/fonts/a.ttf"));
    EXPECT_GT(fonts.generation(), generation);
    EXPECT_NE(fonts.face("naskh", false), old.glyphs[0].face);
    EXPECT_EQ(old.glyphs[0].face->familyName(), "Amiri");  // still alive (asan would tell)
}

}  // namespace
}  // namespace engine
