// The automation script: commands, output format and errors.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/TreeDump.h"
#include "engine/input/InputEvents.h"
#include "support/TestRuntime.h"

namespace {

using testing_support::World;

// Runs short scripts through ScriptRunner against a small scene and compares the printed text, the
// number of errors and the virtual clock. Host gives the runner what it acts on: a runtime, a root
// object, named state values, and the restart and screenshot calls. The helper run feeds it a
// script from a string and returns the output with the error count. Time is virtual, so waits and
// swipes move the clock by exact amounts, and frames and pointer moves can be counted.
const char* kApp = R"(
symbol Root frames=11
  label 2 play
  label 11 main
  child btnPlay Go x=300 y=600
  text txtPage x=0 y=0 w=200 h=50 type=input restrict=0-9 "7"
  child list List y=100
end
symbol Go kind=button
  rect - w=150 h=100 fill=#00aa00
end
symbol List frames=1
end
)";

class Host : public engine::AutomationHost {
  public:
    Host() {
        EXPECT_TRUE(world.load(kApp));
        root_ = world.show("Root");
        // The root rests on frame 1, so tests that read its frame get a fixed answer; a test that
        // needs movement calls play itself.
        root_->stop();
        auto* list = root_->childAs<engine::Container>("list");
        // The rows get no name, so a script reaches them by position, counted from 0: list.#1 is
        // the second one, at y 100.
        for (int i = 0; i < 2; ++i) {
            auto row = std::make_shared<engine::Clip>();
            row->setY(i * 100);
            list->addChild(row);
        }
        state_.add("LOOPING", [] { return engine::StateValue::single("true"); });
        state_.add("opened", [] {
            return engine::StateValue::list({"_blank | https://a", "_self | mailto:x"});
        });
        world.runtime->start();
    }
    engine::Runtime& runtime() override { return *world.runtime; }
    engine::DisplayObject* root() override { return root_.get(); }
    void restart() override { ++restarts; }
    engine::StateRegistry& state() override { return state_; }
    bool screenshot(const std::string&, std::string& error) override {
        // A fixed refusal, which lets a test see the runner turn a failed screenshot into an error
        // line.
        error = "no renderer";
        return false;
    }

    // Members are destroyed in reverse order, so root_ goes before the world that it was made in
    // and whose runtime it ran on.
    World world;
    std::shared_ptr<engine::Clip> root_;
    engine::StateRegistry state_;
    int restarts = 0;
};

struct ScriptResult {
    std::string out;
    int errors;
};

// Each call makes a new runner, so line numbers and the error count start afresh, while the host
// keeps its clock and scene from one call to the next.
ScriptResult run(Host& host, const std::string& script) {
    std::ostringstream out;
    std::istringstream in(script);
    engine::ScriptRunner runner(host, out);
    const int errors = runner.run(in);
    return {out.str(), errors};
}

TEST(ScriptRunner, GetPrintsFactsInTheDocumentedForm) {
    Host host;
    const ScriptResult r = run(host, R"(# a comment

get btnPlay x
get btnPlay visible
get root frames
get root frame
get txtPage text
get nothing exists
get btnPlay exists
get list.#1 y
get root label
get btnPlay bounds
)");
    EXPECT_EQ(r.errors, 0) << r.out;
    // The comment and the blank line print nothing. Asking whether a missing object exists is
    // answered with false and is no error, and an empty label still leaves the space after the
    // equals sign. Bounds are x, y, width and height.
    EXPECT_EQ(r.out,
              "btnPlay x = 300\nbtnPlay visible = true\nroot frames = 11\nroot frame = 1\n"
              "txtPage text = 7\nnothing exists = false\nbtnPlay exists = true\nlist.#1 y = 100\n"
              "root label = \nbtnPlay bounds = 300 600 150 100\n");
}

TEST(ScriptRunner, BadLinesPrintOneErrorEachNameTheLineAndTheScriptGoesOn) {
    Host host;
    const ScriptResult r =
        run(host,
            "frobnicate\nwait soon\nget nothing x\ntap nowhere\nget btnPlay frame\n"
            "state UNKNOWN\nscreenshot out.png\nkey txtPage\nwait 10\nget root frame\n");
    // The first eight lines each fail in their own way, from an unknown command to a key without
    // its value. The two good lines after them add one line of output, since wait prints nothing,
    // which makes nine.
    EXPECT_EQ(r.errors, 8);
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) {
        got.push_back(l);
    }
    ASSERT_EQ(got.size(), 9u) << r.out;
    for (int i = 0; i < 8; ++i) {
        // rfind with a start of 0 can match only at the very beginning, so this compares the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(
            got[static_cast<std::size_t>(i)].rfind("error: line " + std::to_string(i + 1) + ":", 0),
            0u)
            << got[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(got[8], "root frame = 1");
}

TEST(ScriptRunner, NumbersPastTheirLimitsAreRefusedAndLeaveTheClockAlone) {
    // Some values are just past a limit, such as 3600001 ms, one more than the longest wait;
    // others are huge, and 1e6000 does not even fit a double. Each line has one bad number in a
    // different command or position.
    const char* lines[] = {
        "wait 1e300",       "wait 3600001", "swipe 0 0 10 10 1e300", "swipe 1e300 0 1 1",
        "swipe 0 0 -2e6 1", "down 1e300 5", "move 5 -1e7",           "up 1e6 1e6000",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // A new host for each line, so a clock moved by one line cannot affect the check of the
        // next.
        Host host;
        const engine::Micros before = host.runtime().now();
        const ScriptResult r = run(host, std::string(line) + "\n");
        EXPECT_EQ(r.errors, 1);
        EXPECT_EQ(r.out.rfind("error: line 1: ", 0), 0u) << r.out;
        // A refused swipe must not run part of its time first: the numbers are checked before
        // anything is done.
        EXPECT_EQ(host.runtime().now(), before);
    }
    Host host;
    // The largest values still taken: a wait of one virtual hour, and coordinates of 1e6 in either
    // direction.
    EXPECT_EQ(run(host, "wait 3600000\nswipe 0 0 1e6 -1e6 10\n").errors, 0) << "the limits hold";
}

TEST(ScriptRunner, ALineWithoutEndStopsTheScriptAtItsLimit) {
    Host host;
    // The second line is one byte over the limit and has no break. What the first line printed
    // stays, and the script ends with a single error.
    const ScriptResult r =
        run(host, "get root frame\n" + std::string(engine::ScriptRunner::kMaxLineBytes + 1, 'w'));
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.out,
              "root frame = 1\nerror: line 2: longer than 65536 bytes; the script stops here\n");
    // Exactly 65536 spaces are still accepted and count as a blank line, so only the line after
    // them prints.
    const std::string longest(engine::ScriptRunner::kMaxLineBytes, ' ');
    EXPECT_EQ(run(host, longest + "\nget root frame").out, "root frame = 1\n")
        << "a line at the limit, and a last line without a break, are read";
}

TEST(ScriptRunner, LinesOfOtherSpacingAreBlankAndControlBytesAreShownEscaped) {
    Host host;
    const ScriptResult r = run(host, "\v\n\f \n\x1b[2J\nget root frame\n");
    EXPECT_EQ(r.errors, 1) << r.out;
    EXPECT_EQ(r.out, "error: line 3: unknown command '\\x1b[2J'\nroot frame = 1\n")
        << "a control character is shown, not sent";
}

TEST(ScriptRunner, StatePrintsSinglesAndListsWithCount) {
    Host host;
    const ScriptResult r = run(host, "state LOOPING\nstate opened\n");
    // A single value takes one line; a list prints its count first and then its entries in order,
    // numbered from 0.
    EXPECT_EQ(r.out,
              "LOOPING = true\nopened count = 2\nopened[0] = _blank | https://a\nopened[1] = _self "
              "| mailto:x\n");
}

TEST(ScriptRunner, WaitAdvancesVirtualTimeAndTypeAppliesTheRestriction) {
    Host host;
    host.root_->play();
    const ScriptResult r = run(host,
                               "wait 100\nget root frame\ntype txtPage 1a2 3\nget txtPage "
                               "text\nkey txtPage 8\nget txtPage text\nrestart\n");
    EXPECT_EQ(r.errors, 0) << r.out;
    // 100 ms hold three frames, so the root goes from 1 to 4. Typing adds to the text: 7 and "1a2
    // 3" give 7123, as the restriction to 0-9 drops the letter and the space. The key command
    // takes a key code, and 8 is Backspace, which leaves 712.
    EXPECT_EQ(r.out, "root frame = 4\ntxtPage text = 7123\ntxtPage text = 712\n");
    EXPECT_EQ(host.restarts, 1);
}

TEST(ScriptRunner, TapAndSwipeDeliverPointerInputAtTheRightPlaces) {
    Host host;
    std::vector<std::string> seen;
    // Listening on the stage catches taps on the objects below it as well; the event's target
    // tells which one was hit.
    host.world.runtime->stage().addEventListener(
        engine::PointerEvent::TAP, engine::Listener::keyed(&host, "tap", [&](engine::Event& e) {
            seen.push_back(
                "tap " + static_cast<engine::DisplayObject*>(e.target())->name() +
                (static_cast<engine::PointerEvent&>(e).fromTouch() ? " touch" : " mouse"));
        }));
    int moves = 0;
    double lastX = 0;
    host.world.runtime->stage().addEventListener(
        engine::PointerEvent::MOVE, engine::Listener::keyed(&host, "move", [&](engine::Event& e) {
            ++moves;
            lastX = static_cast<engine::PointerEvent&>(e).stageX();
        }));
    const engine::Micros before = host.world.runtime->now();
    const ScriptResult r = run(host, "tap btnPlay\nclick btnPlay\nswipe 600 700 100 700 200\n");
    EXPECT_EQ(r.errors, 0) << r.out;
    // The swipe starts and ends on the bare stage, which is tapped like anything else.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"tap btnPlay touch", "tap btnPlay mouse", "tap  touch"}));
    EXPECT_EQ(moves, 6);  // one a frame over 200 ms
    EXPECT_DOUBLE_EQ(lastX, 100);
    // The clock counts microseconds, so this is the swipe's 200 ms alone: tap and click take no
    // time.
    EXPECT_EQ(host.world.runtime->now() - before, 200000);
}

TEST(ScriptRunner, TreeIsOneLineOfJson) {
    Host host;
    const ScriptResult r = run(host, "tree btnPlay\n");
    // The whole line is compared, so the order of the keys and the form of the numbers are part of
    // the format that must stay.
    EXPECT_EQ(
        r.out,
        "{\"name\":\"btnPlay\",\"kind\":\"button\",\"class\":\"Go\",\"visible\":true,\"alpha\":1,"
        "\"x\":300,\"y\":600,\"width\":150,\"height\":100}\n");
}

TEST(TreeDump, NumbersHaveAtMostThreeDecimals) {
    EXPECT_EQ(engine::formatNumber(1.0), "1");
    EXPECT_EQ(engine::formatNumber(0.5), "0.5");
    EXPECT_EQ(engine::formatNumber(2.0 / 3.0), "0.667");
    // A small negative value rounds to zero and must lose its sign too, or the output would read
    // -0.
    EXPECT_EQ(engine::formatNumber(-0.0001), "0");
    EXPECT_EQ(engine::formatNumber(-12.25), "-12.25");
}

}  // namespace
