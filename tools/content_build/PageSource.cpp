/*
 * Turns the text of one page file into a PageSource and collects faults as it goes instead of
 * stopping at the first. Each trimmed line passes from parse to statement, which picks a branch by
 * the line's first word; a sound line opens a section, and the segment lines after it are added to
 * that section. Rules that need the whole page, such as a subtitle having its sound section, wait
 * for finish after the last line. The page is returned even when faults were found, so a caller
 * must look at the error list before using it.
 */
#include "tools/content_build/PageSource.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>

#include "tools/content_build/SourceLine.h"

namespace contentbuild {

namespace {

// The number must fill the whole string: "12a" and "" give nothing, and so does a value too large
// for int. A minus sign is accepted, so callers check the range themselves.
std::optional<int> wholeNumber(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

bool isLanguage(const std::string& word) {
    return word == "ar" || word == "ur";
}

/// "ar TEXT + ur TEXT ...": parts split where " + " is followed by a language.
bool parseSpeech(const std::string& text, int line, std::vector<VoicePart>& parts,
                 std::string& error) {
    // A " + " separates parts only when a language word follows. "ar A + B + ur C" gives {ar, "A +
    // B"} and {ur, "C"}: the first plus is followed by B and stays in the words. On failure, parts
    // found earlier remain in the vector, so the caller must drop the segment.
    std::string rest = trim(text);
    while (true) {
        const std::string language = takeWord(rest);
        if (!isLanguage(language)) {
            error = "speech starts with its language, 'ar' or 'ur', not '" + language + "'";
            return false;
        }
        std::size_t cut = std::string::npos;
        for (std::size_t at = rest.find(" + "); at != std::string::npos;
             at = rest.find(" + ", at + 1)) {
            // takeWord consumes what it reads, so the look ahead works on a copy and leaves rest
            // whole for the cut.
            std::string after = trim(rest.substr(at + 3));
            if (isLanguage(takeWord(after))) {
                cut = at;
                break;
            }
        }
        // Without a cut this is substr(0, npos), the whole remainder, which makes it the last
        // part.
        const std::string words = trim(rest.substr(0, cut));
        if (words.empty()) {
            error = "the '" + language + "' part has no words";
            return false;
        }
        parts.push_back({language, words, line});
        if (cut == std::string::npos) {
            return true;
        }
        // Skips the three characters of " + ", so the next pass starts on the language word. The
        // text gets shorter with each pass, which ends the loop.
        rest = trim(rest.substr(cut + 3));
    }
}

const char* const kSoundElements[] = {"mcSound1", "mcSound2", "mcHeadSnd", "no1", "mcSubTitle"};
const char* const kContainers[] = {"btnCon1", "btnCon2", "mcBtnCon"};

// Reads one page and is then spent: parse moves page_ out, and the line counter and seen words are
// not reset. It holds the caller's error list by reference, so that list must outlive it.
class PageParser {
  public:
    PageParser(const std::string& file, std::vector<std::string>& errors) : errors_(errors) {
        page_.file = file;
    }

    PageSource parse(const std::string& text) {
        // A UTF-8 byte order mark would otherwise become part of the first word and make that
        // statement unknown.
        std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        // With <=, a last line without a newline is still read; the position is then set to size +
        // 1 to end the loop. Text that ends in a newline yields one more empty line, which is
        // skipped.
        while (pos <= text.size()) {
            const std::size_t nl = text.find('\n', pos);
            const std::string line =
                trim(text.substr(pos, nl == std::string::npos ? nl : nl - pos));
            pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
            // Counted before blank and '#' lines are skipped, so that reported numbers match the
            // file as an editor shows it.
            ++line_;
            if (line.empty() || line[0] == '#') {
                continue;
            }
            // Tested after the comment check, so the encoding of a '#' line is not examined. A bad
            // line is dropped and reading goes on with the next.
            if (!validUtf8(line)) {
                fail("the line is not valid UTF-8");
                continue;
            }
            statement(line);
        }
        finish();
        return std::move(page_);
    }

  private:
    // Without a line argument the fault belongs to the line being read. finish passes stored lines
    // instead, because by then line_ stands at the end of the file.
    void fail(const std::string& fault, int line = -1) {
        errors_.push_back(page_.file + ":" + std::to_string(line < 0 ? line_ : line) + ": " +
                          fault);
    }

    /// A statement that may be given once: false (with a message) the second time.
    bool once(const std::string& word) {
        // emplace leaves an existing entry alone, so it->second is still the first line. The word
        // counts as given from this call on, even if its value is refused afterwards: "page 99"
        // followed by "page 5" reports both lines.
        auto [it, fresh] = seen_.emplace(word, line_);
        if (!fresh) {
            fail("'" + word + "' is given twice (first on line " + std::to_string(it->second) +
                 ")");
        }
        return fresh;
    }

    void statement(const std::string& line) {
        std::string rest = line;
        const std::string word = takeWord(rest);
        if (word == "page") {
            const auto n = wholeNumber(rest);
            // The empty branch is deliberate: once has already reported the repeat, and the chain
            // ends here without a second message or a changed value. container and intro-clip do
            // the same.
            if (!once(word)) {
            } else if (!n || *n < 2 || *n > 63) {
                fail("'page' takes the book page, a number from 2 to 63");
            } else {
                page_.page = *n;
                page_.line = line_;
            }
        } else if (word == "controller") {
            if (once(word) && needsName(word, rest)) {
                page_.controller = rest;
                page_.controllerLine = line_;
            }
        } else if (word == "container") {
            if (!once(word)) {
            } else if (rest == "random") {
                // random is not a container name of its own: it sets the flag that finish checks
                // and selects a fixed container.
                page_.random = true;
                page_.container = "mcRandomAlim";
            } else if (std::find(std::begin(kContainers), std::end(kContainers), rest) !=
                       std::end(kContainers)) {
                page_.container = rest;
            } else {
                fail("'container' takes btnCon1, btnCon2, mcBtnCon or random, not '" + rest + "'");
            }
        } else if (word == "long" || word == "icon" || word == "indicator") {
            // The argument is checked before once, so a refused "long x" does not count as given
            // and a later plain "long" is accepted. The conditional below yields the member
            // itself, so one assignment serves all three words.
            if (!rest.empty()) {
                fail("'" + word + "' stands alone on its line");
            } else if (once(word)) {
                (word == "long"   ? page_.isLong
                 : word == "icon" ? page_.icon
                                  : page_.indicator) = true;
            }
        } else if (word == "title" || word == "instruction" || word == "subtitle") {
            if (rest.empty()) {
                fail("'" + word + "' needs its text");
            } else if (once(word)) {
                (word == "title"         ? page_.title
                 : word == "instruction" ? page_.instruction
                                         : page_.subtitle) = rest;
                // Only the subtitle keeps its line, because finish may still have to report it
                // against the sound sections or a long page.
                if (word == "subtitle") {
                    page_.subtitleLine = line_;
                }
            }
        } else if (word == "columns" || word == "cell-height" || word == "size") {
            layoutNumber(word, rest);
        } else if (word == "sound") {
            startSound(rest);
        } else if (word == "lead-in" || word == "heading" || word == "item" || word == "note" ||
                   word == "segment") {
            segment(word, rest);
        } else if (word == "button") {
            // Buttons may repeat as a statement, so the instance name has to be unique rather than
            // the word, and once is not used.
            const std::string name = takeWord(rest);
            if (!plainName(name) || rest.empty()) {
                fail("'button' needs an instance name and the text it shows");
            } else if (std::any_of(page_.buttons.begin(), page_.buttons.end(),
                                   [&](const PageButton& b) { return b.name == name; })) {
                fail("button '" + name + "' is given twice");
            } else {
                // A button may print several lines (a board): "\n" breaks them.
                std::string text;
                // Typed as the four characters A\nB, the text becomes A, a line break and B; the
                // extra ++i steps over the n. Any other backslash is kept. At the last character
                // compare sees only one character, so it cannot match or read past the end.
                for (std::size_t i = 0; i < rest.size(); ++i) {
                    if (rest.compare(i, 2, "\\n") == 0) {
                        text += '\n';
                        ++i;
                    } else {
                        text += rest[i];
                    }
                }
                page_.buttons.push_back({name, text, line_});
            }
        } else if (word == "intro-clip") {
            const std::string name = takeWord(rest);
            // The text after the class name must be the frame count alone, since wholeNumber
            // refuses anything left over.
            const auto frames = wholeNumber(rest);
            if (!once(word)) {
            } else if (!plainName(name) || !frames || *frames < 2 || *frames > 300) {
                fail("'intro-clip' needs a class and its frame count (2 to 300)");
            } else {
                page_.introClass = name;
                page_.introFrames = *frames;
                page_.introLine = line_;
            }
        } else {
            fail("unknown statement '" + word + "'");
        }
    }

    bool needsName(const std::string& word, const std::string& rest) {
        if (!plainName(rest)) {
            fail("'" + word + "' needs one class name of letters, digits and '_'");
            return false;
        }
        return true;
    }

    // Must be called with one of the three words in the table: the search result is dereferenced
    // without a test for the end. A new layout word needs a row here and a branch below.
    void layoutNumber(const std::string& word, const std::string& rest) {
        const auto n = wholeNumber(rest);
        struct Range {
            const char* word;
            int low, high;
        };
        static const Range ranges[] = {
            {"columns", 1, 8}, {"cell-height", 88, 600}, {"size", 16, 200}};
        const Range& r = *std::find_if(std::begin(ranges), std::end(ranges),
                                       [&](const Range& x) { return word == x.word; });
        if (!once(word)) {
            return;
        }
        if (!n || *n < r.low || *n > r.high) {
            fail("'" + word + "' takes a whole number from " + std::to_string(r.low) + " to " +
                 std::to_string(r.high));
            return;
        }
        if (page_.layoutLine == 0) {
            page_.layoutLine = line_;
        }
        if (word == "columns") {
            page_.columns = *n;
        } else if (word == "cell-height") {
            page_.cellHeight = *n;
        } else {
            page_.size = *n;
        }
    }

    void startSound(std::string rest) {
        const std::string element = takeWord(rest);
        if (std::find(std::begin(kSoundElements), std::end(kSoundElements), element) ==
            std::end(kSoundElements)) {
            fail(
                "'sound' names the element, one of mcSound1, mcSound2, mcHeadSnd, no1, "
                "mcSubTitle, not '" +
                element + "'");
            // No section is open for writing, yet inSound_ is true: segment then drops the
            // following lines quietly, rather than reporting each one or taking an item for a free
            // one.
            current_ = -1;
            inSound_ = true;  // its segments are not reported again
            return;
        }
        if (page_.sound(element) != nullptr) {
            fail("sound element '" + element + "' is given twice");
            current_ = -1;
            inSound_ = true;
            return;
        }
        // A bad class name is reported but the section still opens, so faults in its segments show
        // up in the same run.
        if (!plainName(rest)) {
            fail("'sound " + element + "' needs the class that drives it");
        }
        page_.sounds.push_back({element, rest, {}, line_});
        // Kept as an index because a later push_back may move the sections in memory and leave a
        // pointer dangling.
        current_ = static_cast<int>(page_.sounds.size()) - 1;
        inSound_ = true;
        // Numbering restarts with each section, so every section's first numbered segment is _1.
        number_ = 0;
    }

    void segment(const std::string& word, const std::string& rest) {
        // inSound_ is never cleared, so free items can only stand before the first sound line.
        if (word == "item" && !inSound_) {
            freeItem(rest);
            return;
        }
        if (!inSound_) {
            fail("'" + word + "' belongs to a sound section; start one with 'sound ELEMENT CLASS'");
            return;
        }
        if (current_ < 0) {
            return;  // the section's own line was refused
        }
        // The reference holds for this call, since nothing below adds to page_.sounds. The new
        // segment is built apart in s and added only at the end, so a refused line leaves the
        // section as it was.
        PageSound& sound = page_.sounds[static_cast<std::size_t>(current_)];
        PageSegment s;
        s.line = line_;
        std::string speech = rest;
        if (word == "lead-in") {
            s.kind = PageSegment::Kind::LeadIn;
            if (!sound.segments.empty()) {
                fail("the lead-in must be the first segment of its section");
                return;
            }
        } else if (word == "heading") {
            s.kind = PageSegment::Kind::Heading;
            // The heading has a fixed label, which is why a section can hold just one: a second
            // would repeat it. It takes no number.
            s.label = kHeadingLabel;
            if (std::any_of(sound.segments.begin(), sound.segments.end(), [](const PageSegment& x) {
                    return x.kind == PageSegment::Kind::Heading;
                })) {
                fail("a section has one heading");
                return;
            }
        } else if (word == "item") {
            s.kind = PageSegment::Kind::Item;
            if (sound.element != "mcSound1") {
                fail("items are the buttons of mcSound1; in " + sound.element + " write 'segment'");
                return;
            }
            // "A = ar X + ur Y" prints A and speaks "ar X + ur Y". Plain "A" has no separator, so
            // it prints A and speaks "ar A".
            const std::size_t eq = rest.find(" = ");
            s.printed = trim(rest.substr(0, eq));
            if (eq == std::string::npos) {
                // A line ending in '=' has no " = " to find because the line was trimmed. Without
                // this test the sign would be printed and spoken as part of the item.
                if (!rest.empty() && rest.back() == '=') {
                    fail("the item's speech after '=' is missing");
                    return;
                }
                speech = "ar " + s.printed;
            } else {
                speech = rest.substr(eq + 3);
            }
            if (s.printed.empty()) {
                fail("the item has no printed text");
                return;
            }
        } else {
            s.kind = word == "note" ? PageSegment::Kind::Note : PageSegment::Kind::Segment;
        }
        std::string error;
        if (!parseSpeech(speech, line_, s.parts, error)) {
            fail(error);
            return;
        }
        // Numbered only once the speech has parsed, so a refused line uses up no number. Heading,
        // item, note, item get _takhti1_head, _1, _2, _3.
        if (s.kind != PageSegment::Kind::LeadIn && s.kind != PageSegment::Kind::Heading) {
            s.label = "_" + std::to_string(++number_);
        }
        sound.segments.push_back(std::move(s));
    }

    void freeItem(const std::string& rest) {
        if (rest.find(" = ") != std::string::npos) {
            fail(
                "an item outside a sound section is printed only; its speech belongs to a "
                "'sound mcSound1' section");
            return;
        }
        if (rest.empty()) {
            fail("the item has no printed text");
            return;
        }
        // The size is read before the item is added, so the first free item is number 1 and the
        // numbers have no gaps.
        page_.freeItems.push_back({rest, static_cast<int>(page_.freeItems.size()) + 1, line_});
    }

    // Runs once, after the last line. The checks are independent, so one page can report several
    // faults here.
    void finish() {
        const std::string stem = std::filesystem::path(page_.file).stem().string();
        // Asks whether the statement was seen, not whether page_.page is set: a page line with a
        // refused number has had its own message. The name check below applies only to stems of
        // three characters starting with p, so p18.page must hold page 18.
        if (seen_.count("page") == 0) {
            errors_.push_back(page_.file + ":1: the page has no 'page N' line");
        } else if (page_.page != 0 && stem.size() == 3 && stem[0] == 'p' &&
                   stem != page_.prefix()) {
            fail("the file " + stem + ".page holds page " + std::to_string(page_.page) +
                     "; name it " + page_.prefix() + ".page",
                 page_.line);
        }
        if (page_.controller.empty()) {
            errors_.push_back(page_.file + ":1: the page has no 'controller CLASS' line");
        }
        for (const PageSound& sound : page_.sounds) {
            if (sound.segments.empty()) {
                fail("sound " + sound.element + " has no segments", sound.line);
            }
        }
        const PageSound* main = page_.sound("mcSound1");
        const bool soundItems =
            main != nullptr &&
            std::any_of(main->segments.begin(), main->segments.end(),
                        [](const PageSegment& s) { return s.kind == PageSegment::Kind::Item; });
        // PageSource::items returns the free items alone when there are some, so a mixture would
        // lose the items of the mcSound1 section.
        if (soundItems && !page_.freeItems.empty()) {
            fail(
                "items are written either in the mcSound1 section or before any sound section, "
                "not both",
                page_.freeItems.front().line);
        }
        // The caption and the mcSubTitle section must come together; this test and the next report
        // whichever half is missing.
        if (!page_.subtitle.empty() && page_.sound("mcSubTitle") == nullptr) {
            fail("a subtitle needs its 'sound mcSubTitle CLASS' section", page_.subtitleLine);
        }
        if (const PageSound* sub = page_.sound("mcSubTitle");
            sub != nullptr && page_.subtitle.empty()) {
            fail("the mcSubTitle section needs its 'subtitle TEXT', the caption a learner taps",
                 sub->line);
        }
        // The caption and the intro badge stand on the book, not on the sheet that scrolls.
        if (page_.isLong && !page_.subtitle.empty()) {
            fail(
                "a long page's sheet would scroll under the subtitle's caption; give the "
                "subtitle to a page that does not scroll",
                page_.subtitleLine);
        }
        if (page_.isLong && !page_.introClass.empty()) {
            fail(
                "a long page's sheet would scroll under the intro clip's badge; give the intro "
                "clip to a page that does not scroll",
                page_.introLine);
        }
        // The flag is set only after once recorded the word, so seen_ has the line of the
        // statement here. The same holds for the container lookup below.
        if (page_.indicator && main == nullptr) {
            fail("'indicator' follows mcSound1's segments; the page has no mcSound1 section",
                 seen_["indicator"]);
        }
        if (page_.random) {
            const std::vector<PageItem> items = page_.items();
            if (items.empty()) {
                fail("a random layout needs its items", seen_["container"]);
            }
            for (std::size_t k = 0; k < items.size(); ++k) {
                // Item, note, item gives the items numbers 1 and 3; at k = 1 the expected number
                // is 2, so the third line's item is reported. A heading does no harm because it
                // takes no number. One report is enough, as the items after it would be out of
                // step too.
                if (items[k].number != static_cast<int>(k) + 1) {
                    fail(
                        "a random layout shows item k on its pictures' frame k, so its items "
                        "are segments 1 to N: put notes after them",
                        items[k].line);
                    break;
                }
            }
        }
    }

    std::vector<std::string>& errors_;
    PageSource page_;
    // Each once-only word with the line that gave it first, used for repeats and for faults found
    // in finish.
    std::map<std::string, int> seen_;
    // -1 before the first section and after a refused one; inSound_ tells the two apart.
    int current_ = -1;  // the sound section being read, in page_.sounds
    bool inSound_ = false;
    // The last number handed out in the current section.
    int number_ = 0;
    int line_ = 0;
};

}  // namespace

bool PageSound::hasLeadIn() const {
    // Looking at the first segment is enough, since the parser refuses a lead-in anywhere else.
    return !segments.empty() && segments.front().kind == PageSegment::Kind::LeadIn;
}

std::string PageSource::prefix() const {
    std::string n = std::to_string(page);
    // Pads to two digits: 7 gives "p07" and 18 gives "p18".
    return "p" + (n.size() < 2 ? "0" + n : n);
}

// Returns null when the page has no such section. The pointer leads into sounds, so it must not be
// kept across a change to that vector.
const PageSound* PageSource::sound(const std::string& element) const {
    for (const PageSound& s : sounds) {
        if (s.element == element) {
            return &s;
        }
    }
    return nullptr;
}

std::vector<PageItem> PageSource::items() const {
    if (!freeItems.empty()) {
        return freeItems;
    }
    std::vector<PageItem> out;
    if (const PageSound* main = sound("mcSound1")) {
        for (const PageSegment& s : main->segments) {
            if (s.kind == PageSegment::Kind::Item) {
                // The number comes back out of the label: "_3" gives 3. Notes and plain segments
                // use numbers as well, so the result may have gaps; it is the segment to play, not
                // the place in the grid.
                out.push_back({s.printed, std::stoi(s.label.substr(1)), s.line});
            }
        }
    }
    return out;
}

// Faults are appended, so a caller that wants to judge one page needs an empty list to start with.
// After a fault the returned page may be only partly filled.
PageSource parsePageSource(const std::string& text, const std::string& file,
                           std::vector<std::string>& errors) {
    return PageParser(file, errors).parse(text);
}

}  // namespace contentbuild
