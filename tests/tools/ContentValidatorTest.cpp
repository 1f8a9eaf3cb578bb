// The validator: built content checked against what the code declares. A broken fixture shows
// each kind of fault named with its file and symbol; the real content, built with the real
// programs, passes against the app's own classes.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/timeline/TimelineClasses.h"
#include "tests/tools/ContentTestSupport.h"
#include "tools/content_build/ChildProcess.h"
#include "tools/content_build/ContentBuilder.h"
#include "tools/content_build/ContentValidator.h"

namespace {

using namespace content_testing;
using contentbuild::ValidationReport;

// Runs content folders through validateContent and compares the problems it returns with expected
// ones, by file, symbol and message text. The hand-made registries give their classes this
// factory, which returns an empty pointer, because what gets checked is the ClassNeeds beside it:
// elements, labels, sounds and frames. One table of faults serves the broken folder twice, first
// to find each fault and then to count them. Two tests write small libraries into a scratch folder
// so that line numbers can be held exactly. The last one builds the project's content with the
// installed programs, then validates the output against the registry it was built with.
engine::DisplayObjectPtr noObject() {
    return {};
}

// With `fixed` left empty a class declares just its count, first and last end frame. A filled list
// pins each one, which is how SoundB's second end frame at 21 is reported against 20 although
// nothing is wrong with the count.
engine::ClassNeeds soundClip(int count, int first, int last, std::vector<int> fixed = {}) {
    engine::ClassNeeds needs;
    needs.soundClip = engine::SoundClipLayout{count, first, last, std::move(fixed)};
    return needs;
}

/// Classes as a page, its sound clips and one class without art would declare them.
engine::ClassRegistry brokenFixtureClasses() {
    engine::ClassRegistry classes;
    engine::ClassNeeds page;
    // A dot steps into a child's own content, and a leading '?' lets an element be absent:
    // mcSubTitle has no row in the table of faults, while btnCon.btn2 has one.
    page.elements = {"mcSound1", "btnCon.btn1", "btnCon.btn2", "?mcSubTitle", "txtTitle.inner"};
    page.labels = {"intro", "_1"};
    page.soundAssets = {"page_intro"};
    page.minFrames = 3;
    classes.add("Page", noObject, page);
    classes.add("SoundA", noObject, soundClip(3, 10, 30));
    classes.add("SoundB", noObject, soundClip(3, 10, 30, {10, 20, 30}));
    classes.add("SoundC", noObject, soundClip(2, 3, 5));
    // No symbol bears this name, so the problem cannot point into a library; it is reported
    // against the file "code" instead.
    classes.add("Missing_7", noObject);
    return classes;
}

// `file` and `symbol` must match a problem exactly, while `words` is a fragment looked for in its
// message. `name` becomes part of the test's name, so it may hold letters and digits but no
// spaces.
struct ExpectedProblem {
    const char* name;
    const char* file;
    const char* symbol;
    const char* words;
};

class BrokenContent : public ::testing::TestWithParam<ExpectedProblem> {
  protected:
    // GoogleTest calls this once before the suite's first case, so all 14 rows read one report
    // instead of validating the folder 14 times. That is why report_ is static and must not be
    // changed by a case.
    static void SetUpTestSuite() {
        report_ = new ValidationReport(
            contentbuild::validateContent(fixture("broken"), brokenFixtureClasses()));
    }
    static void TearDownTestSuite() {
        delete report_;
        report_ = nullptr;
    }
    static ValidationReport* report_;
};
ValidationReport* BrokenContent::report_ = nullptr;

TEST_P(BrokenContent, IsNamedWithItsFileAndSymbol) {
    const ExpectedProblem& e = GetParam();
    const auto& problems = report_->problems;
    // File and symbol alone would not tell the faults apart: Page has six rows in
    // library/page.lib, and the fragment of the message decides which one is meant.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const auto& p) {
        return p.file == e.file && p.symbol == e.symbol &&
               p.message.find(e.words) != std::string::npos;
    });
    std::vector<std::string> all;
    for (const auto& p : problems) {
        all.push_back(p.text());
    }
    EXPECT_TRUE(found) << ::testing::PrintToString(all);
}

// Keep one row for each problem of the fixture. A fault added there without a row here breaks the
// count in ReportsNothingBeyondTheFixturesFaults, and so does a second row that matches a problem
// already listed.
const ExpectedProblem kBrokenFixtureProblems[] = {
    {"MissingElement", "library/page.lib", "Page", "element 'btnCon.btn2'"},
    {"ElementInsideText", "library/page.lib", "Page", "'txtTitle' in symbol Page is a shape"},
    {"WrongLabel", "library/page.lib", "Page", "label \"intro\""},
    {"TooFewFrames", "library/page.lib", "Page", "needs at least 3"},
    {"MissingSoundAsset", "library/page.lib", "Page", "sound asset 'page_intro'"},
    {"MissingPicture", "library/page.lib", "Page", "picture 'art/none.png' does not exist"},
    {"WrongEndFrameCount", "library/sounds.lib", "SoundA", "has 2 end frames; the code expects 3"},
    {"LabelOnAnEndFrame", "library/sounds.lib", "SoundA", "is on end frame 10"},
    {"MissingPiece", "library/sounds.lib", "SoundA", "recording 'a-missing' has no file"},
    {"MovedFixedEndFrame", "library/sounds.lib", "SoundB",
     "end frame 2 is 21 where the code fixes it at 20"},
    {"LabelOnTheStartFrame", "library/sounds.lib", "SoundB", "is on frame 1"},
    {"PieceRunsPastItsEndFrame", "library/sounds.lib", "SoundB", "past its end frame 21"},
    {"NoEndFrames", "library/sounds.lib", "SoundC", "has no 'data endFrames' line"},
    {"ClassWithoutSymbol", "code", "Missing_7", "no symbol 'Missing_7'"},
};

// Without this name function the cases would be numbered, and a failure would not say which fault
// went unreported. The names must differ from each other.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenContent, ::testing::ValuesIn(kBrokenFixtureProblems),
                         [](const ::testing::TestParamInfo<ExpectedProblem>& info) {
                             return std::string(info.param.name);
                         });

TEST(ContentValidator, ReportsNothingBeyondTheFixturesFaults) {
    const ValidationReport report =
        contentbuild::validateContent(fixture("broken"), brokenFixtureClasses());
    std::vector<std::string> all;
    for (const auto& p : report.problems) {
        all.push_back(p.text());
    }
    // The cases above show that each row is found; the equal count shows that nothing else is
    // reported. Neither check is enough without the other.
    EXPECT_EQ(report.problems.size(), std::size(kBrokenFixtureProblems))
        << ::testing::PrintToString(all);
    EXPECT_FALSE(report.ok());
    // The text form leads with file and line, as a compiler's would.
    EXPECT_EQ(all.front().rfind("library/", 0) == 0 || all.front().rfind("code", 0) == 0, true);
}

TEST(ContentValidator, AClassIsCheckedOnEverySymbolItDrives) {
    ScratchFolder scratch;
    writeFile(scratch / "library/pages.lib", R"(symbol p18_lesson class=Lesson
  child btnCon1 Items
end
symbol p19_lesson class=Lesson
end
symbol Items
end
symbol p20_sound class=Sound frames=40
  data endFrames 10,20,30
end
symbol p21_sound class=Sound frames=40
  data endFrames 10,30
end
symbol p22_icon class=Ghost frames=4
end
symbol p23_lesson class=Lesson frames=4
  child btnCon1 Items
  stop 4
end
)");
    engine::ClassRegistry classes;
    engine::ClassNeeds lesson;
    lesson.elements = {"btnCon1"};
    classes.add("Lesson", noObject, lesson);
    // p20_sound meets this with 10,20,30. p21_sound has the right first and last frame, 10 and 30,
    // but two end frames instead of three, so the count gives it away.
    classes.add("Sound", noObject, soundClip(3, 10, 30));
    classes.add("Unused", noObject);
    const ValidationReport report = contentbuild::validateContent(scratch / "", classes);
    std::vector<std::string> all;
    for (const auto& p : report.problems) {
        all.push_back(p.text());
    }
    // Comparing whole vectors holds the order as well as the texts: the three problems of
    // registered classes come first, then the unknown class and the ignored stop. p18_lesson and
    // p20_sound must not appear, although they share their classes with faulty symbols.
    EXPECT_EQ(all, (std::vector<std::string>{
                       "library/pages.lib:4: symbol p19_lesson: element 'btnCon1' that class "
                       "Lesson reaches is missing: symbol p19_lesson has no child named 'btnCon1'",
                       "library/pages.lib:11: symbol p21_sound: has 2 end frames; the code "
                       "expects 3",
                       "code: class Unused: the code registers this class, but the library has "
                       "no symbol 'Unused' and none with class=Unused for it",
                       "library/pages.lib:14: symbol p22_icon: class=Ghost is not a class of "
                       "the code; the symbol would be a plain clip",
                       "library/pages.lib:18: symbol p23_lesson: stop on frame 4 is ignored: "
                       "class Lesson drives the symbol and owns its frame scripts"}));
}

TEST(ContentValidator, AnOptionalElementMayBeAbsentAndALibraryThatDoesNotLoadIsReported) {
    ScratchFolder scratch;
    writeFile(scratch / "library/a.lib", "symbol Page frames=1\n  child mcX Nowhere\nend\n");
    engine::ClassRegistry classes;
    engine::ClassNeeds needs;
    needs.elements = {"?mcSubTitle"};
    classes.add("Page", noObject, needs);
    const ValidationReport report = contentbuild::validateContent(scratch / "", classes);
    ASSERT_EQ(report.problems.size(), 1u) << report.problems.front().text();
    EXPECT_EQ(report.problems[0].file, "library/a.lib");
    EXPECT_EQ(report.problems[0].line, 2);
    EXPECT_NE(report.problems[0].message.find("unknown symbol 'Nowhere'"), std::string::npos);
}

/// The alphabet clip's end frames, which its class fixes.
const std::vector<int> kAlphabetEndFrames = {101,  295,  488,  690,  916,  1130, 1326, 1555, 1780,
                                             2000, 2233, 2469, 2698, 2924, 3146, 3373, 3606, 3841,
                                             4073, 4293, 4512, 4742, 4982, 5219, 5456, 5690, 5904,
                                             6137, 6365, 6592, 7368, 7630, 7847, 8017, 8235};

TEST(RealContent, BuildsWithTheRealProgramsAndMeetsTheAppsClasses) {
    for (const char* program : {"espeak-ng", "oggenc", "sox", "rsvg-convert", "fc-list"}) {
        // One missing program skips the whole test, since the build is handed the complete set of
        // tools.
        if (!contentbuild::programExists(program)) {
            GTEST_SKIP() << program << " is not installed (scripts/setup.sh installs it)";
        }
    }
    ScratchFolder scratch;
    engine::ClassRegistry classes;
    lumivara::registerTimelineClasses(classes);
    // Held to the alphabet's fixed end frames even before the code declares them.
    const engine::ClassNeeds* declared = classes.needs("mcAlifSnd_22");
    // Covers both a class that is not registered and one registered without a sound clip layout.
    // It has to come before the build, because the build and the validation read the same
    // registry. The numbers 35, 101 and 8235 are the size, first and last entry of
    // kAlphabetEndFrames and change with it.
    if (declared == nullptr || !declared->soundClip) {
        classes.add("mcAlifSnd_22", noObject, soundClip(35, 101, 8235, kAlphabetEndFrames));
    }
    contentbuild::BuildOptions options;
    options.sourceDir = std::string(LUMIVARA_SOURCE_DIR) + "/content";
    options.outDir = scratch / "built";
    options.classes = &classes;
    contentbuild::StandardTools programs;
    const contentbuild::BuildResult result = contentbuild::buildContent(options, programs.tools());
    // Stops here on failure, because the rest reads files that a failed build may not have
    // written.
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
    // Every letter's name fits its slot as spoken, so nothing of the alphabet was squeezed or
    // stretched; lead-ins pinned between frame 2 and a fixed end frame may be fitted, but no
    // recording anywhere loses its end.
    for (const std::string& note : result.notes) {
        EXPECT_EQ(note.find("mcAlifSnd_22.txt: segment"), std::string::npos) << note;
        EXPECT_EQ(note.find("the end is lost"), std::string::npos) << note;
    }

    const std::vector<engine::SymbolDef> alphabet =
        readLibrary(options.outDir + "/library/sound_clip_mcAlifSnd_22.lib");
    ASSERT_EQ(alphabet.size(), 1u);
    EXPECT_EQ(endFramesOf(alphabet[0]), kAlphabetEndFrames);
    // Labels are pairs of frame and text, so the text is compared and the frame is left open. The
    // clip has 35 end frames but just _1 to _30 are asked for.
    for (int letter = 1; letter <= 30; ++letter) {
        const std::string label = "_" + std::to_string(letter);
        EXPECT_TRUE(std::any_of(alphabet[0].labels.begin(), alphabet[0].labels.end(),
                                [&](const auto& l) { return l.second == label; }))
            << label;
    }

    const ValidationReport report = contentbuild::validateContent(options.outDir, classes);
    std::vector<std::string> all;
    for (const auto& p : report.problems) {
        all.push_back(p.text());
    }
    EXPECT_TRUE(report.ok()) << ::testing::PrintToString(all);
    // Guards against an empty pass: a report that looked at no class could have no problems
    // either.
    EXPECT_GT(report.classes, 0);
}

}  // namespace
