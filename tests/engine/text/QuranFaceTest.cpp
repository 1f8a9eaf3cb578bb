// The face of the Quranic text and the lesson letters draws everything the primer prints in the
// Indo-Pak style by itself, so no letter or sign of it falls back to a face of other shapes, and
// a verse end holds its number inside its sign; the sukun takes the Indo-Pak form.

#include <gtest/gtest.h>

#include <string>

#include "engine/display/CharRestriction.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

using lumivara_test::glyphName;
using lumivara_test::inkBox;
using lumivara_test::layoutText;

TEST(QuranFace, HasEveryLetterAndSignThePrimerPrints) {
    SKIP_WITHOUT_FAMILY("quran");
    const FontFace& face = *lumivara_test::standardFonts()->face("quran", false);
    struct Group {
        const char* what;
        const char32_t* chars;
    };
    for (const Group& g : {
             Group{"Urdu letters", U"کہھےیۃٹڈڑںپچژگ"},
             Group{"Arabic letters", U"ابتثجحخدذرزسشصضطظعغفقكلمنهوىيءآأإؤئٱ"},
             Group{"vowels, tanween, jazm, shadda, madda",
                   U"\u064e\u0650\u064f\u064b\u064d\u064c\u0652\u0651\u0653\u08f0\u08f1\u08f2"},
             Group{"standing vowels", U"\u0670\u0656\u0657\u0658\u065f"},
             Group{"small high signs",
                   U"\u06e1\u06e2\u06e3\u06e4\u06e5\u06e6\u06e7\u06e8\u06ea"
                   U"\u06eb\u06ec\u06ed\u06d6\u06d7\u06d8\u06d9\u06da\u06db"},
             Group{"verse end and digits", U"\u06dd٠١٢٣٤٥٦٧٨٩۰۱۲۳۴۵۶۷۸۹"},
         }) {
        for (const char32_t* c = g.chars; *c != 0; ++c) {
            EXPECT_TRUE(face.hasCodepoint(*c))
                << g.what << ": no U+" << std::hex << static_cast<unsigned>(*c);
        }
    }
}

TEST(QuranFace, VerseEndHoldsItsNumberInsideItsSign) {
    SKIP_WITHOUT_FAMILY("quran");
    const double size = 60;
    for (const char* text : {"۝١", "۝١٢", "۝۱۲۳", "بِ ۝٧"}) {
        SCOPED_TRACE(text);
        const TextLayout layout = layoutText(text, "quran", size);
        const std::u32string chars = decodeUtf8(text);
        const PlacedGlyph* sign = nullptr;
        for (const PlacedGlyph& g : layout.glyphs) {
            if (chars[g.cluster] == 0x06DD) {
                sign = &g;
            }
        }
        ASSERT_NE(sign, nullptr);
        const Rect ring = inkBox(*sign, size);
        int digits = 0;
        for (const PlacedGlyph& g : layout.glyphs) {
            const char32_t c = chars[g.cluster];
            if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) {
                ++digits;
                const Rect digit = inkBox(g, size);
                EXPECT_GE(digit.x, ring.x) << glyphName(g);
                EXPECT_LE(digit.right(), ring.right()) << glyphName(g);
                EXPECT_GE(digit.y, ring.y) << glyphName(g);
                EXPECT_LE(digit.bottom(), ring.bottom()) << glyphName(g);
            }
        }
        EXPECT_GT(digits, 0);
    }
}

// Urdu readers learn the sukun as the jazm of their Qaida, an open half circle.
TEST(QuranFace, SukunIsDrawnAsTheJazm) {
    SKIP_WITHOUT_FAMILY("quran");
    const TextLayout layout = layoutText("بْ", "quran", 60);
    const PlacedGlyph* sukun = nullptr;
    for (const PlacedGlyph& g : layout.glyphs) {
        sukun = g.cluster == 1 ? &g : sukun;
    }
    ASSERT_NE(sukun, nullptr);
    EXPECT_EQ(glyphName(*sukun), "uni0652.leftOpen");
}

}  // namespace
}  // namespace engine
