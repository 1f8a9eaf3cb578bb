/*
 * Reads the line-based library text into symbol definitions and extensions. Each line is split
 * into tokens, its first word picks a handler, and the handler checks the rest before adding to
 * the symbol that is currently open; "end" moves that symbol into the result. Faults are collected
 * with file and line instead of stopping the parse, so one run can report many. A faulty body line
 * is left out, while a symbol whose header has a bad setting stays open so that its body is still
 * checked.
 */
#include "engine/library/LibraryParser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <unordered_map>

#include "engine/core/DoubleText.h"
#include "engine/core/LogText.h"

namespace engine {

namespace {

// A quoted word at the start of a token is positional even when it contains '='. The line `rect -
// w=40` gives the words "rect" and "-", then the key "w" with the value "40".
struct Token {
    std::string key;  // empty for a positional word
    std::string value;
};

/// Splits a line into words and key=value pairs; values may be "quoted" with \" \\ \n escapes.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    std::size_t i = 0;
    // Reads one value at the shared position i and leaves i just past it. In quotes, \n becomes a
    // line break and any other escaped character stands for itself. Without quotes the value runs
    // to the next blank, so it may contain '=' (src=a=b gives "a=b") and may be empty.
    auto readValue = [&](std::string& value) -> bool {
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    const char e = line[i++];
                    c = e == 'n' ? '\n' : e;
                }
                value.push_back(c);
            }
            if (i >= line.size()) {
                error = "unterminated quoted text";
                return false;
            }
            ++i;
            return true;
        }
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            value.push_back(line[i++]);
        }
        return true;
    };
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        if (i >= line.size()) {
            break;
        }
        Token t;
        if (line[i] == '"') {
            if (!readValue(t.value)) {
                return false;
            }
            out.push_back(std::move(t));
            continue;
        }
        std::size_t start = i;
        // Only the first '=' ends the word and makes it a key; later ones belong to the value.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '=') {
            ++i;
        }
        std::string word(line.substr(start, i - start));
        if (i < line.size() && line[i] == '=') {
            ++i;
            t.key = std::move(word);
            if (!readValue(t.value)) {
                return false;
            }
        } else {
            t.value = std::move(word);
        }
        out.push_back(std::move(t));
    }
    return true;
}

// The whole text has to be a number: "12px" is refused because the parse does not end at the end
// of the string.
std::optional<double> toNumber(const std::string& s) {
    double v = 0;
    auto [end, ec] = parseDouble(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

// Accepts a plain decimal integer and nothing around it. "3.5", an empty string and a value too
// large for int give null. Negative numbers pass, so callers check the range themselves.
std::optional<int> toInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

// Gives the colour as 0xRRGGBBAA. Six digits get full opacity: "#ff8000" is read as 0xff8000,
// shifted left by 8 and completed to 0xff8000ff. Eight digits are taken as they stand, with alpha
// last.
std::optional<Rgba> toColor(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) {
        return std::nullopt;
    }
    if (s[0] != '#') {
        return std::nullopt;
    }
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
    if (ec != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return s.size() == 7 ? (v << 8) | 0xff : v;
}

/// "1-10,12" into spans.
std::optional<FrameSet> toFrames(const std::string& s) {
    // "1-10,12" becomes the spans 1 to 10 and 12 to 12. An empty part, as in "1," or "", fails in
    // toInt, and so does a leading minus, since the dash is taken as the range sign. Upper and
    // lower limits are not known here; addChild checks them against the symbol.
    std::vector<FrameSet::Span> spans;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t comma = s.find(',', start);
        std::string part =
            s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::size_t dash = part.find('-');
        auto first = toInt(part.substr(0, dash));
        auto last = dash == std::string::npos ? first : toInt(part.substr(dash + 1));
        if (!first || !last || *last < *first) {
            return std::nullopt;
        }
        spans.push_back({*first, *last});
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return FrameSet(std::move(spans));
}

/// Colour stops "#c1,#c2,#c3" spread evenly, with an optional "@angle".
std::optional<Paint> toGradient(const std::string& s) {
    // The angle is cut off first so that the colour loop sees only the comma-separated list;
    // without '@' it stays at 90.
    std::string stopsText = s;
    double angle = 90;
    if (auto at = s.find('@'); at != std::string::npos) {
        auto a = toNumber(s.substr(at + 1));
        if (!a) {
            return std::nullopt;
        }
        angle = *a;
        stopsText = s.substr(0, at);
    }
    std::vector<Rgba> colors;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = stopsText.find(',', start);
        auto c = toColor(stopsText.substr(
            start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!c) {
            return std::nullopt;
        }
        colors.push_back(*c);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // One colour would make the divisor below zero. Three colours land at 0, 0.5 and 1.
    if (colors.size() < 2) {
        return std::nullopt;
    }
    std::vector<GradientStop> stops;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        stops.push_back(
            {static_cast<double>(i) / static_cast<double>(colors.size() - 1), colors[i]});
    }
    return Paint::linear(std::move(stops), angle);
}

// Parses one file and is then used up, since parse moves the collected definitions out. It keeps
// references to the file name and the error list, so both must outlive it. An open symbol is held
// in current_; extending_ is set only while current_ is set too, and marks that the open block is
// an extend.
class Parser {
  public:
    Parser(const std::string& file, std::vector<std::string>& errors)
        : file_(file), errors_(errors) {}

    LibraryFileDefs parse(std::string_view text) {
        int lineNo = 0;
        std::size_t pos = 0;
        // A UTF-8 byte order mark would otherwise become part of the first keyword and make it
        // unknown.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            pos = 3;
        }
        while (pos <= text.size()) {
            std::size_t nl = text.find('\n', pos);
            std::string_view line =
                text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            ++lineNo;
            line_ = lineNo;
            parseLine(line);
            if (nl == std::string_view::npos) {
                break;
            }
            pos = nl + 1;
        }
        // The unfinished block is reported but still kept, so the caller gets the children and
        // labels read so far.
        if (current_) {
            fail(std::string(extending_ ? "extend" : "symbol") + " is not closed with 'end'");
            finishSymbol();
        }
        return std::move(defs_);
    }

  private:
    // Records a fault and returns; leaving the handler is up to the caller. The message takes its
    // place from line_ and current_, so it must be called before finishSymbol clears the symbol:
    // "a.txt:12: symbol Page: ...". An open extend is also named as "symbol", by its target.
    void fail(const std::string& fault) {
        std::string msg = file_ + ":" + std::to_string(line_) + ": ";
        if (current_) {
            msg += "symbol " + current_->name + ": ";
        }
        // A fault quotes the file's own bytes, which go to the log and the terminal.
        errors_.push_back(printableForLog(msg + fault));
    }

    void parseLine(std::string_view raw) {
        // '#' starts a comment only as the first visible character; further along a line it begins
        // a colour.
        std::size_t first = raw.find_first_not_of(" \t");
        if (first == std::string_view::npos || raw[first] == '#') {
            return;
        }
        std::vector<Token> tokens;
        std::string error;
        if (!tokenize(raw.substr(first), tokens, error)) {
            fail(error);
            return;
        }
        // There is at least one token here, because the text passed to tokenize begins with a
        // character that is not a blank.
        const std::string& word = tokens[0].value;
        if (!tokens[0].key.empty()) {
            fail("a line starts with a keyword, not '" + tokens[0].key + "='");
            return;
        }
        // These two words are handled before the test for an open symbol because they open one. If
        // their header is refused, nothing is open, and each following body line is reported as
        // outside a symbol until the next good header.
        if (word == "symbol") {
            startSymbol(tokens);
            return;
        }
        if (word == "extend") {
            startExtension(tokens);
            return;
        }
        if (!current_) {
            fail("'" + word + "' outside a symbol");
            return;
        }
        const bool placesChild = word == "child" || word == "rect" || word == "roundrect" ||
                                 word == "ellipse" || word == "text" || word == "bitmap";
        // finishSymbol carries only the children over into an extension, so a label, stop, audio
        // or data line would be lost without a word if it were let through.
        if (extending_ && word != "end" && !placesChild) {
            fail("an extend adds children (child, shape, text and bitmap lines), not '" + word +
                 "'");
            return;
        }
        if (word == "end") {
            finishSymbol();
        } else if (word == "label") {
            addLabel(tokens);
        } else if (word == "child") {
            addChild(tokens, ChildDef::Kind::Symbol);
        } else if (word == "rect" || word == "roundrect" || word == "ellipse") {
            addChild(tokens, ChildDef::Kind::Shape);
        } else if (word == "text") {
            addChild(tokens, ChildDef::Kind::Text);
        } else if (word == "bitmap") {
            addChild(tokens, ChildDef::Kind::Bitmap);
        } else if (word == "audio") {
            addAudio(tokens);
        } else if (word == "stop") {
            addStop(tokens);
        } else if (word == "data") {
            // On a repeated key emplace changes nothing, so the first value stays and the second
            // is reported.
            if (tokens.size() != 3 || !tokens[1].key.empty() || !tokens[2].key.empty()) {
                fail("'data' needs a key and one value");
            } else if (!current_->data.emplace(tokens[1].value, tokens[2].value).second) {
                fail("data \"" + tokens[1].value + "\" is given twice");
            }
        } else {
            fail("unknown keyword '" + word + "'");
        }
    }

    // Ends a block whose "end" is missing when the next header arrives. The fault carries the new
    // header's line but the old symbol's name, and the old block is kept with what it has.
    void closeOpen() {
        if (current_) {
            fail(std::string(extending_ ? "extend" : "symbol") +
                 " is not closed with 'end' before the next one");
            finishSymbol();
        }
    }

    /// `extend SYMBOL [before INSTANCE]`: the children up to `end` go into another symbol. Its
    /// frame count is not known here, so their frames are checked when the library merges them.
    void startExtension(const std::vector<Token>& tokens) {
        closeOpen();
        const bool plain =
            std::all_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.key.empty(); });
        // Two forms pass: two words, or four with "before" as the third. A key=value pair anywhere
        // on the line is refused.
        if (!plain ||
            (tokens.size() != 2 && !(tokens.size() == 4 && tokens[2].value == "before"))) {
            fail("'extend' needs a symbol, optionally followed by 'before INSTANCE'");
            return;
        }
        // A temporary SymbolDef collects the children, so addChild works the same for both kinds
        // of block. Its name serves the fault messages, and INT_MAX frames lets any upper frame
        // pass the range check; frames below 1 are still refused.
        current_ = SymbolDef{};
        current_->name = tokens[1].value;
        current_->frames = INT_MAX;
        current_->where = {file_, line_};
        extending_ = SymbolExtension{};
        extending_->target = tokens[1].value;
        // An empty string stands for no "before" given.
        extending_->before = tokens.size() == 4 ? tokens[3].value : "";
        extending_->where = {file_, line_};
    }

    void startSymbol(const std::vector<Token>& tokens) {
        // The previous block is closed first, so a fault in this header is not reported under the
        // old symbol's name.
        closeOpen();
        if (tokens.size() < 2 || !tokens[1].key.empty()) {
            fail("'symbol' needs a name");
            return;
        }
        current_ = SymbolDef{};
        current_->name = tokens[1].value;
        current_->where = {file_, line_};
        for (std::size_t i = 2; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.key == "frames") {
                auto n = toInt(t.value);
                if (!n || *n < 1) {
                    // A refused setting leaves the default in place and the loop goes on, so
                    // several faults in one header are all reported.
                    fail("frames must be a whole number from 1, not '" + t.value + "'");
                } else {
                    current_->frames = *n;
                }
            } else if (t.key == "class") {
                if (t.value.empty()) {
                    fail("class= needs the name of a class");
                } else {
                    current_->className = t.value;
                }
            } else if (t.key == "kind") {
                if (t.value == "clip") {
                    current_->kind = SymbolDef::Kind::Clip;
                } else if (t.value == "button") {
                    current_->kind = SymbolDef::Kind::Button;
                } else {
                    fail("kind must be clip or button, not '" + t.value + "'");
                }
            } else {
                fail("unknown symbol setting '" + (t.key.empty() ? t.value : t.key) + "'");
            }
        }
        // Tested after the loop because kind= and frames= may come in either order.
        if (current_->kind == SymbolDef::Kind::Button && current_->frames > 2) {
            fail("a button has 1 frame (rest) or 2 (rest, pressed)");
        }
    }

    // Moves the open block into the result; current_ must be set, which the callers make sure of.
    // Both optionals are reset afterwards, or the next symbol would be taken for an extension.
    void finishSymbol() {
        if (extending_) {
            extending_->children = std::move(current_->children);
            defs_.extensions.push_back(std::move(*extending_));
            extending_.reset();
        } else {
            defs_.symbols.push_back(std::move(*current_));
        }
        current_.reset();
    }

    void addStop(const std::vector<Token>& tokens) {
        // A missing number, an extra word and a word that is no number all leave this empty and
        // share one message.
        std::optional<int> frame;
        if (tokens.size() == 2 && tokens[1].key.empty()) {
            frame = toInt(tokens[1].value);
        }
        if (!frame) {
            fail("'stop' needs a frame number");
            return;
        }
        // Frames count from 1, and the symbol's header has already fixed the total: with
        // frames=10, 10 is accepted while 0 and 11 are not.
        if (*frame < 1 || *frame > current_->frames) {
            fail("stop on frame " + std::to_string(*frame) + ", out of range 1-" +
                 std::to_string(current_->frames));
            return;
        }
        for (const StopDef& other : current_->stops) {
            if (other.frame == *frame) {
                fail("stop on frame " + std::to_string(*frame) + " is given twice");
                return;
            }
        }
        current_->stops.push_back({*frame, {file_, line_}});
    }

    void addLabel(const std::vector<Token>& tokens) {
        if (tokens.size() != 3 || !tokens[1].key.empty() || !tokens[2].key.empty()) {
            fail("'label' needs a frame and a name");
            return;
        }
        auto frame = toInt(tokens[1].value);
        if (!frame) {
            fail("label frame '" + tokens[1].value + "' is not a number");
            return;
        }
        const std::string& name = tokens[2].value;
        // The map is keyed by frame, so a repeated name has to be searched for. Together with the
        // test below this keeps names and frames one to one within a symbol.
        for (const auto& [f, existing] : current_->labels) {
            if (existing == name) {
                fail("label \"" + name + "\" is used twice (frames " + std::to_string(f) + " and " +
                     std::to_string(*frame) + ")");
                return;
            }
        }
        if (current_->labels.count(*frame) != 0) {
            fail("frame " + std::to_string(*frame) + " has two labels");
            return;
        }
        if (*frame < 1 || *frame > current_->frames) {
            fail("label \"" + name + "\" is on frame " + std::to_string(*frame) +
                 ", out of range 1-" + std::to_string(current_->frames));
            return;
        }
        current_->labels[*frame] = name;
        // Filled together with labels under the same frame, so each label has a location for later
        // messages.
        current_->labelLocations[*frame] = {file_, line_};
    }

    void addAudio(const std::vector<Token>& tokens) {
        if (tokens.size() < 2 || !tokens[1].key.empty()) {
            fail("'audio' needs an asset name");
            return;
        }
        AudioDef a;
        a.asset = tokens[1].value;
        a.where = {file_, line_};
        for (std::size_t i = 2; i < tokens.size(); ++i) {
            // Anything but from= with a whole number drops the whole audio line. If from= is
            // repeated, the last one counts.
            auto f = toInt(tokens[i].value);
            if (tokens[i].key != "from" || !f) {
                fail("audio takes from=FRAME");
                return;
            }
            a.fromFrame = *f;
        }
        // This comes after the loop so that it also covers the starting frame used when from= is
        // absent.
        if (a.fromFrame < 1 || a.fromFrame > current_->frames) {
            fail("audio starts on frame " + std::to_string(a.fromFrame) + ", out of range 1-" +
                 std::to_string(current_->frames));
            return;
        }
        current_->audio.push_back(std::move(a));
    }

    void addChild(const std::vector<Token>& tokens, ChildDef::Kind kind) {
        ChildDef c;
        c.kind = kind;
        c.where = {file_, line_};
        const std::string& word = tokens[0].value;
        std::size_t next = 1;
        // Positional: the instance name ("-" for none), then for `child` the symbol.
        if (next < tokens.size() && tokens[next].key.empty()) {
            // The first bare word is taken as the instance name for every kind of child. A
            // nameless text therefore needs the dash: in `text - "Hello" x=5` the words are
            // "Hello", while in `text "Hello"` that would be the name.
            c.instanceName = tokens[next].value == "-" ? "" : tokens[next].value;
            ++next;
        }
        if (kind == ChildDef::Kind::Symbol) {
            if (next >= tokens.size() || !tokens[next].key.empty()) {
                fail("'child' needs an instance name (or -) and a symbol");
                return;
            }
            // So `child btn Arrow x=10` places the symbol Arrow under the name btn, and `child -
            // Arrow` places it without one.
            c.symbol = tokens[next++].value;
        }
        if (kind == ChildDef::Kind::Shape) {
            c.shape.kind = word == "rect"        ? ShapeCommand::Kind::Rect
                           : word == "roundrect" ? ShapeCommand::Kind::RoundRect
                                                 : ShapeCommand::Kind::Ellipse;
        }
        for (; next < tokens.size(); ++next) {
            // A bare word is taken as the text only while none is set; a second one goes on to
            // applySetting, which refuses it as unexpected.
            if (kind == ChildDef::Kind::Text && tokens[next].key.empty() && c.text.empty()) {
                c.text = tokens[next].value;  // the text itself, anywhere on the line
                continue;
            }
            // applySetting has already reported the fault, so the child is dropped with one
            // message for its line.
            if (!applySetting(c, tokens[next])) {
                return;
            }
        }
        if (kind == ChildDef::Kind::Bitmap && c.source.empty()) {
            fail("'bitmap' needs src=PATH");
            return;
        }
        // Children without frames= are on every frame and need no check. The rest wait until all
        // settings are read; the first span out of range drops the child: with 10 frames,
        // "1-5,9-12" fails on 9-12.
        if (!c.allFrames) {
            for (const auto& span : c.frames.spans()) {
                if (span.first < 1 || span.last > current_->frames) {
                    const std::string what =
                        c.instanceName.empty() ? word : "'" + c.instanceName + "'";
                    fail(what + " is placed on frames " + std::to_string(span.first) + "-" +
                         std::to_string(span.last) + ", out of range 1-" +
                         std::to_string(current_->frames));
                    return;
                }
            }
        }
        current_->children.push_back(std::move(c));
    }

    // Applies one key=value pair to the child and returns true, or reports a fault and returns
    // false. Settings common to all kinds are tried first, then those of the child's own kind. The
    // small readers below write to their target only when the value is valid.
    bool applySetting(ChildDef& c, const Token& t) {
        auto number = [&](double& out) {
            auto v = toNumber(t.value);
            if (!v) {
                fail(t.key + " must be a number, not '" + t.value + "'");
                return false;
            }
            out = *v;
            return true;
        };
        auto color = [&](Rgba& out) {
            auto v = toColor(t.value);
            if (!v) {
                fail(t.key + " must be a colour #rrggbb or #rrggbbaa, not '" + t.value + "'");
                return false;
            }
            out = *v;
            return true;
        };
        auto boolean = [&](bool& out) {
            if (t.value != "true" && t.value != "false") {
                fail(t.key + " must be true or false");
                return false;
            }
            out = t.value == "true";
            return true;
        };
        const std::string& k = t.key;
        if (k.empty()) {
            fail("unexpected word '" + t.value + "'");
            return false;
        }
        if (k == "frames") {
            auto f = toFrames(t.value);
            if (!f) {
                fail("frames must look like 3 or 1-10 or 1-5,9, not '" + t.value + "'");
                return false;
            }
            c.frames = *f;
            // Clearing this flag is what makes the frame list count; addChild checks the list only
            // then.
            c.allFrames = false;
            return true;
        }
        if (k == "x")
            return number(c.x);
        if (k == "y")
            return number(c.y);
        if (k == "scaleX")
            return number(c.scaleX);
        if (k == "scaleY")
            return number(c.scaleY);
        if (k == "scale") {
            if (!number(c.scaleX))
                return false;
            // Pairs are applied from left to right, so a later one can override half of this:
            // `scale=2 scaleY=1` gives 2 across and 1 down.
            c.scaleY = c.scaleX;
            return true;
        }
        if (k == "alpha")
            return number(c.alpha);
        if (k == "visible")
            return boolean(c.visible);
        // A shape keeps its size in its own rectangle, other children in the child's width and
        // height.
        if (k == "w")
            return number(c.kind == ChildDef::Kind::Shape ? c.shape.rect.width : c.width);
        if (k == "h")
            return number(c.kind == ChildDef::Kind::Shape ? c.shape.rect.height : c.height);
        if (c.kind == ChildDef::Kind::Shape) {
            if (k == "r")
                return number(c.shape.cornerRadius);
            if (k == "fill") {
                Rgba v = 0;
                if (!color(v))
                    return false;
                // fill= and gradient= write the same paint, so the one further right on the line
                // wins.
                c.shape.fill = Paint::solid(v);
                return true;
            }
            if (k == "gradient") {
                auto g = toGradient(t.value);
                if (!g) {
                    fail("gradient must look like #rrggbb,#rrggbb[,...][@angle], not '" + t.value +
                         "'");
                    return false;
                }
                c.shape.fill = *g;
                return true;
            }
            if (k == "stroke")
                return color(c.shape.strokeColor);
            if (k == "strokeWidth")
                return number(c.shape.strokeWidth);
        }
        if (c.kind == ChildDef::Kind::Text) {
            if (k == "text") {
                c.text = t.value;
                return true;
            }
            if (k == "font") {
                c.format.font = t.value;
                return true;
            }
            if (k == "size")
                return number(c.format.size);
            if (k == "color")
                return color(c.format.color);
            if (k == "marks")
                return color(c.format.markColor);
            if (k == "bold")
                return boolean(c.format.bold);
            if (k == "wrap")
                return boolean(c.format.wordWrap);
            if (k == "lineSpacing")
                return number(c.format.lineSpacing);
            if (k == "align") {
                if (t.value == "left")
                    c.format.align = TextAlign::Left;
                else if (t.value == "center")
                    c.format.align = TextAlign::Center;
                else if (t.value == "right")
                    c.format.align = TextAlign::Right;
                else {
                    fail("align must be left, center or right");
                    return false;
                }
                return true;
            }
            if (k == "type") {
                if (t.value == "static")
                    c.textType = TextFieldType::Static;
                else if (t.value == "dynamic")
                    c.textType = TextFieldType::Dynamic;
                else if (t.value == "input")
                    c.textType = TextFieldType::Input;
                else {
                    fail("type must be static, dynamic or input");
                    return false;
                }
                return true;
            }
            if (k == "restrict") {
                c.restrict = t.value;
                return true;
            }
            if (k == "maxChars") {
                double v = 0;
                if (!number(v))
                    return false;
                c.maxChars = static_cast<int>(v);
                return true;
            }
        }
        if (c.kind == ChildDef::Kind::Bitmap) {
            if (k == "src") {
                c.source = t.value;
                return true;
            }
            if (k == "smoothing")
                return boolean(c.smoothing);
        }
        // A setting that belongs to another kind also ends up here, such as fill= on a text or
        // src= on a shape.
        fail("unknown setting '" + k + "'");
        return false;
    }

    const std::string& file_;
    std::vector<std::string>& errors_;
    LibraryFileDefs defs_;
    std::optional<SymbolDef> current_;
    std::optional<SymbolExtension> extending_;
    // The line being parsed, counted from 1. It is a member because fail and the recorded
    // locations both read it.
    int line_ = 0;
};

}  // namespace

// Faults are appended to errors and nothing is cleared, so one list can serve several files; a
// caller that wants to know whether this file was faulty has to compare the list's size before and
// after.
LibraryFileDefs parseLibraryFile(std::string_view text, const std::string& fileName,
                                 std::vector<std::string>& errors) {
    return Parser(fileName, errors).parse(text);
}

std::vector<SymbolDef> parseLibraryText(std::string_view text, const std::string& fileName,
                                        std::vector<std::string>& errors) {
    // Only the symbols are returned; extend blocks in the text are parsed and checked, then
    // discarded.
    return parseLibraryFile(text, fileName, errors).symbols;
}

}  // namespace engine
