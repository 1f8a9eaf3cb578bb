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

// The what text also becomes the test's name, so it must stay unique among the cases once its
// punctuation and spaces are replaced.
struct LoadCase {
    const char* what;
    const char* text;
    const char* fault;  // expected inside the one error message
};

class LibraryLoadErrors : public ::testing::TestWithParam<LoadCase> {};

// Runs once per LoadCase. The symbol at fault must be called Page and its text must hold a single
// fault, because the body looks for that name and for exactly one error.
TEST_P(LibraryLoadErrors, AreRefusedWithFileSymbolAndFault) {
    const LoadCase& c = GetParam();
    SymbolLibrary library;
    library.addText(c.text, "pages.lib");
    EXPECT_FALSE(library.finish());
    // Stops here on a wrong count, since the next lines index the first error; the list is printed
    // to show what came instead.
    ASSERT_EQ(library.errors().size(), 1u) << ::testing::PrintToString(library.errors());
    const std::string& msg = library.errors()[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the message has to open with the file name.
    EXPECT_EQ(msg.rfind("pages.lib:", 0), 0u) << msg;
    EXPECT_NE(msg.find("symbol Page"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.fault), std::string::npos) << msg;
    EXPECT_EQ(library.create("Page"), nullptr);  // a broken library makes nothing
}

// Frame ranges include both ends: 1-3 and 3-5 meet on frame 3, which is why the two btn1 children
// clash. Where a range or a stop is out of bounds, the expected message quotes the symbol's own
// range, such as 1-5 for frames=5.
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
        LoadCase{"unclosed symbol", "symbol Page frames=1\n", "not closed"},
        LoadCase{"stop out of range", "symbol Page frames=4\n  stop 5\nend\n",
                 "stop on frame 5, out of range 1-4"},
        LoadCase{"stop without a frame", "symbol Page frames=4\n  stop last\nend\n",
                 "'stop' needs a frame number"},
        LoadCase{"stop given twice", "symbol Page frames=4\n  stop 2\n  stop 2\nend\n",
                 "given twice"},
        LoadCase{"empty class", "symbol Page class= frames=4\nend\n", "class= needs"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "label
        // used twice" becomes "label_used_twice". The cast matters because std::isalnum is
        // undefined for negative char values.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

// One page symbol uses most kinds of child, and the checks read the settings back from the clip
// built out of it. Class, image provider and decorator are set before the text is added.
TEST(SymbolLibrary, MakesArtWithItsSettingsAndRegisteredClassesForTheirSymbols) {
    struct Page : engine::Clip {};
    int decorated = 0;
    SymbolLibrary good;
    // The class is registered under the symbol's own name, so Page needs no class= to be built as
    // this type.
    good.classes().add<Page>("Page");
    // Stands in for reading logo.png: a 64 by 32 picture, four bytes per pixel, all of them 255.
    // Its height is what the logo check below relies on.
    good.setImageProvider([](const std::string&) {
        auto data = std::make_shared<engine::BitmapData>();
        data->width = 64;
        data->height = 32;
        data->rgba.assign(64 * 32 * 4, 255);
        return data;
    });
    // Adds one for a clip made from Page and zero for others, so the button inside the page does
    // not raise the count.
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
    // Names used by a child are looked up across the whole library, which lets Page place Next
    // before Next is defined.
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
    // Colours are held as RGBA with alpha in the lowest byte, so #cc0000 without an alpha becomes
    // 0xcc0000ff, fully opaque.
    EXPECT_EQ(title->format().markColor, 0xcc0000ffu);
    EXPECT_EQ(title->format().align, engine::TextAlign::Right);
    EXPECT_EQ(page->childByName("logo"), nullptr);  // only from frame 2
    // The label sits on frame 2, the first of the logo's frames 2-3, so the jump puts the logo on
    // the page at once, without a tick.
    page->gotoAndStop("_takhti1_head");
    auto* logo = page->childAs<engine::Bitmap>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->width(), 128);
    // Giving w=128 doubles the picture's 64 across but does not scale the height in proportion,
    // which would have made it 64.
    EXPECT_EQ(logo->height(), 32);  // height left to the picture
    auto* next = page->childAs<engine::Button>("btnNext");
    ASSERT_NE(next, nullptr);
    // The stroke of 2 adds 1 on each side: 176 + 2 = 178, and at scale 0.5 that is 89.
    EXPECT_DOUBLE_EQ(next->width(), 88 + 1);  // 176 plus the stroke, at half scale
    // Audio lines are kept on the symbol's definition, so they are read through find rather than
    // from the clip.
    EXPECT_EQ(good.find("Page")->audio.size(), 1u);
}

// ----- class=: one registered class driving several symbols -----

struct Driver : engine::Clip {
    // Counts constructions, to show whether the library built this class or a plain clip. Being
    // static, it keeps its value from one test to the next.
    static int made;
    Driver() { ++made; }
};
int Driver::made = 0;

// Two symbols share one class, and the frame counts, children and labels must still come from each
// symbol's own definition. A symbol without class= and one naming an unregistered class cover the
// other outcomes.
TEST(SymbolLibrary, AClassNamedByClassDrivesEachSymbolWithItsOwnTimeline) {
    SymbolLibrary library;
    library.classes().add<Driver>("Driver");
    library.addText(R"(symbol p18_lesson class=Driver frames=2
  rect bg w=10 h=10
end
symbol p19_lesson class=Driver frames=5
  label 3 _1
end
symbol Plain frames=3
end
symbol Orphan class=NoSuchClass frames=2
end
)",
                    "pages.lib");
    ASSERT_TRUE(library.finish()) << ::testing::PrintToString(library.errors());
    // Other tests in this process build Drivers too, so the count starts again just before the two
    // that are measured.
    Driver::made = 0;
    auto a = library.createAs<Driver>("p18_lesson");
    auto b = library.createAs<Driver>("p19_lesson");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Driver::made, 2);
    EXPECT_EQ(a->totalFrames(), 2);
    EXPECT_NE(a->childByName("bg"), nullptr);
    EXPECT_EQ(b->totalFrames(), 5);
    EXPECT_TRUE(b->hasLabel("_1"));
    // The instance names the code that drives it, as the tree dump and log lines show it.
    EXPECT_EQ(a->className(), "Driver");
    EXPECT_EQ(library.create("Plain")->className(), "Plain");
    // A class the code does not register leaves a plain clip, with a log line.
    testing_support::LogCapture log;
    auto orphan = library.createAs<engine::Clip>("Orphan");
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->totalFrames(), 2);
    // Still 2, so the orphan was not built as a Driver.
    EXPECT_EQ(Driver::made, 2);
    // The capture begins just before the orphan is made, so the one line it holds comes from that
    // clip.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("NoSuchClass"), std::string::npos);
}

// ----- extend: children added to another file's symbol -----

constexpr const char* kBook = R"(symbol Book frames=3
  child mcBookMe Marker
end
symbol Marker
end
symbol Card
end
)";

// The first extend goes in front of mcBookMe with its own order kept, and the second, naming no
// child, goes to the end. The result is mcLesson, mcBack, mcBookMe, mcTop.
TEST(SymbolLibrary, AnExtendInsertsItsChildrenBeforeTheNamedOneOrAfterTheLast) {
    SymbolLibrary library;
    library.addText(kBook, "book.lib");
    library.addText(R"(extend Book before mcBookMe
  child mcLesson Card frames=2
  rect mcBack frames=2 w=5 h=5
end
extend Book
  child mcTop Card frames=3
end
)",
                    "page_02.lib");
    ASSERT_TRUE(library.finish()) << ::testing::PrintToString(library.errors());
    std::vector<std::string> order;
    // Each child remembers the file and line it was written on, even inside another file's symbol.
    // Later errors depend on that to point at the right place.
    for (const engine::ChildDef& c : library.find("Book")->children) {
        order.push_back(c.instanceName + "@" + c.where.file + ":" + std::to_string(c.where.line));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"mcLesson@page_02.lib:2", "mcBack@page_02.lib:3",
                                               "mcBookMe@book.lib:2", "mcTop@page_02.lib:6"}));
    testing_support::World world;
    auto book = library.createAs<engine::Clip>("Book");
    book->gotoAndStop(2);
    // On frame 2 mcTop is absent, as it is placed on frame 3 only. The two page children join
    // mcBookMe, which has no frames= and so is there too.
    ASSERT_EQ(book->children().size(), 3u);
    EXPECT_EQ(book->children()[0]->name(), "mcLesson");
    EXPECT_EQ(book->children()[2]->name(), "mcBookMe");  // still on top of the page
}

struct ExtendCase {
    const char* what;
    const char* text;
    const char* fault;  // inside the one error, which names the extend's file and line
    int line;
};

class ExtendErrors : public ::testing::TestWithParam<ExtendCase> {};

// The book loads first and is sound by itself, so the single error has to come from the extend and
// be reported against page_02.lib.
TEST_P(ExtendErrors, NameTheExtendsFileAndLine) {
    const ExtendCase& c = GetParam();
    SymbolLibrary library;
    library.addText(kBook, "book.lib");
    library.addText(c.text, "page_02.lib");
    EXPECT_FALSE(library.finish());
    ASSERT_EQ(library.errors().size(), 1u) << ::testing::PrintToString(library.errors());
    const std::string& msg = library.errors()[0];
    EXPECT_EQ(msg.rfind("page_02.lib:" + std::to_string(c.line) + ":", 0), 0u) << msg;
    EXPECT_NE(msg.find(c.fault), std::string::npos) << msg;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendErrors,
    ::testing::Values(
        ExtendCase{"name clash with the extended symbol's child",
                   "# two pages on one frame\nextend Book\n  child mcBookMe Card frames=1\nend\n",
                   "two children named 'mcBookMe' on one frame (the other at book.lib:2)", 3},
        ExtendCase{"frames beyond the extended symbol's",
                   "extend Book\n  child mcLesson Card frames=4\nend\n",
                   "placed on frames 4-4, out of range 1-3", 2},
        ExtendCase{"unknown symbol", "extend Nowhere\n  child mcLesson Card\nend\n",
                   "extends an unknown symbol", 1},
        ExtendCase{"unknown child to go before",
                   "extend Book before mcGone\n  child mcLesson Card\nend\n",
                   "no child of that name", 1},
        ExtendCase{"a child of an unknown symbol",
                   "extend Book\n  child mcLesson Nowhere frames=1\nend\n",
                   "unknown symbol 'Nowhere'", 2},
        ExtendCase{"a label", "extend Book\n  label 2 _x\nend\n", "adds children", 2},
        ExtendCase{"a word other than before", "extend Book below mcBookMe\n",
                   "optionally followed by 'before INSTANCE'", 1}),
    [](const auto& info) {
        // Same cleaning as for the load cases: "a label" becomes "a_label".
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

// ----- stop: an authored stop in a clip no class drives -----

TEST(SymbolLibrary, AClasslessClipStopsOnItsStopFrameEachTimeItPlaysThere) {
    SymbolLibrary library;
    library.classes().add<Driver>("Driver");
    // Both symbols have the same six frames and the same stop, so the class is all that can make
    // them behave differently.
    library.addText(R"(symbol Icon frames=6
  stop 4
end
symbol Driven class=Driver frames=6
  stop 4
end
)",
                    "icons.lib");
    ASSERT_TRUE(library.finish()) << ::testing::PrintToString(library.errors());
    auto icon = library.createAs<engine::Clip>("Icon");
    icon->runPendingEntry();
    // Three ticks go from frame 1 to frame 4; the other seven must leave the clip there.
    for (int i = 0; i < 10; ++i) {
        icon->tick();
    }
    EXPECT_EQ(icon->currentFrame(), 4);
    EXPECT_FALSE(icon->isPlaying());
    // Playing again from frame 1 shows that the stop is not used up by the first run.
    icon->gotoAndPlay(1);  // a tap plays it again, once
    for (int i = 0; i < 10; ++i) {
        icon->tick();
    }
    EXPECT_EQ(icon->currentFrame(), 4);
    EXPECT_FALSE(icon->isPlaying());
    // A class owns the frame scripts of the symbols it drives: the authored stop is not added.
    auto driven = library.createAs<Driver>("Driven");
    driven->runPendingEntry();
    // Four ticks go from frame 1 to frame 5, straight through the authored stop on 4.
    for (int i = 0; i < 4; ++i) {
        driven->tick();
    }
    EXPECT_EQ(driven->currentFrame(), 5);
    EXPECT_TRUE(driven->isPlaying());
}

// The three faults are the missing child of A, its label on frame 5 of 2, and the missing child of
// B. Checking therefore goes on within a symbol after a fault, and on to the next symbol.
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
    // addFolder returns nothing that is checked here; the failure shows in finish and in an error
    // that names the folder.
    library.addFolder("/nonexistent-folder-for-test");
    EXPECT_FALSE(library.finish());
    ASSERT_FALSE(library.errors().empty());
    EXPECT_NE(library.errors()[0].find("/nonexistent-folder-for-test"), std::string::npos);
}

}  // namespace
