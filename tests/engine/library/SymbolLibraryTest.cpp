// Loading the symbol library: what it makes, and every fault it refuses at load.

#include <gtest/gtest.h>

#include "engine/display/Bitmap.h"
#include "engine/display/Button.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/library/SymbolLibrary.h"
#include "support/TestRuntime.h"

namespace {

using engine::SymbolLibrary;

struct LoadCase {
    const char* what;
    const char* text;
    const char* fault;  // expected inside the one error message
};

class LibraryLoadErrors : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LibraryLoadErrors, AreRefusedWithFileSymbolAndFault) {
    const LoadCase& c = GetParam();
    SymbolLibrary library;
    library.addText(c.text, "pages.lib");
    EXPECT_FALSE(library.finish());
    ASSERT_EQ(library.errors().size(), 1u) << ::testing::PrintToString(library.errors());
    const std::string& msg = library.errors()[0];
    EXPECT_EQ(msg.rfind("pages.lib:", 0), 0u) << msg;
    EXPECT_NE(msg.find("symbol Page"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.fault), std::string::npos) << msg;
    EXPECT_EQ(library.create("Page"), nullptr);  // a broken library makes nothing
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryLoadErrors,
    ::testing::Values(
        LoadCase{"missing symbol", "symbol Page frames=2\n  child mcSound1 Nowhere\nend\n",
                 "unknown symbol 'Nowhere'"},
        LoadCase{"two children of one name on one frame",
                 "symbol Page frames=5\n  rect btn1 frames=1-3 w=1 h=1\n  rect btn1 frames=3-5 w=1 "
                 "h=1\nend\n",
                 "two children named 'btn1'"},
        LoadCase{"child frame out of range",
                 "symbol Page frames=5\n  rect box frames=4-6 w=1 h=1\nend\n", "out of range 1-5"},
        LoadCase{"label frame out of range", "symbol Page frames=5\n  label 9 _9\nend\n",
                 "out of range 1-5"},
        LoadCase{"label used twice", "symbol Page frames=5\n  label 1 _1\n  label 3 _1\nend\n",
                 "label \"_1\" is used twice"},
        LoadCase{"two labels on a frame", "symbol Page frames=5\n  label 2 _a\n  label 2 _b\nend\n",
                 "frame 2 has two labels"},
        LoadCase{"symbol that contains itself", "symbol Page frames=1\n  child again Page\nend\n",
                 "which contains it in turn"},
        LoadCase{"defined twice", "symbol Page frames=1\nend\nsymbol Page frames=2\nend\n",
                 "defined twice"},
        LoadCase{"unknown keyword", "symbol Page frames=1\n  sprite x\nend\n",
                 "unknown keyword 'sprite'"},
        LoadCase{"bad number", "symbol Page frames=1\n  rect r w=wide h=1\nend\n",
                 "w must be a number"},
        LoadCase{"unclosed symbol", "symbol Page frames=1\n", "not closed"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

TEST(SymbolLibrary, MakesArtWithItsSettingsAndRegisteredClassesForTheirSymbols) {
    struct Page : engine::Clip {};
    int decorated = 0;
    SymbolLibrary good;
    good.classes().add<Page>("Page");
    good.setImageProvider([](const std::string&) {
        auto data = std::make_shared<engine::BitmapData>();
        data->width = 64;
        data->height = 32;
        data->rgba.assign(64 * 32 * 4, 255);
        return data;
    });
    good.setClipDecorator(
        [&](engine::Clip&, const engine::SymbolDef& s) { decorated += s.name == "Page"; });
    good.addText(R"(# a page
symbol Page frames=3
  label 2 _takhti1_head
  rect bg w=750 h=1334 gradient=#ffffff,#eeeeee@90
  text txtTitle x=10 y=20 w=700 h=90 font=nastaliq size=40 color=#202020 marks=#cc0000 align=right "سبق 12: Alif"
  bitmap logo src=logo.png x=5 y=6 w=128 frames=2-3
  child btnNext Next x=600 y=1200 scale=0.5
  audio page_snd from=1
end
symbol Next kind=button
  roundrect - w=176 h=176 r=30 fill=#336699 stroke=#000000 strokeWidth=2
end
)",
                 "good.lib");
    ASSERT_TRUE(good.finish()) << ::testing::PrintToString(good.errors());
    auto page = good.createAs<Page>("Page");
    ASSERT_TRUE(page);
    EXPECT_EQ(decorated, 1);
    EXPECT_EQ(page->className(), "Page");
    EXPECT_EQ(page->totalFrames(), 3);
    auto* title = page->childAs<engine::TextField>("txtTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "سبق 12: Alif");
    EXPECT_EQ(title->format().font, "nastaliq");
    EXPECT_EQ(title->format().markColor, 0xcc0000ffu);
    EXPECT_EQ(title->format().align, engine::TextAlign::Right);
    EXPECT_EQ(page->childByName("logo"), nullptr);  // only from frame 2
    page->gotoAndStop("_takhti1_head");
    auto* logo = page->childAs<engine::Bitmap>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->width(), 128);
    EXPECT_EQ(logo->height(), 32);  // height left to the picture
    auto* next = page->childAs<engine::Button>("btnNext");
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->width(), 88 + 1);  // 176 plus the stroke, at half scale
    EXPECT_EQ(good.find("Page")->audio.size(), 1u);
}

TEST(SymbolLibrary, AllFaultsAreReportedNotOnlyTheFirst) {
    SymbolLibrary library;
    library.addText(
        "symbol A frames=2\n  child x Missing\n  label 5 _5\nend\nsymbol B\n  child y "
        "AlsoMissing\nend\n",
        "many.lib");
    EXPECT_FALSE(library.finish());
    EXPECT_EQ(library.errors().size(), 3u) << ::testing::PrintToString(library.errors());
}

TEST(SymbolLibrary, AFolderWithoutLibraryFilesIsAnError) {
    SymbolLibrary library;
    library.addFolder("/nonexistent-folder-for-test");
    EXPECT_FALSE(library.finish());
    ASSERT_FALSE(library.errors().empty());
    EXPECT_NE(library.errors()[0].find("/nonexistent-folder-for-test"), std::string::npos);
}

}  // namespace
