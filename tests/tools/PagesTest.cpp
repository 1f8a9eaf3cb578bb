// Lesson pages: the page source read line by line, its faults at their lines, and a fixture of
// four pages through the whole content build (stand-in voice): buttons that match their
// segments, the numbering of lead-ins, headings and notes, the page's placement below the
// bookmark widget, long pages, the indicator, the random layout and the small pieces, and
// tiles that hold their text.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/library/SymbolLibrary.h"
#include "engine/sound/take/RecordingPlan.h"
#include "tests/tools/ContentTestSupport.h"
#include "tools/content_build/ContentBuilder.h"
#include "tools/content_build/PageSource.h"
#include "tools/content_build/TextInk.h"

namespace {

using namespace content_testing;
using contentbuild::PageSegment;
using contentbuild::PageSource;

// Checks lesson pages in two ways: parsed straight from strings written in the tests, and built
// from a copied fixture folder into a library that is then read back. The parser adds its faults
// to a vector of texts led by file and line, and the parsing tests compare those. Each PagesBuild
// test has its own scratch folder and class registry; it calls build() first, and library() then
// loads the output once and keeps it. From there a test follows symbol names, from book to lesson
// to container to button, and compares labels, frames and rectangles. A tone synthesiser supplies
// the sound in place of a voice.
PageSource parse(const std::string& text, std::vector<std::string>& errors,
                 const std::string& file = "pages/p18.page") {
    return contentbuild::parsePageSource(text, file, errors);
}

// ----- the source -----

TEST(PageSource, NumbersItemsAndNotesInWrittenOrderAroundTheLeadInAndHeading) {
    std::vector<std::string> errors;
    const PageSource page = parse(R"(page 18
controller Ctrl
sound mcSound1 Snd
lead-in ur یہ زبر ہے
item بَ = ar بَا + ur زبر + ar بَ
heading ur حروف
item جَ
note ur شاباش
item خَ = ar خَا
button btn_takhtino11 بَا\nتَا
)",
                                  errors);
    ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    const contentbuild::PageSound* main = page.sound("mcSound1");
    ASSERT_NE(main, nullptr);
    std::vector<std::string> labels;
    for (const PageSegment& s : main->segments) {
        labels.push_back(s.label);
    }
    // The lead-in has no label and the heading has its own, so neither uses up a number. Items and
    // notes share one count: the first two items are 1 and 2, the note is 3 and the last item is
    // 4.
    EXPECT_EQ(labels, (std::vector<std::string>{"", "_1", "_takhti1_head", "_2", "_3", "_4"}));
    // A note takes its number and no button: the item after it is segment 4.
    std::vector<int> numbers;
    for (const contentbuild::PageItem& item : page.items()) {
        numbers.push_back(item.number);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4}));
    // Index 1 is the first item, since the lead-in takes index 0. Its speech is split at each '+'
    // into three parts, and each part carries the language written before it.
    const PageSegment& spelled = main->segments[1];
    ASSERT_EQ(spelled.parts.size(), 3u);
    EXPECT_EQ(spelled.parts[1].language, "ur");
    EXPECT_EQ(spelled.parts[1].text, "زبر");
    const PageSegment& plain = main->segments[3];  // speech left out: the printed text, in Arabic
    ASSERT_EQ(plain.parts.size(), 1u);
    EXPECT_EQ(plain.parts[0].language, "ar");
    EXPECT_EQ(plain.parts[0].text, "جَ");
    ASSERT_EQ(page.buttons.size(), 1u);
    // In the raw string above, \n is a backslash and a letter; the parser has to turn the pair
    // into a real line break.
    EXPECT_EQ(page.buttons[0].text, "بَا\nتَا");
}

// `what` is turned into the test's name, and `fault` is a fragment of the expected message, not
// all of it.
struct BadLine {
    const char* what;
    const char* line;  // written as line 5 of a good page, inside its mcSound1 section
    const char* fault;
};

class PageSourceFaults : public ::testing::TestWithParam<BadLine> {};

TEST_P(PageSourceFaults, AreReportedAtTheirLine) {
    const BadLine& c = GetParam();
    const std::string text = std::string("page 18\ncontroller Ctrl\nsound mcSound1 Snd\nitem بَ\n") +
                             c.line + "\nitem تَ\n";
    std::vector<std::string> errors;
    parse(text, errors);
    // Exactly one error is allowed, so a bad line must not set off others. A second 'page 19', for
    // example, may be reported as a repeat but not also as a page that disagrees with the file
    // name p18.page.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0].rfind("pages/p18.page:5: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PageSourceFaults,
    ::testing::Values(
        BadLine{"unknown statement", "colour red", "unknown statement 'colour'"},
        BadLine{"page given twice", "page 19", "'page' is given twice (first on line 1)"},
        BadLine{"too many columns", "columns 9", "'columns' takes a whole number from 1 to 8"},
        BadLine{"a cell too low for a finger", "cell-height 60", "from 88 to 600"},
        BadLine{"unknown container", "container grid", "'container' takes btnCon1"},
        BadLine{"unknown sound element", "sound mcSound9 Snd", "'sound' names the element"},
        BadLine{"a sound element twice", "sound mcSound1 Other", "given twice"},
        BadLine{"speech without its language", "item بَ = بَا", "starts with its language"},
        BadLine{"an empty part", "item بَ = ar بَا + ur", "the 'ur' part has no words"},
        BadLine{"speech left out after =", "item بَ =", "the item's speech after '=' is missing"},
        BadLine{"a late lead-in", "lead-in ur اب", "the first segment of its section"},
        BadLine{"an intro clip without frames", "intro-clip Intro", "needs a class and its frame"},
        BadLine{"a button without text", "button btnHead", "an instance name and the text"},
        BadLine{"long with a word", "long yes", "stands alone"},
        BadLine{"not UTF-8", "title \xff\xfe", "not valid UTF-8"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            // Test names may hold only letters, digits and underscores, so "a late lead-in"
            // becomes a_late_lead_in. The cast matters because isalnum is undefined for a negative
            // char. Two descriptions that differ in punctuation alone would end up with the same
            // name.
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

TEST(PageSource, WholePageFaultsNameTheLineTheyConcern) {
    struct Case {
        const char* text;
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"controller C\n", "pages/p18.page", "pages/p18.page:1: the page has no 'page N' line"},
        {"page 19\ncontroller C\n", "pages/p18.page",
         "pages/p18.page:1: the file p18.page holds page 19"},
        {"page 18\n", "pages/p18.page", "pages/p18.page:1: the page has no 'controller CLASS'"},
        {"page 18\ncontroller C\nitem بَ\nsound mcSound1 S\nitem تَ\n", "pages/p18.page",
         "pages/p18.page:3: items are written either in the mcSound1 section or before"},
        {"page 18\ncontroller C\nsubtitle زبر\n", "pages/p18.page",
         "pages/p18.page:3: a subtitle needs its 'sound mcSubTitle CLASS' section"},
        {"page 18\ncontroller C\ncontainer random\nsound mcSound1 S\nnote ur اب\nitem بَ\n",
         "pages/p18.page", "pages/p18.page:6: a random layout shows item k"},
        {"page 18\ncontroller C\nsound mcHeadSnd S\nitem بَ\n", "pages/p18.page",
         "pages/p18.page:4: items are the buttons of mcSound1"},
        {"page 18\ncontroller C\nsound mcSound2 S\n", "pages/p18.page",
         "pages/p18.page:3: sound mcSound2 has no segments"},
        {"page 18\ncontroller C\nlong\nintro-clip I 4\n", "pages/p18.page",
         "pages/p18.page:4: a long page's sheet would scroll under the intro clip's badge"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        parse(c.text, errors, c.file);
        // Unlike the single-line cases, this accepts other errors beside the expected one, and
        // compares just the start of the text.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.rfind(c.expected, 0) == 0;
        });
        EXPECT_TRUE(found) << c.expected << "\n" << ::testing::PrintToString(errors);
    }
}

// ----- the fixture through the build -----

engine::ClassNeeds soundClip(int count, std::vector<int> fixed = {}) {
    engine::ClassNeeds needs;
    // front() and back() are undefined on an empty vector, hence the test. Both values are copied
    // out before the list is moved into the layout.
    const int first = fixed.empty() ? 0 : fixed.front();
    const int last = fixed.empty() ? 0 : fixed.back();
    needs.soundClip = engine::SoundClipLayout{count, first, last, std::move(fixed)};
    return needs;
}

class PagesBuild : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests work on a copy, so one of them can rewrite a page without touching the fixture
        // that the others read.
        copyFolder(std::string(LUMIVARA_TEST_FIXTURES) + "/pages/source", source());
        auto none = [] { return engine::DisplayObjectPtr{}; };
        for (const char* controller : {"Ctrl", "CtrlLong", "CtrlRandom", "CtrlIcon", "IntroCls"}) {
            classes.add(controller, none);
        }
        // Each count has to equal the number of segments that the page's section makes, or the
        // build fails. For Snd1 these are the lead-in, the heading, five items and a note, which
        // makes 8.
        classes.add("Snd1", none, soundClip(8));
        // The one class here with a fixed list, so the build has to put the end frames at exactly
        // 70 and 200.
        classes.add("Head", none, soundClip(2, {70, 200}));
        classes.add("SndLong", none, soundClip(9));
        classes.add("Snd24", none, soundClip(2));
        classes.add("SubCls", none, soundClip(2));
    }

    std::string source() const { return scratch / "content"; }
    std::string out() const { return scratch / "built"; }

    // With strictPages on, a page that does not fit fails the build; with it off, the page is left
    // out and a note says so. The registry is passed by pointer, so a class a test adds before
    // calling this takes part in the build.
    contentbuild::BuildResult build(bool strictPages = true) {
        contentbuild::BuildOptions options;
        options.sourceDir = source();
        options.outDir = out();
        options.classes = &classes;
        options.fonts = false;
        options.strictPages = strictPages;
        return contentbuild::buildContent(
            options, {&synthesiser, &programs.encoder, &programs.tempo, &programs.rasteriser});
    }

    /// The built library, extends merged, as the app loads it.
    const engine::SymbolLibrary& library() {
        // Loaded on the first call and kept, so a test that builds twice must not call this until
        // after the build it wants to inspect.
        if (!library_) {
            library_ = std::make_unique<engine::SymbolLibrary>();
            library_->addFolder(out() + "/library");
            EXPECT_TRUE(library_->finish()) << ::testing::PrintToString(library_->errors());
        }
        return *library_;
    }
    // A missing symbol is recorded as a failure and an empty definition returned, so the caller's
    // reference stays valid. The test goes on, and later checks on the empty definition may fail
    // as well.
    const engine::SymbolDef& symbol(const std::string& name) {
        const engine::SymbolDef* s = library().find(name);
        EXPECT_NE(s, nullptr) << name;
        static const engine::SymbolDef none;
        return s != nullptr ? *s : none;
    }
    // Returns null when no child has the name, so callers assert on the result before they use it.
    // The pointer leads into the symbol's own list and is good for as long as the library is kept.
    static const engine::ChildDef* child(const engine::SymbolDef& s, const std::string& name) {
        for (const engine::ChildDef& c : s.children) {
            if (c.instanceName == name) {
                return &c;
            }
        }
        return nullptr;
    }
    // Frames are dropped and equal labels fall together, so this answers which labels exist, not
    // where or how often.
    static std::set<std::string> labelsOf(const engine::SymbolDef& s) {
        std::set<std::string> out;
        for (const auto& [frame, label] : s.labels) {
            out.insert(label);
        }
        return out;
    }

    ScratchFolder scratch;
    engine::ClassRegistry classes;
    ToneSynthesiser synthesiser;
    contentbuild::StandardTools programs;
    std::unique_ptr<engine::SymbolLibrary> library_;
};

TEST_F(PagesBuild, EachItemButtonPlaysItsOwnSegmentAndNotesHaveNone) {
    const contentbuild::BuildResult result = build();
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
    const engine::SymbolDef& sound = symbol("p18_mcSound1");
    EXPECT_EQ(sound.className, "Snd1");
    // Seven labels for eight recordings, because the lead-in has none.
    EXPECT_EQ(labelsOf(sound),
              (std::set<std::string>{"_takhti1_head", "_1", "_2", "_3", "_4", "_5", "_6"}));
    // The lead-in is the unlabelled first segment, from frame 2.
    ASSERT_EQ(sound.audio.size(), 8u);
    EXPECT_EQ(sound.audio[0].asset, "p18_mcSound1-01");
    EXPECT_EQ(sound.audio[0].fromFrame, 2);
    // With no label on the lead-in, the first label has to sit on the frame where the second
    // recording starts. A label set too early would send its button into the lead-in.
    EXPECT_EQ(sound.labels.begin()->first, sound.audio[1].fromFrame);

    const engine::SymbolDef& lesson = symbol("p18_lesson");
    EXPECT_EQ(lesson.className, "Ctrl");
    const engine::ChildDef* container = child(lesson, "btnCon1");
    ASSERT_NE(container, nullptr);
    std::vector<std::string> buttons;
    for (const engine::ChildDef& c : symbol(container->symbol).children) {
        buttons.push_back(c.instanceName);
        // Cutting the three letters "btn" leaves the number, so btn5 needs the label _5 in the
        // sound clip. This pairing is what leads a tap to its own segment.
        EXPECT_EQ(labelsOf(sound).count("_" + c.instanceName.substr(3)), 1u) << c.instanceName;
    }
    // The note is segment 4; the item after it keeps its segment's number.
    EXPECT_EQ(buttons, (std::vector<std::string>{"btn1", "btn2", "btn3", "btn5", "btn6"}));
}

TEST_F(PagesBuild, TheRecordingPlanWalksEachPagesSegmentsWithWhatTheirButtonsShow) {
    ASSERT_TRUE(build().ok());
    std::vector<std::string> problems;
    const std::vector<engine::PlannedRecording> plan = engine::readRecordingPlan(out(), problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    std::vector<engine::PlannedRecording> p18;
    int lastPage = 0;
    for (const engine::PlannedRecording& r : plan) {
        // Equal page numbers are fine, since a page has many recordings, but the number may never
        // go back.
        EXPECT_GE(r.page, lastPage) << "pages in book order: " << r.name;
        lastPage = r.page;
        if (r.page == 18) {
            p18.push_back(r);
        }
    }
    // mcSound1's lead-in, heading, three items, a note and two items; then mcHeadSnd's two.
    ASSERT_EQ(p18.size(), 10u);
    EXPECT_EQ(p18[0].name, "p18_mcSound1-01");
    EXPECT_EQ(p18[0].label, "");
    EXPECT_EQ(p18[1].label, "_takhti1_head");
    // The two numberings differ. The name counts every segment of the section from 01, so the
    // first item is 03 after the lead-in and heading, while its label counts items and notes and
    // is _1.
    EXPECT_EQ(p18[2].name, "p18_mcSound1-03");
    EXPECT_EQ(p18[2].label, "_1");
    EXPECT_EQ(p18[2].printed, "بَ");
    ASSERT_EQ(p18[2].parts.size(), 3u);
    EXPECT_EQ(p18[2].parts[1].text, "زبر");
    EXPECT_EQ(p18[5].printed, "") << "a note has no button";
    EXPECT_EQ(p18[6].printed, "مَ");
    // Index 8 is the first recording after mcSound1's eight, and the numbering in the name starts
    // again at 01 for the new section.
    EXPECT_EQ(p18[8].name, "p18_mcHeadSnd-01");
    EXPECT_EQ(p18[8].source, "pages/p18.page");
}

TEST_F(PagesBuild, ASectionsClassFixesItsEndFramesAndThePageSitsBelowTheBookmarkWidget) {
    ASSERT_TRUE(build().ok());
    const engine::SymbolDef& head = symbol("p18_mcHeadSnd");
    EXPECT_EQ(head.className, "Head");
    EXPECT_EQ(head.data.at("endFrames"), "70,200");

    const engine::SymbolDef& book = symbol("mcCon_24");
    ASSERT_FALSE(book.children.empty());
    // Later children are drawn over earlier ones, so the widget has to remain last in the list; a
    // page placed after it would cover it.
    EXPECT_EQ(book.children.back().instanceName, "mcBookMe");
    std::map<std::string, std::string> onPage18;
    for (const engine::ChildDef& c : book.children) {
        // Frame 18 of the book is page 18. Children present on all frames belong to no single page
        // and are passed over, as is the bookmark widget, which leaves what the build placed for
        // this page.
        if (!c.allFrames && c.frames.contains(18) && c.instanceName != "mcBookMe") {
            onPage18[c.instanceName] = c.symbol;
        }
    }
    EXPECT_EQ(onPage18, (std::map<std::string, std::string>{{"mcLesson", "p18_lesson"},
                                                            {"mcSound1", "p18_mcSound1"},
                                                            {"mcHeadSnd", "p18_mcHeadSnd"}}));
}

TEST_F(PagesBuild, TilesAreFingerSizedApartAndHoldTheirText) {
    ASSERT_TRUE(build().ok());
    contentbuild::TextInk ink;
    // The two pages keep their buttons in containers of different names, btnCon1 and mcBtnCon, so
    // both ways of finding them are covered.
    for (const char* page : {"p18", "p02"}) {
        const engine::SymbolDef& lesson = symbol(std::string(page) + "_lesson");
        const engine::ChildDef* container =
            child(lesson, std::string(page) == "p18" ? "btnCon1" : "mcBtnCon");
        ASSERT_NE(container, nullptr);
        std::vector<engine::Rect> tiles;
        for (const engine::ChildDef& placed : symbol(container->symbol).children) {
            const engine::SymbolDef& button = symbol(placed.symbol);
            ASSERT_EQ(button.kind, engine::SymbolDef::Kind::Button);
            const engine::ChildDef& tile = button.children.front();
            // The position comes from where the button is placed in the container and the size
            // from its first child, the tile's shape. Both are needed to compare tiles with each
            // other.
            const engine::Rect r{placed.x, placed.y, tile.shape.rect.width, tile.shape.rect.height};
            EXPECT_GE(r.width, 88);
            EXPECT_GE(r.height, 88);
            EXPECT_GE(r.x, 20);
            EXPECT_LE(r.x + r.width, 730);
            for (const engine::Rect& other : tiles) {
                // Two tiles are apart if they are separated along either axis; touching edges
                // count as apart, so a tile ending at x 120 may stand beside one starting there.
                // Each tile is compared with those before it, which covers every pair once.
                const bool apart = r.x + r.width <= other.x || other.x + other.width <= r.x ||
                                   r.y + r.height <= other.y || other.y + other.height <= r.y;
                EXPECT_TRUE(apart) << placed.instanceName;
            }
            tiles.push_back(r);
            const engine::ChildDef& text = button.children.back();
            ASSERT_EQ(text.kind, engine::ChildDef::Kind::Text);
            // Measures the drawn glyphs, not the text field, because marks above and below the
            // letters can reach outside the field. The box is relative to the field, so the
            // field's own position is added before comparing with the tile.
            const contentbuild::InkBox box = ink.ink(text.text, text.format, text.width);
            EXPECT_GE(text.x + box.left, 0) << page << " " << text.text;
            EXPECT_LE(text.x + box.right, r.width) << page << " " << text.text;
            EXPECT_GE(text.y + box.top, 0) << page << " " << text.text;
            EXPECT_LE(text.y + box.bottom, r.height) << page << " " << text.text;
        }
    }
}

TEST_F(PagesBuild, ALongPageScrollsAsTheSheetWithItsMarginAndTheIndicatorFollowsTheVoice) {
    ASSERT_TRUE(build().ok());
    const engine::SymbolDef& book = symbol("mcCon_24");
    // A long page's lesson is placed under the instance name "clip", where page 18's is called
    // mcLesson. Searching by that name on frame 2 therefore also shows that the page was built as
    // a scrolling sheet.
    const auto sheet =
        std::find_if(book.children.begin(), book.children.end(), [](const engine::ChildDef& c) {
            return !c.allFrames && c.frames.contains(2) && c.instanceName == "clip";
        });
    ASSERT_NE(sheet, book.children.end());
    EXPECT_EQ(sheet->symbol, "p02_lesson");
    const engine::SymbolDef& lesson = symbol("p02_lesson");
    const engine::ChildDef& full = lesson.children[0];
    const engine::ChildDef& card = lesson.children[1];
    EXPECT_EQ(full.shape.fill.kind, engine::Paint::Kind::Solid);
    // The colour's low byte is its alpha, and zero there makes the shape invisible while it still
    // gives the sheet its height.
    EXPECT_EQ(full.shape.fill.color & 0xff, 0u) << "the sheet's full height is transparent";
    EXPECT_GT(full.shape.rect.height, 1024);
    // The sheet ends 330 below the card's lower edge: a card at y 100 with height 1200 would need
    // a sheet 1630 high.
    EXPECT_DOUBLE_EQ(full.shape.rect.height, card.y + card.shape.rect.height + 330);

    const engine::SymbolDef& sound = symbol("p02_mcSound1");
    const engine::SymbolDef& indicator = symbol("p02_indicator");
    // Class, length, labels and end frames must all equal the sound clip's, or the indicator would
    // fall out of step with the voice. It carries no audio itself, so nothing is heard twice.
    EXPECT_EQ(indicator.className, sound.className);
    EXPECT_EQ(indicator.frames, sound.frames);
    EXPECT_EQ(indicator.labels, sound.labels);
    EXPECT_EQ(indicator.data.at("endFrames"), sound.data.at("endFrames"));
    EXPECT_TRUE(indicator.audio.empty());
    // Item 2's badge shows while its segment plays, and only then.
    const int from = std::find_if(sound.labels.begin(), sound.labels.end(), [](const auto& l) {
                         return l.second == "_2";
                     })->first;
    int shown = 0;
    for (const engine::ChildDef& c : indicator.children) {
        // Looks at the frame where segment 2 starts and counts the texts visible there. Exactly
        // one may show, so a badge whose frames ran on from item 1 would fail the count.
        if (c.kind == engine::ChildDef::Kind::Text && c.frames.contains(from)) {
            EXPECT_EQ(c.text, "ب");
            ++shown;
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_NE(child(lesson, "mcIndicator"), nullptr);
    EXPECT_NE(child(lesson, "mcHead_1"), nullptr);
}

TEST_F(PagesBuild, RandomPicturesIconIntroAndSubtitleAreWhereTheirClassesLookForThem) {
    ASSERT_TRUE(build().ok());
    const engine::ChildDef* pictures = child(symbol("p03_lesson"), "mcRandomAlim");
    ASSERT_NE(pictures, nullptr);
    const engine::SymbolDef& layout = symbol(pictures->symbol);
    // One place for each of the six items, named pic1 to pic6, so index 5 is pic6. The picture put
    // in a place has six frames, which lets any item appear there.
    ASSERT_EQ(layout.children.size(), 6u);
    EXPECT_EQ(layout.children[5].instanceName, "pic6");
    const engine::SymbolDef& picture = symbol(layout.children[0].symbol);
    EXPECT_EQ(picture.frames, 6);  // frame k shows item k

    const engine::ChildDef* icon = child(symbol("p24_lesson"), "mcIcon");
    ASSERT_NE(icon, nullptr);
    const engine::SymbolDef& iconSymbol = symbol(icon->symbol);
    ASSERT_EQ(iconSymbol.stops.size(), 1u);
    // The single stop has to be on the last frame: an earlier one would cut the animation short,
    // and with none the clip would loop.
    EXPECT_EQ(iconSymbol.stops[0].frame, iconSymbol.frames);  // plays once, rests at its end

    const engine::SymbolDef& intro = symbol("p24_intro");
    EXPECT_EQ(intro.className, "IntroCls");
    EXPECT_EQ(intro.frames, 4);
    // A voweled board is read in the Quranic face; an Urdu label with an izafat in Nastaliq.
    const engine::ChildDef* board = child(symbol("p24_lesson"), "btn_takhtino11");
    ASSERT_NE(board, nullptr);
    // A button's text is its last child, after the tile, so back() reaches the text's format and
    // wording.
    EXPECT_EQ(symbol(board->symbol).children.back().format.font, "quran");
    EXPECT_EQ(symbol(board->symbol).children.back().text, "بَا بِیْ بُوْ\nتَا تِیْ تُوْ");
    const engine::ChildDef* heading = child(symbol("p02_lesson"), "mcHead_1");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(symbol(heading->symbol).children.back().format.font, "nastaliq");

    // The caption is the subtitle clip's own art, so a tap on it reaches the clip.
    const engine::SymbolDef& subtitle = symbol("p24_mcSubTitle");
    const auto box = std::find_if(
        subtitle.children.begin(), subtitle.children.end(),
        [](const engine::ChildDef& c) { return c.kind == engine::ChildDef::Kind::Shape; });
    ASSERT_NE(box, subtitle.children.end());
    // The box is what a finger hits, so it is held to the same minimum height of 88 as the item
    // tiles.
    EXPECT_GE(box->shape.rect.height, 88);
    EXPECT_EQ(box->where.file, "page_24.lib");
}

TEST_F(PagesBuild, AGridThatOverrunsAPageThatDoesNotScrollIsRefusedOrLeftOut) {
    std::string page = readFile(source() + "/pages/p02.page");
    // Takes out the word and its line break, five characters, which turns the copied page into one
    // that does not scroll. If the fixture lost that line, find would return npos and erase would
    // throw.
    page.erase(page.find("long\n"), 5);
    writeFile(source() + "/pages/p02.page", page);
    const contentbuild::BuildResult strict = build();
    ASSERT_FALSE(strict.ok());
    // One error means that the other pages still build without fault and that the overrun is
    // reported once.
    EXPECT_EQ(strict.errors.size(), 1u) << ::testing::PrintToString(strict.errors);
    EXPECT_EQ(strict.errors[0].rfind("pages/p02.page:", 0), 0u) << strict.errors[0];
    EXPECT_NE(strict.errors[0].find("make the page `long`"), std::string::npos);

    // Same sources and output folder, now with strictPages off. Page 2 must be missing from the
    // library while page 18 is still there, so one bad page does not take the others with it.
    const contentbuild::BuildResult lenient = build(false);
    ASSERT_TRUE(lenient.ok()) << ::testing::PrintToString(lenient.errors);
    const bool noted = std::any_of(lenient.notes.begin(), lenient.notes.end(), [](const auto& n) {
        return n.rfind("pages/p02.page:", 0) == 0 &&
               n.find("(the page is left out)") != std::string::npos;
    });
    EXPECT_TRUE(noted);
    EXPECT_EQ(library().find("p02_lesson"), nullptr);
    EXPECT_NE(library().find("p18_lesson"), nullptr);
}

TEST_F(PagesBuild, ASectionMustMakeAsManySegmentsAsItsClassHasEndFrames) {
    // Adding a class under a name already registered replaces its needs. Snd1 now asks for 9 end
    // frames while the section still makes 8 segments; the other classes keep their matching
    // counts, so a single error is expected.
    classes.add(
        "Snd1", [] { return engine::DisplayObjectPtr{}; }, soundClip(9));
    const contentbuild::BuildResult result = build();
    ASSERT_FALSE(result.ok());
    ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(result.errors[0],
              "pages/p18.page:8: mcSound1: Snd1 has 9 end frames, so 9 segments; this section "
              "makes 8");
}

}  // namespace
