// The four spoken tests as they ship (pages 17, 33, 42, 52): the heading speaks by itself as the
// page opens, every one of the thirteen buttons speaks its own recording once, cutting whatever
// plays, with the pause button shown; leaving the page silences it. Laid out so that each
// question stands beside its answer, each face a finger's size, none over another.

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "app/timeline/book/BookPageTurn.h"
#include "app/timeline/quiz/QuizClasses.h"
#include "engine/sound/AudioFormat.h"
#include "engine/sound/SoundReport.h"
#include "engine/sound/SoundSystem.h"
#include "support/LayoutChecks.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::MainScreenFixture;
using lumivara::Lumivara;
using lumivara::QuizPage;
using lumivara::QuizRecord;

// Smallest width and height allowed for a button's hit area, in the same stage units as kCard.
constexpr double kMinTarget = 88;
// The page's card on the stage, below the shell's bar and above the navigation bar.
constexpr engine::Rect kCard{20, 164, 710, 996};

// Ties a page of the book to the class its mcQuiz clip must report there.
struct QuizOnPage {
    int page;
    const char* className;
};
constexpr QuizOnPage kQuizzes[] = {
    {17, "m11c1q1_317"}, {33, "m222q2_467"}, {42, "q3_441"}, {52, "q4_484"}};

using testing_support::inside;
using testing_support::overlap;

class QuizPages : public MainScreenFixture {
  protected:
    // Turns the book through the app's own function instead of tapping the navigation bar, then
    // lets 50 ms pass before the caller looks at the new page.
    void openPage(int page) {
        lumivara::turnBookPage(*clip("mcCon"), page);
        wait(50);
    }
    // Needs a quiz page to be open, because the result of find is dereferenced unchecked. A clip
    // of another class makes the reference cast throw std::bad_cast.
    QuizPage& quiz() { return dynamic_cast<QuizPage&>(*find("mcCon.mcQuiz")); }
    void tapButton(const std::string& name) { tap("mcCon.mcQuiz." + name); }
    /// What `state sounds` prints now.
    std::vector<std::string> audible() { return engine::describeAudibleSounds(*sound, &root()); }
    bool pauseShown() { return find("btnPause")->visible(); }
    // The length counts samples at the mix rate, so a sound of exactly kMixRate samples gives 1000
    // ms. The cast comes before the multiplication, which keeps the fraction and avoids integer
    // overflow.
    static double lengthMs(const engine::Sound& s) {
        return static_cast<double>(s.length()) * 1000.0 / engine::kMixRate;
    }
};

TEST_F(QuizPages, EachTestStandsOnItsPageAndEveryButtonSpeaksItsOwnRecording) {
    for (const QuizOnPage& q : kQuizzes) {
        SCOPED_TRACE("page " + std::to_string(q.page));
        openPage(q.page);
        // Must be an ASSERT: the quiz() call below would otherwise dereference a null pointer.
        ASSERT_NE(find("mcCon.mcQuiz"), nullptr);
        EXPECT_EQ(find("mcCon.mcQuiz")->className(), q.className);
        const auto buttons = quiz().record().buttonAssets();
        ASSERT_EQ(buttons.size(), 13u);
        for (const auto& [button, asset] : buttons) {
            // The buttons are tapped only 100 ms apart, so the sound before is normally still
            // running. A list of exactly one line therefore shows both that the new recording
            // started and that the old one was cut.
            tapButton(button);
            wait(100);
            EXPECT_EQ(audible(), std::vector<std::string>{"asset " + asset})
                << button << ": its recording alone, and not silent";
            EXPECT_TRUE(pauseShown()) << button;
        }
    }
}

TEST_F(QuizPages, EntrySpeaksTheHeadingOnceWithThePauseButtonHidden) {
    openPage(17);
    EXPECT_EQ(audible(), std::vector<std::string>{"asset sawaljawab"});
    EXPECT_FALSE(pauseShown());
    // A precondition of the test: with looping off, a heading that plays once would prove nothing.
    ASSERT_TRUE(Lumivara::LOOPING);
    // The length is read from the page's own sound, so the waits still fit if the recording is
    // replaced.
    const double heading = lengthMs(quiz().sawaljawabSnd);
    ASSERT_GT(heading, 1000) << "a real recording";
    // If the heading repeated, the second pass would be sounding now, since it lasts over 1000 ms
    // and only about 300 ms of it would have gone by.
    wait(heading + 300);
    EXPECT_TRUE(audible().empty()) << "once, though the loop switch is on";
    EXPECT_FALSE(Lumivara::SndChannel.playing());
}

TEST_F(QuizPages, AQuestionCutsTheHeadingAndBtnHeadSpeaksItAgainWithThePauseButton) {
    openPage(33);
    // Short enough that the heading is still speaking when the question is tapped, so the tap has
    // something to cut.
    wait(300);
    tapButton("btnQ2");
    EXPECT_EQ(audible(), std::vector<std::string>{"asset alifmaddakaise"});
    EXPECT_TRUE(pauseShown());
    EXPECT_TRUE(Lumivara::SndChannel.playing()) << "the question's play is the one-shot channel";
    tapButton("btnAns2");
    EXPECT_EQ(audible(), std::vector<std::string>{"asset maddaans"}) << "an answer cuts it too";
    tapButton("btnHead");
    EXPECT_EQ(audible(), std::vector<std::string>{"asset sawaljawab"});
    EXPECT_TRUE(pauseShown()) << "a tapped heading shows the pause button";
    tap("btnPause");
    EXPECT_TRUE(audible().empty());
    EXPECT_FALSE(pauseShown());
}

TEST_F(QuizPages, TappingTheSameButtonAgainRestartsItsRecordingFromTheStart) {
    openPage(42);
    const double length = lengthMs(quiz().objQ[0]);
    // The first play must still be running at the second tap, 800 ms in, and the wait of length -
    // 400 must stay well above zero.
    ASSERT_GT(length, 1200);
    tapButton("btnQ1");
    // The voice id tells one play from another even when both use the same recording, which the
    // audible list alone could not do.
    const engine::VoiceId first = Lumivara::SndChannel.voice();
    wait(800);
    tapButton("btnQ1");
    EXPECT_NE(Lumivara::SndChannel.voice(), first) << "a new play on a new channel";
    // With a length of 2000 ms, the first play would end at 2000 and the second, begun at 800, at
    // 2800. This wait ends at 2400, when only a restarted recording is still heard; the next one
    // ends at 3000, after both.
    wait(length - 400);  // past the end of the first play, short of the second's
    EXPECT_EQ(audible(), std::vector<std::string>{"asset hurufeleenkitne"});
    wait(600);
    EXPECT_TRUE(audible().empty());
}

TEST_F(QuizPages, TheLoopSwitchChangesNothingEveryRecordingPlaysOnce) {
    openPage(52);
    // A marker value: if a quiz button set the segment to repeat, as sound clips need, this would
    // be overwritten.
    Lumivara::FRAME_STR = "_3";
    for (const bool looping : {true, false}) {
        // The switch toggles, so it is tapped only when the state differs from the one wanted.
        if (Lumivara::LOOPING != looping) {
            tap("mcLoop");
            wait(100);  // the switch turns on its next frame
        }
        ASSERT_EQ(Lumivara::LOOPING, looping);
        tapButton("btnAns4");
        // Index 3 belongs to btnAns4, as the arrays count from zero and the button names from one.
        wait(lengthMs(quiz().objAns[3]) + 300);
        EXPECT_TRUE(audible().empty()) << "looping " << looping;
        EXPECT_EQ(Lumivara::FRAME_STR, "_3") << "a quiz button is no segment to repeat";
    }
}

TEST_F(QuizPages, LeavingThePageSilencesItsRecording) {
    // One neighbour on each side, so that turning back and turning forward are both covered.
    for (const int next : {16, 18}) {
        openPage(17);
        tapButton("btnAns5");
        ASSERT_EQ(audible(), std::vector<std::string>{"asset mustaliabhari"});
        openPage(next);
        // The page arrived at may have sounds of its own, so the test looks for the old recording
        // by name instead of expecting silence.
        for (const std::string& line : audible()) {
            EXPECT_EQ(line.find("mustaliabhari"), std::string::npos) << "on page " << next;
        }
        EXPECT_FALSE(pauseShown()) << next;
    }
}

TEST_F(QuizPages, AButtonTheArtLacksIsSkippedWithALogLineAndTheOthersSpeak) {
    openPage(16);  // a page without a test, so that only the test made here speaks
    // A fresh instance from the library, so removing its button leaves the book's own quiz page
    // whole.
    auto page = lumivara::AppServices::current().library->createAs<engine::Clip>("q3_441");
    ASSERT_TRUE(page);
    // The button has to go before the page's entry runs below, because the entry is what must find
    // it missing.
    ASSERT_TRUE(page->removeChild(page->childByName("btnQ3")));
    page->setName("mcLooseQuiz");
    root().addChild(page);
    // Runs the entry at once instead of leaving it to a later frame, so the log and the sound can
    // be checked straight away.
    page->runPendingEntry();
    // Counts just the lines naming both the class and the button, so other log lines don't disturb
    // the result.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) {
                                return l.find("q3_441") != std::string::npos &&
                                       l.find("btnQ3") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(audible(), std::vector<std::string>{"asset sawaljawab"});
    tap("mcLooseQuiz.btnAns3");
    EXPECT_EQ(audible(), std::vector<std::string>{"asset hamzasakinakohamesha"});
    root().removeChild(page.get());
}

TEST_F(QuizPages, EachQuestionStandsBesideItsAnswerEveryButtonAFingersSizeNoneOverlapping) {
    for (const QuizOnPage& q : kQuizzes) {
        SCOPED_TRACE("page " + std::to_string(q.page));
        openPage(q.page);
        // Starts empty for each page, since buttons on different pages may share a place.
        std::vector<engine::Rect> boxes;
        for (const auto& [button, asset] : quiz().record().buttonAssets()) {
            // Measured on the stage, not within the quiz clip, so the box can be compared with
            // kCard directly.
            const engine::Rect r = find("mcCon.mcQuiz." + button)->stageHitBounds();
            EXPECT_GE(r.width, kMinTarget) << button;
            EXPECT_GE(r.height, kMinTarget) << button;
            EXPECT_TRUE(inside(r, kCard)) << button;
            // Each button is compared with those before it, which covers every pair once: 78 pairs
            // for thirteen buttons.
            for (const engine::Rect& other : boxes) {
                EXPECT_FALSE(overlap(r, other)) << button;
            }
            boxes.push_back(r);
        }
        for (int n = 1; n <= QuizRecord::kPairs; ++n) {
            const std::string k = std::to_string(n);
            const engine::Rect question = find("mcCon.mcQuiz.btnQ" + k)->stageHitBounds();
            const engine::Rect answer = find("mcCon.mcQuiz.btnAns" + k)->stageHitBounds();
            EXPECT_EQ(question.y, answer.y) << "pair " << n << " on one row";
            // Urdu is read from right to left, so the smaller x puts the answer after its
            // question.
            EXPECT_LT(answer.x, question.x) << "pair " << n << ": the answer after it, leftwards";
        }
    }
}

// Reads the class records alone, so it needs neither a book nor a sound system.
TEST(QuizClasses, DeclareTheirThirteenButtonsAndRecordingsForTheValidator) {
    for (const QuizRecord& r : lumivara::quizRecords()) {
        const engine::ClassNeeds needs = r.needs();
        EXPECT_EQ(needs.elements.size(), 13u) << r.className;
        // An ASSERT because front() on an empty list is undefined.
        ASSERT_EQ(needs.soundAssets.size(), 13u) << r.className;
        EXPECT_EQ(needs.soundAssets.front(), "sawaljawab") << r.className;
        // Sorting a copy brings equal names together, so adjacent_find sees any repeat: a, b, a
        // becomes a, a, b. The declared order, with the heading first, stays untouched in needs.
        std::vector<std::string> assets = needs.soundAssets;
        std::sort(assets.begin(), assets.end());
        EXPECT_EQ(std::adjacent_find(assets.begin(), assets.end()), assets.end())
            << r.className << ": no recording used twice";
    }
}

}  // namespace
