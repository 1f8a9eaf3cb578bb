// The lesson page controllers on a fixture primer (tests/fixtures/lessons): the item tap and its
// failures, each variant's own steps, the random layouts, the intro clips and the highlight of
// the speaking item.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Lumivara.h"
#include "app/timeline/lesson/ItemTap.h"
#include "app/timeline/lesson/LessonClasses.h"
#include "support/LessonPrimer.h"

namespace {

using lumivara::Lumivara;
using testing_support::Lessons;

// ----- the item tap, written once -----

TEST(ItemKeys, OnlyTheFirstBtnIsTakenOutOfAButtonsName) {
    // Each case pairs a button name with the key expected from it; the key is what a tap later
    // turns into a clip label.
    struct Case {
        const char* name;
        const char* key;
    };
    // The removal takes the first "btn" wherever it stands and nothing more: "btnbtn2" keeps its
    // second one, "xbtn4" closes up to "x4", and a bare "btn" leaves an empty key. A name without
    // "btn", such as the heading's, comes back whole.
    for (const Case& c :
         {Case{"btn7", "7"}, Case{"btn12", "12"}, Case{"btnbtn2", "btn2"}, Case{"btn3btn", "3btn"},
          Case{"xbtn4", "x4"}, Case{"btn", ""}, Case{"mcHead_1", "mcHead_1"}}) {
        EXPECT_EQ(lumivara::lesson::keyOfButton(c.name), c.key) << c.name;
    }
    // The label is the key behind an underscore, so btn7 gives "7" and then "_7", the form the
    // later tests look for on the clips.
    EXPECT_EQ(lumivara::lesson::segmentLabel("7"), "_7");
}

TEST_F(Lessons, ItemSevenPlaysItsSegmentShowsPauseAndRepeatsUntilThePauseButton) {
    showPage(3);
    tap("mcCon.mcLesson.btnCon1.btn7");
    EXPECT_EQ(sound1()->currentLabel(), "_7");
    EXPECT_TRUE(sound1()->isPlaying());
    EXPECT_TRUE(pauseShown());
    EXPECT_EQ(Lumivara::FRAME_STR, "_7");
    wait(3000);  // many passes of a 5-frame segment
    EXPECT_TRUE(sound1()->isPlaying());
    // The segment must loop within its own frames. A playhead that ran on into the next segment
    // would be above 70, and one that restarted the whole clip would be found below 65.
    EXPECT_GE(sound1()->currentFrame(), 65);
    EXPECT_LE(sound1()->currentFrame(), 70);
    // Pause does more than halt the clip: it also rewinds it to frame 1 and hides the button
    // itself.
    tap("btnPause");
    EXPECT_EQ(sound1()->currentFrame(), 1);
    EXPECT_FALSE(sound1()->isPlaying());
    EXPECT_FALSE(pauseShown());
}

TEST_F(Lessons, ASecondTapCutsTheFirstAndTheLoopRepeatsTheSecond) {
    showPage(3);
    tap("mcCon.mcLesson.btnCon1.btn2");
    // Two frames let the first item get under way, so the next tap has something to cut.
    waitFrames(2);
    tap("mcCon.mcLesson.btnCon1.btn5");
    EXPECT_EQ(sound1()->currentLabel(), "_5");
    EXPECT_EQ(Lumivara::FRAME_STR, "_5");
    wait(2000);
    EXPECT_EQ(sound1()->currentLabel(), "_5");
    // The result holds one line for each source that sounds. A first item that was not cut would
    // add a second line, and the assertion on the size also guards the indexing below.
    const auto lines = audible();
    ASSERT_EQ(lines.size(), 1u) << "only the second item sounds";
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test; the line after it compares the last three characters, the length of " _5".
    EXPECT_EQ(lines[0].rfind("clip mcCon.mcSound1 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), " _5") << "with its label";
}

TEST_F(Lessons, TheIntroPlaysOnEntryOnTheOneShotChannelAndATapCutsIt) {
    showPage(3);
    waitFrames(1);
    // The intro runs on the shared one-shot channel and not on mcSound1, so a tap has to stop both
    // places or two voices would overlap.
    EXPECT_TRUE(Lumivara::SndChannel.playing());
    EXPECT_TRUE(audibleAsset("waw_madda"));
    EXPECT_FALSE(pauseShown()) << "the intro shows no pause button";
    tap("mcCon.mcLesson.btnCon1.btn1");
    // The channel reports the stop at once, while the list of audible assets is read one frame
    // later.
    EXPECT_FALSE(Lumivara::SndChannel.playing());
    waitFrames(1);
    EXPECT_FALSE(audibleAsset("waw_madda"));
}

TEST_F(Lessons, APageWithoutMcSound1StillShowsPauseAndSetsFrameStr) {
    // This page has no segment clip to ask, so the pause button and FRAME_STR are the evidence
    // that the tap went through.
    showPage(5);
    tap("mcCon.mcLesson.btnCon1.btn2");
    EXPECT_TRUE(pauseShown());
    EXPECT_EQ(Lumivara::FRAME_STR, "_2");
}

TEST_F(Lessons, ALabelTheClipLacksEndsTheTapAfterTheStop) {
    showPage(3);
    tap("mcCon.mcLesson.btnCon1.btn1");
    // Renaming a live button makes its key "9" and its label "_9", which forces the lookup to fail
    // without a special page. The tap below has to use the new name in its path.
    find("mcCon.mcLesson.btnCon1.btn2")->setName("btn9");  // the clip has no _9
    tap("mcCon.mcLesson.btnCon1.btn9");
    EXPECT_EQ(sound1()->currentLabel(), "_1") << "the clip does not move";
    EXPECT_FALSE(pauseShown()) << "the stop hid it and nothing showed it again";
    // FRAME_STR must not take the value "_9", because the loop would then be asked to return to a
    // label that does not exist.
    EXPECT_EQ(Lumivara::FRAME_STR, "_1");
    EXPECT_EQ(logLinesWith("no frame labelled \"_9\""), 1u);
}

TEST_F(Lessons, AMissingOrCorruptRecordingLeavesItsItemSilentWithOneLogLine) {
    showPage(3);
    // The two items fail in different ways, one recording being absent and the other unreadable,
    // and both must end in the same result: the clip moves on in silence.
    for (const char* item : {"btn7", "btn8"}) {
        tap(std::string("mcCon.mcLesson.btnCon1.") + item);
        waitFrames(3);
        EXPECT_TRUE(sound1()->isPlaying()) << item << ": the page goes on";
        EXPECT_TRUE(audible().empty()) << item;
        // The clip runs on for another second, so a message written again on a later pass would
        // raise the counts checked below above one.
        wait(1000);
    }
    EXPECT_EQ(logLinesWith("missing_take"), 1u);
    EXPECT_EQ(logLinesWith("broken_take"), 1u);
    // A failed recording must not block the sound of items tapped after it.
    tap("mcCon.mcLesson.btnCon1.btn1");
    waitFrames(1);
    EXPECT_EQ(audible().size(), 1u) << "the next item sounds";
}

TEST_F(Lessons, OneClassDrivesThePagesOfSeveralSymbolsEachWithItsOwnClip) {
    showPage(16);
    // The test means nothing unless this page really uses the shared class, so it stops here if
    // the fixture has changed.
    ASSERT_EQ(find("mcCon.mcLesson")->className(), "m11_304");
    tap("mcCon.mcLesson.btnCon1.btn2");
    EXPECT_EQ(sound1()->currentLabel(), "_2");
    EXPECT_EQ(sound1()->totalFrames(), 25) << "this page's own clip";
    waitFrames(1);
    EXPECT_EQ(highlighted(), "btn2");
    // Page 5 has no mcSound1, so here the new FRAME_STR shows that the shared class found this
    // page's buttons.
    showPage(5);
    tap("mcCon.mcLesson.btnCon1.btn3");
    EXPECT_EQ(Lumivara::FRAME_STR, "_3") << "the same class on page 5, with its own buttons";
}

// ----- the variants -----

TEST_F(Lessons, TheScrollingLessonSpeaksItsHeadingOnEntryWithoutThePauseButton) {
    showPage(2);
    // The heading is a labelled segment of mcSound1, unlike the intros that go through the
    // one-shot channel.
    EXPECT_EQ(sound1()->currentLabel(), "_takhti1_head");
    EXPECT_TRUE(sound1()->isPlaying());
    EXPECT_FALSE(pauseShown());
    waitFrames(1);
    EXPECT_EQ(highlighted("mcCon.clip"), "mcHead_1");
    wait(1000);
    // The tap reaches the same label as the entry did; the difference to look for is the pause
    // button, which entry leaves hidden.
    tap("mcCon.clip.mcHead_1");
    EXPECT_EQ(sound1()->currentLabel(), "_takhti1_head");
    EXPECT_TRUE(pauseShown());
    // A heading tap must not store "_takhti1_head" here, since FRAME_STR names the segment of an
    // item.
    EXPECT_EQ(Lumivara::FRAME_STR, "_1") << "the heading is no item";
}

TEST_F(Lessons, TheScrollingLessonIgnoresATapOnceTheSheetMovedMoreThanFiveUnits) {
    showPage(2);
    wait(100);  // the book's scrolling set-up
    struct Case {
        double moved;
        bool counts;
    };
    // The limit is strict: a move of 6 units cancels the tap, while one of exactly 5 still counts.
    for (const Case& c : {Case{6, false}, Case{5, true}}) {
        // Playing btn3 first gives a known state. An ignored tap on btn2 then leaves "_3" in
        // place, and an accepted one changes it to "_2".
        tap("mcCon.clip.mcBtnCon.btn3");  // something to keep or to cut
        engine::DisplayObject* button = find("mcCon.clip.mcBtnCon.btn2");
        const engine::Rect b = button->stageBounds();
        // The finger's point is worked out before the sheet moves and is used for both press and
        // release, so the distance comes from the sheet alone.
        const engine::Point at{b.x + b.width / 2, b.y + b.height / 2};
        engine::DisplayObject* sheet = find("mcCon.clip");
        const double top = sheet->y();
        // Press and release are sent separately because the sheet has to move between them.
        runtime->input().pointerDown(at, true, 0);
        sheet->setY(top - c.moved);  // the sheet moved under the finger
        // The distance is reported without a sign, 6 for a sheet that went up by 6. The cast to
        // int gives "6", where to_string on a double would give "6.000000".
        EXPECT_EQ(field("mcCon", "getDiff"), std::to_string(static_cast<int>(c.moved)));
        runtime->input().pointerUp(at, true, 0);
        EXPECT_EQ(sound1()->currentLabel(), c.counts ? "_2" : "_3") << c.moved;
        EXPECT_EQ(clip("mcCon.clip.mcIndicator")->currentLabel(), c.counts ? "_2" : "_3")
            << "the indicator moves in step with the item";
        // The sheet goes back to its place so that the second case starts from the same geometry
        // as the first.
        sheet->setY(top);
        wait(1000);
    }
}

TEST_F(Lessons, TheSecondClipResetSilencesAndRewindsMcSound2OnEveryItemTap) {
    showPage(7);
    engine::Clip* second = clip("mcCon.mcSound2");
    waitFrames(3);
    // The lead-in has to be running before the tap, or the stop and rewind below would prove
    // nothing.
    EXPECT_TRUE(second->isPlaying()) << "its lead-in";
    tap("mcCon.mcLesson.btnCon1.btn1");
    EXPECT_EQ(second->currentFrame(), 1);
    EXPECT_FALSE(second->isPlaying());
    // The reset is confined to the second clip; mcSound1 is playing the tapped item meanwhile.
    EXPECT_TRUE(sound1()->isPlaying());
}

TEST_F(Lessons, TheSubtitleSpeaksFromFrameTwoWithThePauseButton) {
    showPage(8);
    wait(1000);
    tap("mcCon.mcSubTitle");
    engine::Clip* subtitle = clip("mcCon.mcSubTitle");
    // No frame passes between the tap and this check, so frame 2 is where the tap itself put the
    // clip.
    EXPECT_EQ(subtitle->currentFrame(), 2);
    EXPECT_TRUE(subtitle->isPlaying());
    EXPECT_TRUE(pauseShown());
    // The subtitle plays on its own clip and is not a segment, so the label of the item loop stays
    // as it was.
    EXPECT_EQ(Lumivara::FRAME_STR, "_1");
}

TEST_F(Lessons, TheIconReplaysItsAnimationAndLeavesTheSoundAlone) {
    showPage(9);
    tap("mcCon.mcLesson.mcBtnCon.btn2");
    engine::Clip* icon = clip("mcCon.mcLesson.mcIcon");
    // Some time must pass before the icon is tapped; otherwise frame 1 below could simply be the
    // frame it had started from.
    wait(200);
    tap("mcCon.mcLesson.mcIcon");
    EXPECT_EQ(icon->currentFrame(), 1);
    EXPECT_TRUE(icon->isPlaying());
    // The segment of btn2 goes on through the icon tap, together with its pause button and its
    // label.
    EXPECT_TRUE(sound1()->isPlaying());
    EXPECT_TRUE(pauseShown());
    EXPECT_EQ(Lumivara::FRAME_STR, "_2");
}

TEST_F(Lessons, TheBoardLessonsReplayTheirIntroAndReadTheBoardFromFrameTwo) {
    struct Case {
        int page;
        const char* other;  // the heading or sign button
        // Page 11's heading button stops and rewinds the board clip, while page 12's sign button
        // leaves it playing under the intro.
        bool otherRewindsBoard;
    };
    for (const Case& c : {Case{11, "btnHead", true}, Case{12, "btnJasm", false}}) {
        showPage(c.page);
        wait(1000);  // the board clip's lead-in is over, and the intro
        // FRAME_STR is static and outlives a page, so the test compares it with the value found on
        // arrival instead of a fixed label.
        const std::string before = Lumivara::FRAME_STR;
        tap("mcCon.mcLesson.btn_takhtino11");
        EXPECT_EQ(sound1()->currentFrame(), 2) << c.page;
        EXPECT_TRUE(sound1()->isPlaying()) << c.page;
        // A board tap starts two things at once, the clip from frame 2 and an asset on the
        // one-shot channel.
        EXPECT_TRUE(Lumivara::SndChannel.playing()) << c.page << ": the board's asset";
        EXPECT_TRUE(pauseShown()) << c.page;
        waitFrames(1);
        EXPECT_EQ(highlighted(), "btn_takhtino11") << c.page;
        tap(std::string("mcCon.mcLesson.") + c.other);
        EXPECT_TRUE(Lumivara::SndChannel.playing()) << c.page << ": the intro again";
        EXPECT_TRUE(pauseShown()) << c.page;
        // Page 11 expects a stopped clip here and page 12 a playing one, hence the negated flag.
        EXPECT_EQ(sound1()->isPlaying(), !c.otherRewindsBoard) << c.page;
        if (c.otherRewindsBoard) {
            EXPECT_EQ(sound1()->currentFrame(), 1) << c.page;
        }
        EXPECT_EQ(Lumivara::FRAME_STR, before) << c.page << ": no segment taps";
    }
}

// ----- the random layouts -----

TEST_F(Lessons, TheThirtyLetterLayoutShowsEveryLetterOnceInANewOrderAtEachVisit) {
    std::set<std::string> orders;
    const int visits = 12;
    std::string expected;
    // Builds "1,2,...,30". A sorted order equals it only if no letter is missing and none appears
    // twice.
    for (int k = 1; k <= 30; ++k) {
        expected += (k > 1 ? "," : "") + std::to_string(k);
    }
    for (int visit = 0; visit < visits; ++visit) {
        showPage(6);
        const std::string order = field("mcCon.mcLesson", "order");
        std::vector<int> letters;
        // Splits the order at its commas. For the last number find returns npos, so substr takes
        // the rest of the string and the position jumps to the end, which ends the loop. An empty
        // order yields no letters and fails the comparison.
        for (std::size_t at = 0; at < order.size();) {
            const std::size_t comma = order.find(',', at);
            letters.push_back(std::stoi(order.substr(at, comma - at)));
            at = comma == std::string::npos ? order.size() : comma + 1;
        }
        std::sort(letters.begin(), letters.end());
        std::string sorted;
        for (int l : letters) {
            sorted += (sorted.empty() ? "" : ",") + std::to_string(l);
        }
        EXPECT_EQ(sorted, expected) << "visit " << visit << ": " << order;
        orders.insert(order);
        // Leaving for another page makes the next pass a fresh visit to page 6 with a new shuffle.
        showPage(5);
    }
    // The set drops duplicates, so its size reaches 12 only if no order came back. With thirty
    // letters an even shuffle would practically never repeat one by chance.
    EXPECT_EQ(orders.size(), static_cast<std::size_t>(visits)) << "a new order every visit";
}

TEST_F(Lessons, ATappedLetterPlaysOnTheAlphabetClipAndRepeats) {
    showPage(6);
    engine::Clip* picture = clip("mcCon.mcLesson.mcRandomAlim.pic4");
    // The slot's name does not tell its letter; the frame its picture stands on does. If pic4
    // stood on frame 17, the expected label would be "_17".
    const std::string label = "_" + std::to_string(picture->currentFrame());
    tap("mcCon.mcLesson.mcRandomAlim.pic4");
    // This clip lies outside mcCon and so is not part of the page, unlike the mcSound1 used by the
    // word layout.
    engine::Clip* alphabet = clip("mcAlifBaTaSnd");
    EXPECT_EQ(alphabet->currentLabel(), label);
    EXPECT_EQ(Lumivara::FRAME_STR, label);
    EXPECT_TRUE(pauseShown());
    wait(20000);  // longer than any letter
    EXPECT_TRUE(alphabet->isPlaying());
    EXPECT_EQ(alphabet->currentLabel(), label);
    // The highlight is named after the tapped slot, not after the letter that was dealt to it.
    EXPECT_EQ(highlighted(), "pic4");
}

TEST_F(Lessons, TheThirteenWordLayoutPlaysThePagesOwnClip) {
    showPage(10);
    engine::Clip* picture = clip("mcCon.mcLesson.mcRandomAlim.pic13");
    // The word is random, so the test checks its range and then expects the label of whichever
    // word was dealt.
    const int word = picture->currentFrame();
    EXPECT_GE(word, 1);
    EXPECT_LE(word, 13);
    tap("mcCon.mcLesson.mcRandomAlim.pic13");
    EXPECT_EQ(sound1()->currentLabel(), "_" + std::to_string(word));
    EXPECT_FALSE(clip("mcAlifBaTaSnd")->isPlaying());
}

// ----- intro clips -----

TEST_F(Lessons, AnIntroClipSpeaksOnItsSoundFrameAndEndsTheOneShotBeforeIt) {
    struct Case {
        int page;
        int soundFrame;
        const char* asset;
    };
    for (const Case& c : {Case{13, 2, "betarteeb_alfaz"}, Case{14, 10, "milihuisakle_only"}}) {
        showPage(c.page);
        // Another sound is put on the one-shot channel first, so that the test can see the intro
        // end it.
        Lumivara::SndChannel = lumivara::lesson::soundAsset("other").play();
        engine::Clip* intro = clip("mcCon.mcIntro");
        // A clip starts on frame 1, so this wait stops one frame short of the sound: no wait for
        // frame 2, and eight frames to reach frame 9 for frame 10. The single frame waited below
        // then lands on it.
        waitFrames(c.soundFrame - 2);
        EXPECT_FALSE(audibleAsset(c.asset)) << c.page << ": not yet";
        EXPECT_TRUE(audibleAsset("other")) << c.page;
        waitFrames(1);
        EXPECT_EQ(intro->currentFrame(), c.soundFrame) << c.page;
        // The intro halts on its sound frame, which keeps it from running through that frame again
        // and speaking twice.
        EXPECT_FALSE(intro->isPlaying()) << c.page;
        EXPECT_TRUE(audibleAsset(c.asset)) << c.page;
        EXPECT_FALSE(audibleAsset("other")) << c.page;
        EXPECT_FALSE(pauseShown()) << c.page;
        wait(2000);
        EXPECT_EQ(intro->currentFrame(), c.soundFrame) << c.page << ": never repeated";
    }
}

// ----- the highlight -----

TEST_F(Lessons, TheHighlightFollowsTheSpeakingItemThroughItsRepeatsAndGoesOffWithIt) {
    showPage(3);
    EXPECT_EQ(highlighted(), "none");
    tap("mcCon.mcLesson.btnCon1.btn2");
    // The highlight is brought up to date as frames run, not inside the tap, so each check of it
    // waits one frame.
    waitFrames(1);
    EXPECT_EQ(highlighted(), "btn2");
    wait(2000);
    EXPECT_EQ(highlighted(), "btn2") << "through the repeats";
    tap("mcCon.mcLesson.btnCon1.btn4");
    waitFrames(1);
    EXPECT_EQ(highlighted(), "btn4");
    // With looping off the segment plays one pass and stops, and the highlight has to go with it.
    Lumivara::LOOPING = false;
    wait(1000);
    EXPECT_EQ(highlighted(), "none") << "the pass ended and the clip stopped";
    // This is a static flag, so it must be put back or the following taps would play once instead
    // of repeating.
    Lumivara::LOOPING = true;
    tap("mcCon.mcLesson.btnCon1.btn3");
    waitFrames(1);
    tap("btnPause");
    waitFrames(1);
    EXPECT_EQ(highlighted(), "none");
    // The ring is hidden and not removed: it can still be found after the sound has ended.
    const engine::DisplayObject* ring = find("mcCon.mcLesson.mcHighlight");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->visible());
}

TEST_F(Lessons, TheHighlightSitsUnderItsButtonAndAroundIt) {
    showPage(3);
    tap("mcCon.mcLesson.btnCon1.btn6");
    waitFrames(1);
    engine::DisplayObject* ring = find("mcCon.mcLesson.mcHighlight");
    engine::DisplayObject* buttons = find("mcCon.mcLesson.btnCon1");
    ASSERT_NE(ring, nullptr);
    auto* lesson = dynamic_cast<engine::Container*>(find("mcCon.mcLesson"));
    // Children with a lower index are drawn first, so the ring appears behind the buttons and does
    // not cover a letter.
    EXPECT_LT(lesson->childIndex(ring), lesson->childIndex(buttons)) << "drawn below the buttons";
    // Around the tile (80 x 80 at the button's origin), not the letter's taller box.
    engine::DisplayObject* button = find("mcCon.mcLesson.btnCon1.btn6");
    const engine::Point tileTop = button->localToGlobal({0, 0});
    const engine::Rect r = ring->stageBounds();
    // Checks the premise of the test: the letter sticks out more than 20 units above its tile, so
    // a ring fitted to the button's full bounds would fail the checks below.
    EXPECT_LT(button->stageBounds().y, tileTop.y - 20) << "the fixture's letter reaches above";
    // The ring keeps 10.5 units of space on each side, hence 80 + 21 = 101 across. For a tile at x
    // = 100 it would run from 89.5 to 190.5.
    EXPECT_NEAR(r.x, tileTop.x - 10.5, 1);
    EXPECT_NEAR(r.y, tileTop.y - 10.5, 1);
    EXPECT_NEAR(r.width, 80 + 21, 1);
    EXPECT_NEAR(r.height, 80 + 21, 1);
}

// ----- every class registered -----

TEST(LessonClassTable, EveryControllerIsRegisteredWithWhatItsSymbolMustHold) {
    // Adding or removing a controller record changes this count, so the number has to be updated
    // along with the table.
    EXPECT_EQ(lumivara::controllerRecords().size(), 31u);
    engine::ClassRegistry registry;
    lumivara::registerTimelineClasses(registry);
    for (const char* name :
         {"m9zabarwale_176", "m4_93", "excerciseBe_94", "zabar_snd_178", "mcAlifSnd_22"}) {
        EXPECT_NE(registry.find(name), nullptr) << name;
    }
    // The needs of a class list the named children, assets and frames its symbol must provide; the
    // vectors are compared in order as well as in content.
    const engine::ClassNeeds* board = registry.needs("m14_345");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->elements, (std::vector<std::string>{"btnHead", "btn_takhtino11"}));
    EXPECT_EQ(board->soundAssets, (std::vector<std::string>{"waw_madda", "wawmadda"}));
    const engine::ClassNeeds* intro = registry.needs("shape244_104");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->minFrames, 10);
    EXPECT_EQ(registry.needs("mc_two_pais_wale_454")->elements,
              std::vector<std::string>{"btnCon2"});
}

}  // namespace
