/*
 * Drives a running app from a text script, one command a line. ScriptRunner::run reads a line,
 * runLine picks a handler by its first word, and the handler sends pointer or key input to the
 * host's runtime, moves its clock on, or writes an answer to out_. Elements are named by dotted
 * paths that resolve looks up afresh for each command, so no object pointer is kept from one line
 * to the next and a restart may replace the tree. A handler reports a fault through fail and
 * returns false; run counts these and goes on with the next line.
 */
#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/automation/TreeDump.h"
#include "engine/core/DoubleText.h"
#include "engine/core/LogText.h"
#include "engine/display/Clip.h"
#include "engine/display/TextField.h"
#include "engine/input/KeyPress.h"

namespace engine {

namespace {

// Runs of whitespace count as one separator, so no word is ever empty and a line of spacing gives
// an empty list.
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// The whole word must be a number: "12" passes, "12px" does not, because parsing ends before the
// last character. Infinities and NaN are refused here since a NaN would slip through the callers'
// range checks, where each comparison with it is false.
std::optional<double> number(const std::string& s) {
    double v = 0;
    auto [end, ec] = parseDouble(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

/// Everything after the first `skip` words, with its inner spacing kept.
std::string restAfterWords(const std::string& line, int skip) {
    // Each pass steps over blanks and then over a word, leaving i on the blank behind it. For
    // "type a.b  hi" and skip 2, i goes to 4 and then 8; only that one blank is dropped, so the
    // result is " hi" with the second blank kept.
    std::size_t i = 0;
    for (int w = 0; w < skip; ++w) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string::npos) {
            return {};
        }
        i = line.find_first_of(" \t", i);
        if (i == std::string::npos) {
            return {};
        }
    }
    return i + 1 <= line.size() ? line.substr(i + 1) : std::string{};
}

// Keeps each printed value on one output line, so that a reader can take the output line by line.
std::string escapeLineBreaks(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

const char* boolText(bool b) {
    return b ? "true" : "false";
}

enum class LineRead { Line, End, TooLong };

/// One line without its break, read up to `limit` bytes.
LineRead readLine(std::istream& in, std::string& line, std::size_t limit) {
    // Works on the stream's buffer directly and stops at the limit, so a script without line
    // breaks cannot fill the memory. An empty line comes back as Line with no text, which is not
    // the same as End.
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (buf == nullptr) {
        return LineRead::End;
    }
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a break is still delivered; End follows on the next call.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') {
            return LineRead::Line;
        }
        // Tested after the line break, so a line of exactly `limit` bytes passes and only one byte
        // more makes it TooLong.
        if (line.size() == limit) {
            return LineRead::TooLong;
        }
        line.push_back(static_cast<char>(c));
    }
}

std::string millisLimit() {
    return std::to_string(static_cast<long long>(ScriptRunner::kMaxMillis));
}

}  // namespace

// Returns the number of faults, 0 when every line that ran succeeded. A faulty command does not
// stop the script; an overlong line or the app's own exit does.
int ScriptRunner::run(std::istream& script) {
    int errors = 0;
    int lineNumber = 0;
    std::string line;
    for (;;) {
        const LineRead read = readLine(script, line, kMaxLineBytes);
        if (read == LineRead::End) {
            break;
        }
        // Blank lines and comments count too, so the number in a message matches the script as an
        // editor shows it.
        ++lineNumber;
        if (read == LineRead::TooLong) {
            fail(lineNumber,
                 "longer than " + std::to_string(kMaxLineBytes) + " bytes; the script stops here");
            ++errors;
            // The rest of the long line is still unread, and going on would run its tail as a
            // command of its own.
            break;
        }
        // Scripts with CRLF line ends leave a carriage return here, which would otherwise end up
        // in typed text or a file name.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!runLine(line, lineNumber)) {
            ++errors;
        }
        // Hands over this line's output before the next line is read, which matters to a program
        // that sends commands and waits for answers.
        out_.flush();
        // The app ended itself (its exit control): like the real app, nothing more runs.
        if (host_.root() != nullptr && host_.runtime().native().exitRequested()) {
            out_ << "exited at line " << lineNumber << "\n";
            break;
        }
    }
    return errors;
}

// Returns false so that a handler can report and give up in one statement; the counting is left to
// run.
bool ScriptRunner::fail(int lineNumber, const std::string& fault) {
    out_ << "error: line " << lineNumber << ": " << fault << "\n";
    return false;
}

// "root.a.b" and "a.b" name the same element, and "root" alone the root itself. Gives null when
// the host has no root, the root is no container or nothing lies at the path, so callers must
// check.
DisplayObject* ScriptRunner::resolve(const std::string& path) const {
    DisplayObject* root = host_.root();
    if (root == nullptr) {
        return nullptr;
    }
    std::string rest = path;
    if (rest == "root") {
        return root;
    }
    // True only if the path begins with "root."; a child called "rootMenu" keeps its full name.
    if (rest.rfind("root.", 0) == 0) {
        rest = rest.substr(5);
    }
    auto* container = dynamic_cast<Container*>(root);
    return container != nullptr ? container->findPath(rest) : nullptr;
}

// Blank lines and comments succeed without doing anything. A '#' starts a comment only as the
// first character after the indent; further on it is part of the arguments.
bool ScriptRunner::runLine(const std::string& rawLine, int line) {
    const std::size_t first = rawLine.find_first_not_of(" \t");
    if (first == std::string::npos || rawLine[first] == '#') {
        return true;
    }
    // Only the indent is cut. Trailing spacing stays, because type and screenshot take the rest of
    // the line as it stands.
    const std::string text = rawLine.substr(first);
    const std::vector<std::string> words = splitWords(text);
    if (words.empty()) {
        return true;  // only spacing such as a vertical tab or a form feed
    }
    const std::string& cmd = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());

    if (cmd == "wait")
        return cmdWait(args, line);
    if (cmd == "tap")
        return cmdPress(args, line, true);
    if (cmd == "click")
        return cmdPress(args, line, false);
    if (cmd == "down" || cmd == "move" || cmd == "up")
        return cmdRaw(cmd, args, line);
    if (cmd == "swipe")
        return cmdSwipe(args, line);
    if (cmd == "key")
        return cmdKey(args, line);
    // Gets the uncut text instead of args, since splitting into words would lose the spacing
    // inside what is to be typed.
    if (cmd == "type")
        return cmdType(text, line);
    if (cmd == "get")
        return cmdGet(args, line);
    if (cmd == "state")
        return cmdState(args, line);
    if (cmd == "tree")
        return cmdTree(args, line);
    if (cmd == "screenshot")
        return cmdScreenshot(restAfterWords(text, 1), line);
    if (cmd == "restart") {
        if (!args.empty()) {
            return fail(line, "restart takes no arguments");
        }
        host_.restart();
        return true;
    }
    return fail(line, "unknown command '" + printableForLog(cmd) + "'");
}

bool ScriptRunner::cmdWait(const std::vector<std::string>& args, int line) {
    // A wrong argument count and a word that is no number both end as an empty optional, so one
    // check covers them.
    auto ms = args.size() == 1 ? number(args[0]) : std::nullopt;
    if (!ms || *ms < 0) {
        return fail(line, "wait needs one number of milliseconds, 0 or more");
    }
    if (*ms > kMaxMillis) {
        return fail(line, "wait: at most " + millisLimit() + " milliseconds at a time");
    }
    host_.runtime().advance(*ms);
    return true;
}

// Presses and releases at one point without moving the clock in between. The path serves only to
// find that point: the router is given coordinates, not the element.
bool ScriptRunner::cmdPress(const std::vector<std::string>& args, int line, bool fromTouch) {
    const char* name = fromTouch ? "tap" : "click";
    if (args.size() != 1) {
        return fail(line, std::string(name) + " needs one path");
    }
    DisplayObject* target = resolve(args[0]);
    if (target == nullptr) {
        return fail(line, "no element at path '" + args[0] + "'");
    }
    const Rect b = target->stageHitBounds();
    // Without an area there is no meaningful centre to press, so this is a fault and no input is
    // sent.
    if (b.empty()) {
        return fail(line, "element '" + args[0] + "' has no area to " + name);
    }
    const Point centre{b.x + b.width / 2, b.y + b.height / 2};
    InputRouter& input = host_.runtime().input();
    input.pointerDown(centre, fromTouch);
    input.pointerUp(centre, fromTouch);
    return true;
}

// Sends a single pointer event that is not marked as touch, so a script can build a drag from
// several lines with waits between them.
bool ScriptRunner::cmdRaw(const std::string& which, const std::vector<std::string>& args,
                          int line) {
    auto x = args.size() == 2 ? number(args[0]) : std::nullopt;
    auto y = args.size() == 2 ? number(args[1]) : std::nullopt;
    if (!x || !y) {
        return fail(line, which + " needs X and Y stage coordinates");
    }
    if (std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate) {
        return fail(line, which + ": coordinates lie within 1000000 of the stage's corner");
    }
    InputRouter& input = host_.runtime().input();
    const Point p{*x, *y};
    if (which == "down") {
        input.pointerDown(p, false);
    } else if (which == "move") {
        input.pointerMove(p, false);
    } else {
        // Only "up" is left here, as runLine passes no other word than the three.
        input.pointerUp(p, false);
    }
    return true;
}

// All arguments are checked before the pointer goes down, so a faulty line never leaves a press
// without its release.
bool ScriptRunner::cmdSwipe(const std::vector<std::string>& args, int line) {
    if (args.size() != 4 && args.size() != 5) {
        return fail(line, "swipe needs X1 Y1 X2 Y2 and optionally milliseconds");
    }
    // The fifth slot holds the default duration, which a fifth argument overwrites.
    double v[5] = {0, 0, 0, 0, 200};
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto n = number(args[i]);
        if (!n) {
            return fail(line, "swipe: '" + args[i] + "' is not a number");
        }
        // The coordinate limit is for the first four values only; the duration has its own checks
        // below.
        if (i < 4 && std::fabs(*n) > kMaxCoordinate) {
            return fail(line, "swipe: coordinates lie within 1000000 of the stage's corner");
        }
        v[i] = *n;
    }
    if (v[4] < 0) {
        return fail(line, "swipe: the duration cannot be negative");
    }
    if (v[4] > kMaxMillis) {
        return fail(line, "swipe: at most " + millisLimit() + " milliseconds");
    }
    Runtime& rt = host_.runtime();
    InputRouter& input = rt.input();
    // One move per frame, as a finger reports it.
    const double frameMs = 1000.0 / Runtime::kFrameRate;
    // The duration in frames, rounded to the nearest, and at least 1: a swipe of 0 ms still makes
    // one move, and the divisions by steps below stay valid.
    const int steps = std::max(1, static_cast<int>(std::lround(v[4] / frameMs)));
    input.pointerDown({v[0], v[1]}, true);
    const Micros total = millisToMicros(v[4]);
    Micros elapsed = 0;
    for (int i = 1; i <= steps; ++i) {
        // Each step's end is worked out from the total, not by adding up a rounded step, so the
        // advances sum to exactly the duration. In whole microseconds, 100 in 3 steps ends at 33,
        // 66 and 100.
        const Micros next = total * i / steps;
        // Time passes before the move, so the runtime handles what is due between two pointer
        // positions.
        rt.advanceMicros(next - elapsed);
        elapsed = next;
        // Runs from 1/steps to exactly 1. With 5 steps from x 0 to 100 the moves go to 20, 40, 60,
        // 80 and 100, so the last one is already on the end point.
        const double t = static_cast<double>(i) / steps;
        input.pointerMove({v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t}, true);
    }
    input.pointerUp({v[2], v[3]}, true);
    return true;
}

bool ScriptRunner::cmdKey(const std::vector<std::string>& args, int line) {
    if (args.size() == 1) {
        // One argument is a key by name, sent without a target field; two are a path and a code
        // for that field.
        return cmdKeyPress(args[0], line);
    }
    if (args.size() != 2) {
        return fail(line,
                    "key needs a key name (Left, Shift+Tab, 7, ...) or a path and a "
                    "character code");
    }
    // The cast also gives null for a null element, so a missing path and an element of another
    // kind share one message.
    auto* field = dynamic_cast<TextField*>(resolve(args[0]));
    if (field == nullptr) {
        return fail(line, "no text field at path '" + args[0] + "'");
    }
    auto code = number(args[1]);
    // Only whole numbers in the Unicode range pass, which makes the cast below exact: 65 is taken,
    // 65.5 is not.
    if (!code || *code < 0 || *code > 0x10FFFF || *code != std::floor(*code)) {
        return fail(line, "key: '" + args[1] + "' is not a character code");
    }
    host_.runtime().input().keyDown(static_cast<std::uint32_t>(*code), field);
    return true;
}

bool ScriptRunner::cmdKeyPress(const std::string& chord, int line) {
    const std::optional<KeyPress> press = parseKeyChord(chord);
    if (!press) {
        return fail(line, "key: '" + printableForLog(chord) + "' is not a key name");
    }
    // As a keyboard delivers it: the key by name, then the character it types, if any.
    InputRouter& input = host_.runtime().input();
    input.keyPress(*press);
    // A result of 0 means that the key types nothing, and then only the key press is sent.
    if (const char32_t typed = typedCharacter(*press)) {
        input.keyDown(static_cast<std::uint32_t>(typed));
    }
    return true;
}

bool ScriptRunner::cmdType(const std::string& text, int line) {
    const std::vector<std::string> words = splitWords(text);
    // Only the path is required: with nothing after it, the loop below has no characters and the
    // command succeeds.
    if (words.size() < 2) {
        return fail(line, "type needs a path and text");
    }
    auto* field = dynamic_cast<TextField*>(resolve(words[1]));
    if (field == nullptr) {
        return fail(line, "no text field at path '" + words[1] + "'");
    }
    // One key event per code point, not per byte, so an Arabic letter and its vowel mark arrive as
    // two.
    for (char32_t c : decodeUtf8(restAfterWords(text, 2))) {
        host_.runtime().input().keyDown(static_cast<std::uint32_t>(c), field);
    }
    return true;
}

// Returns false, without printing, when the object has no such property; cmdGet makes the message.
// The built-in names are tried first, so an object's own field of the same name is not reached.
bool ScriptRunner::readProperty(DisplayObject& o, const std::string& prop,
                                std::string& value) const {
    // Null when the object is of another type. A clip or text name then fails its condition and
    // falls through to automationField, where the object may still answer to it.
    auto* clip = dynamic_cast<Clip*>(&o);
    auto* text = dynamic_cast<TextField*>(&o);
    if (prop == "visible")
        value = boolText(o.visible());
    else if (prop == "alpha")
        value = formatNumber(o.alpha());
    else if (prop == "x")
        value = formatNumber(o.x());
    else if (prop == "y")
        value = formatNumber(o.y());
    else if (prop == "scaleX")
        value = formatNumber(o.scaleX());
    else if (prop == "scaleY")
        value = formatNumber(o.scaleY());
    else if (prop == "width")
        value = formatNumber(o.width());
    else if (prop == "height")
        value = formatNumber(o.height());
    else if (prop == "name")
        value = o.name();
    else if (prop == "class")
        value = o.className();
    else if (prop == "kind")
        value = o.kind();
    else if (prop == "shown")
        value = boolText(o.visibleOnStage());
    else if (prop == "bounds") {
        // Stage units, the area `tap` presses the centre of: what a driver outside the app
        // maps onto its own screen to touch an element where a finger would.
        const Rect b = o.stageHitBounds();
        value = formatNumber(b.x) + " " + formatNumber(b.y) + " " + formatNumber(b.width) + " " +
                formatNumber(b.height);
    } else if (prop == "frame" && clip)
        value = std::to_string(clip->currentFrame());
    else if (prop == "label" && clip)
        value = clip->currentLabel();
    else if (prop == "frameLabel" && clip)
        value = clip->currentFrameLabel();
    else if (prop == "frames" && clip)
        value = std::to_string(clip->totalFrames());
    else if (prop == "playing" && clip)
        value = boolText(clip->isPlaying());
    else if (prop == "text" && text)
        value = escapeLineBreaks(text->text());
    else if (prop == "children") {
        auto* c = dynamic_cast<Container*>(&o);
        // Unlike the clip and text names, this one is refused outright for an object that is no
        // container.
        if (c == nullptr)
            return false;
        value = std::to_string(c->numChildren());
    } else {
        std::string field;
        if (!o.automationField(prop, field)) {
            return false;
        }
        value = escapeLineBreaks(field);
    }
    return true;
}

bool ScriptRunner::cmdGet(const std::vector<std::string>& args, int line) {
    if (args.size() != 2) {
        return fail(line, "get needs a path and a property");
    }
    const std::string& path = args[0];
    const std::string& prop = args[1];
    DisplayObject* o = resolve(path);
    // Answered before the null check, because a missing element is a valid answer here and not a
    // fault.
    if (prop == "exists") {
        out_ << path << " exists = " << boolText(o != nullptr) << "\n";
        return true;
    }
    if (o == nullptr) {
        return fail(line, "no element at path '" + path + "'");
    }
    std::string value;
    if (!readProperty(*o, prop, value)) {
        return fail(
            line, "element '" + path + "' (" + o->className() + ") has no property '" + prop + "'");
    }
    out_ << path << " " << prop << " = " << value << "\n";
    return true;
}

// A single value prints as "name = value". A list prints its count and then one line per item,
// numbered from 0, so an empty list shows as "count = 0" alone.
bool ScriptRunner::cmdState(const std::vector<std::string>& args, int line) {
    if (args.size() != 1) {
        return fail(line, "state needs one name");
    }
    StateValue v;
    if (!host_.state().read(args[0], v)) {
        return fail(line, "unknown state '" + args[0] + "'");
    }
    if (!v.isList) {
        out_ << args[0] << " = " << escapeLineBreaks(v.value) << "\n";
        return true;
    }
    out_ << args[0] << " count = " << v.items.size() << "\n";
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        out_ << args[0] << "[" << i << "] = " << escapeLineBreaks(v.items[i]) << "\n";
    }
    return true;
}

bool ScriptRunner::cmdTree(const std::vector<std::string>& args, int line) {
    if (args.size() > 1) {
        return fail(line, "tree takes at most one path");
    }
    // Without a path the whole tree is dumped; the root can be null as well, so both cases meet in
    // the check below.
    DisplayObject* o = args.empty() ? host_.root() : resolve(args[0]);
    if (o == nullptr) {
        return fail(line,
                    "no element at path '" + (args.empty() ? std::string("root") : args[0]) + "'");
    }
    out_ << dumpTree(*o) << "\n";
    return true;
}

// The file name is the rest of the line, so it may contain spaces.
bool ScriptRunner::cmdScreenshot(const std::string& file, int line) {
    if (file.empty()) {
        return fail(line, "screenshot needs a file name");
    }
    std::string error;
    if (!host_.screenshot(file, error)) {
        return fail(line, "screenshot: " + error);
    }
    return true;
}

}  // namespace engine
