/*
 * Checks a built content folder against what the code's classes expect of it. It loads the
 * library, turns the loader's errors into problems, then goes through the registered classes and
 * after them the symbols, adding each fault to one report and carrying on. Class checks look from
 * the code to the library (is there a symbol, does it hold what the class reaches); symbol checks
 * look at files on disk, sound timing and the class a symbol names. Faults shared by two checks
 * are reported by one of them, so the early returns depend on the other check running as well.
 */
#include "tools/content_build/ContentValidator.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/library/SymbolLibrary.h"
#include "engine/sound/SoundDecoder.h"
#include "tools/content_build/MonoPcm.h"

namespace contentbuild {

namespace fs = std::filesystem;

std::string ValidationProblem::text() const {
    std::string out = file;
    if (line > 0) {
        out += ":" + std::to_string(line);
    }
    out += ": ";
    if (!symbol.empty()) {
        out += (file == "code" ? "class " : "symbol ") + symbol + ": ";
    }
    return out + message;
}

namespace {

class Validator {
  public:
    // The registry is held by reference, so it must outlive the validator.
    Validator(std::string contentDir, const engine::ClassRegistry& classes)
        : dir_(std::move(contentDir)), classes_(classes) {}

    // Good for one call: the report is moved out at the end, and the library is loaded into a
    // member.
    ValidationReport run() {
        library_.addFolder(dir_ + "/library");
        library_.finish();
        // Load errors do not stop the run; the checks below still go over whatever symbols the
        // library holds.
        for (const std::string& error : library_.errors()) {
            addLoadError(error);
        }
        std::vector<std::string> names = classes_.names();
        // Sorting gives the class problems an order that does not depend on how the registry lists
        // its names.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            checkClass(name);
        }
        for (const engine::SymbolDef* symbol : library_.symbols()) {
            checkArtAndAudio(*symbol);
            checkEndFrames(*symbol);
            checkDriver(*symbol);
        }
        report_.classes = static_cast<int>(names.size());
        report_.symbols = static_cast<int>(library_.symbols().size());
        return std::move(report_);
    }

  private:
    // Takes the line of the stop, label, recording or picture at fault; the overload below falls
    // back to the line of the symbol itself.
    void problem(const engine::SymbolDef& s, int line, const std::string& message) {
        report_.problems.push_back({"library/" + s.where.file, line, s.name, message});
    }
    void problem(const engine::SymbolDef& s, const std::string& message) {
        problem(s, s.where.line, message);
    }

    /// The library reports "FILE:LINE: symbol NAME: fault" or "PATH: fault"; keep its words.
    void addLoadError(const std::string& error) {
        ValidationProblem p;
        const std::size_t colon = error.find(':');
        // A message starting with "/" is an absolute path, not a file inside library/, so it is
        // kept whole in the other branch.
        if (colon != std::string::npos && error.compare(0, 1, "/") != 0) {
            p.file = "library/" + error.substr(0, colon);
            std::size_t rest = colon + 1;
            const std::size_t next = error.find(':', rest);
            int line = 0;
            if (next != std::string::npos) {
                const auto [end, ec] =
                    std::from_chars(error.data() + rest, error.data() + next, line);
                // Only a piece that is a number from end to end counts as a line. In
                // "page_01.lib:12: symbol Foo: bad" the colons at 11 and 14 enclose 12, so the
                // line is 12 and the message is "symbol Foo: bad". Otherwise the line stays 0 and
                // the message starts after the first colon.
                if (ec == std::errc{} && end == error.data() + next) {
                    p.line = line;
                    rest = next + 1;
                }
            }
            // The message keeps the loader's own "symbol NAME:" words, so p.symbol is left empty;
            // filling it would make text() print the name twice.
            p.message = error.substr(rest + (rest < error.size() && error[rest] == ' ' ? 1 : 0));
        } else {
            p.file = "library";
            p.message = error;
        }
        report_.problems.push_back(std::move(p));
    }

    std::string soundFile(const std::string& name) const {
        // The .ogg is tried first, so it is the one measured when both files exist. An empty
        // result means there is neither.
        for (const char* ext : {".ogg", ".wav"}) {
            const std::string path = dir_ + "/sound/" + name + ext;
            std::error_code ec;
            if (fs::is_regular_file(path, ec)) {
                return path;
            }
        }
        return {};
    }

    /// A class drives the symbol named like it and every symbol that names it with class=;
    /// each of them must meet the class's needs.
    void checkClass(const std::string& name) {
        std::vector<const engine::SymbolDef*> driven;
        for (const engine::SymbolDef* s : library_.symbols()) {
            if (s->drivingClass() == name) {
                driven.push_back(s);
            }
        }
        // Without a symbol there is nothing to hold the needs against, so this one problem stands
        // for the class.
        if (driven.empty()) {
            report_.problems.push_back(
                {"code", 0, name,
                 "the code registers this class, but the library has no symbol '" + name +
                     "' and none with class=" + name + " for it"});
            return;
        }
        const engine::ClassNeeds* needs = classes_.needs(name);
        // A class may be registered without stating needs; having a symbol is then enough.
        if (needs == nullptr) {
            return;
        }
        for (const engine::SymbolDef* s : driven) {
            checkNeeds(name, *needs, *s);
        }
    }

    /// What the library cannot know: whether class= names a class, and that a class owns the
    /// frame scripts of the symbols it drives (the library adds authored stops to the others).
    void checkDriver(const engine::SymbolDef& s) {
        // The driving class can come from the symbol's own name, and most symbols need not match a
        // class, so an unregistered one is a fault only when class= was written out.
        const bool registered = classes_.find(s.drivingClass()) != nullptr;
        if (!s.className.empty() && !registered) {
            problem(s, "class=" + s.className +
                           " is not a class of the code; the symbol would "
                           "be a plain clip");
        }
        if (registered) {
            for (const engine::StopDef& stop : s.stops) {
                problem(s, stop.where.line,
                        "stop on frame " + std::to_string(stop.frame) + " is ignored: class " +
                            s.drivingClass() + " drives the symbol and owns its frame scripts");
            }
        }
    }

    void checkNeeds(const std::string& name, const engine::ClassNeeds& needs,
                    const engine::SymbolDef& symbol) {
        const engine::SymbolDef* s = &symbol;
        for (const std::string& element : needs.elements) {
            // A leading '?' marks an element the class can do without: "?panel.close" is looked up
            // as "panel.close", and failing to find it is not reported.
            const bool optional = !element.empty() && element[0] == '?';
            const std::string path = optional ? element.substr(1) : element;
            std::string missing;
            if (!reaches(*s, path, 0, missing) && !optional) {
                problem(*s, "element '" + path + "' that class " + name +
                                " reaches is missing: " + missing);
            }
        }
        for (const std::string& label : needs.labels) {
            // Labels are keyed by frame, so a name has to be searched for among the values.
            const bool present = std::any_of(s->labels.begin(), s->labels.end(),
                                             [&](const auto& l) { return l.second == label; });
            if (!present) {
                problem(*s, "label \"" + label + "\" that class " + name +
                                " shows or plays is missing");
            }
        }
        if (s->frames < needs.minFrames) {
            problem(*s, "has " + std::to_string(s->frames) + " frames; class " + name +
                            " needs at least " + std::to_string(needs.minFrames));
        }
        for (const std::string& asset : needs.soundAssets) {
            if (soundFile(asset).empty()) {
                problem(*s, "sound asset '" + asset + "' that class " + name +
                                " plays has no file sound/" + asset + ".ogg or .wav");
            }
        }
        // Only classes that drive a sound clip declare a layout; for others, end frames are
        // checked just for consistency in checkEndFrames().
        if (needs.soundClip) {
            checkDeclaredLayout(*s, *needs.soundClip);
        }
    }

    /// Whether `path` (instance names joined by '.') leads from `s` to an element; if not,
    /// `missing` says where it stops.
    bool reaches(const engine::SymbolDef& s, const std::string& path, std::size_t from,
                 std::string& missing) const {
        // Each call handles one name of the path. For "panel.close" the first call takes "panel"
        // and recurses with `from` at 6, where no dot is left, so "close" is the last name and
        // finding it is success. The recursion is therefore no deeper than the path has names.
        const std::size_t dot = path.find('.', from);
        const std::string name = path.substr(from, dot == std::string::npos ? dot : dot - from);
        bool found = false;
        // Several children may share an instance name, so a match that leads nowhere does not end
        // the search; one that reaches the rest of the path is enough.
        for (const engine::ChildDef& c : s.children) {
            if (c.instanceName != name) {
                continue;
            }
            found = true;
            if (dot == std::string::npos) {
                return true;
            }
            if (c.kind != engine::ChildDef::Kind::Symbol) {
                missing = "'" + name + "' in symbol " + s.name +
                          " is a shape, text or picture and holds no elements";
                continue;
            }
            const engine::SymbolDef* child = library_.find(c.symbol);
            if (child != nullptr && reaches(*child, path, dot + 1, missing)) {
                return true;
            }
        }
        // Set only when no child had the name; otherwise `missing` keeps the more exact reason
        // found deeper down.
        if (!found) {
            missing = "symbol " + s.name + " has no child named '" + name + "'";
        }
        return false;
    }

    // Has three outcomes: nullopt when the symbol has no endFrames entry, an empty list with
    // `error` set when the text is malformed, and otherwise a list with at least one frame.
    // Callers rely on an empty list meaning a fault.
    static std::optional<std::vector<int>> endFramesOf(const engine::SymbolDef& s,
                                                       std::string& error) {
        auto it = s.data.find("endFrames");
        if (it == s.data.end()) {
            return std::nullopt;
        }
        std::vector<int> frames;
        const std::string& text = it->second;
        std::size_t pos = 0;
        // The test is <= so that an empty text, or the nothing after a trailing comma, is still
        // read as a part and refused: "10,25" gives 10 and 25, while "10," fails on its second
        // part.
        while (pos <= text.size()) {
            const std::size_t comma = text.find(',', pos);
            const std::string part =
                text.substr(pos, comma == std::string::npos ? comma : comma - pos);
            int v = 0;
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            // The whole part must be one number that fits an int; from_chars skips no blanks, so "
            // 25" is refused too.
            if (part.empty() || ec != std::errc{} || end != part.data() + part.size()) {
                error = "'data endFrames' is not a list of frame numbers: '" + part + "'";
                return std::vector<int>{};
            }
            frames.push_back(v);
            if (comma == std::string::npos) {
                break;
            }
            pos = comma + 1;
        }
        return frames;
    }

    void checkDeclaredLayout(const engine::SymbolDef& s, const engine::SoundClipLayout& declared) {
        std::string error;
        const std::optional<std::vector<int>> ends = endFramesOf(s, error);
        if (!ends) {
            problem(s,
                    "has no 'data endFrames' line, but the code drives it as a sound clip with " +
                        std::to_string(declared.endFrameCount) + " end frames");
            return;
        }
        if (ends->empty()) {
            return;  // reported by checkEndFrames
        }
        const int count = static_cast<int>(ends->size());
        if (count != declared.endFrameCount) {
            problem(s, "has " + std::to_string(count) + " end frames; the code expects " +
                           std::to_string(declared.endFrameCount));
        }
        // A first or last end frame of 0 in the declaration means the code does not fix it.
        if (declared.firstEndFrame > 0 && ends->front() != declared.firstEndFrame) {
            problem(s, "its first end frame is " + std::to_string(ends->front()) +
                           "; the code expects " + std::to_string(declared.firstEndFrame));
        }
        if (declared.lastEndFrame > 0 && ends->back() != declared.lastEndFrame) {
            problem(s, "its last end frame is " + std::to_string(ends->back()) +
                           "; the code expects " + std::to_string(declared.lastEndFrame));
        }
        const std::vector<int>& fixed = declared.fixedEndFrames;
        // Compares only the positions both lists have; a difference in length was already reported
        // through the count.
        for (std::size_t k = 0; k < fixed.size() && k < ends->size(); ++k) {
            if ((*ends)[k] != fixed[k]) {
                problem(s, "end frame " + std::to_string(k + 1) + " is " +
                               std::to_string((*ends)[k]) + " where the code fixes it at " +
                               std::to_string(fixed[k]));
            }
        }
    }

    // Checks the clip against its own end frames, whether or not a class declares a layout for it.
    // Symbols without an endFrames entry are not treated as sound clips and are skipped.
    void checkEndFrames(const engine::SymbolDef& s) {
        std::string error;
        const std::optional<std::vector<int>> found = endFramesOf(s, error);
        if (!found) {
            return;
        }
        if (!error.empty()) {
            problem(s, error);
            return;
        }
        const std::vector<int>& ends = *found;
        for (std::size_t k = 0; k < ends.size(); ++k) {
            if (ends[k] < 1 || ends[k] > s.frames) {
                problem(s, "end frame " + std::to_string(ends[k]) + " is outside frames 1-" +
                               std::to_string(s.frames));
            }
            // Equal neighbours are refused as well, since the segment between them would hold no
            // frames.
            if (k > 0 && ends[k] <= ends[k - 1]) {
                problem(s, "end frames must ascend: " + std::to_string(ends[k]) + " follows " +
                               std::to_string(ends[k - 1]));
            }
        }
        for (const auto& [frame, label] : s.labels) {
            const int line = s.labelLocations.count(frame) ? s.labelLocations.at(frame).line : 0;
            // The cases exclude one another, so a label gets at most one message, and frame 1 is
            // tested first even if it is also an end frame.
            if (frame == 1) {
                problem(s, line,
                        "label \"" + label +
                            "\" is on frame 1, where the start rule runs; a segment "
                            "starts on frame 2 or later");
            } else if (std::find(ends.begin(), ends.end(), frame) != ends.end()) {
                problem(s, line,
                        "label \"" + label + "\" is on end frame " + std::to_string(frame) +
                            ", so its segment is empty");
            } else if (!ends.empty() && frame > ends.back()) {
                problem(s, line,
                        "label \"" + label + "\" on frame " + std::to_string(frame) +
                            " comes after the last end frame " + std::to_string(ends.back()));
            }
        }
        for (const engine::AudioDef& a : s.audio) {
            // Finds the first end frame at or after the recording's start, the one that closes its
            // segment. With ends 20 and 45, a recording from frame 21 belongs to 45.
            const auto end = std::lower_bound(ends.begin(), ends.end(), a.fromFrame);
            if (end == ends.end()) {
                problem(s, a.where.line,
                        "recording '" + a.asset + "' starts on frame " +
                            std::to_string(a.fromFrame) + ", after the last end frame");
                continue;
            }
            const std::string path = soundFile(a.asset);
            if (path.empty()) {
                continue;  // reported by checkArtAndAudio
            }
            const engine::SoundBufferPtr pcm = engine::decodeSoundFile(path, a.asset);
            // The room runs up to the start of the end frame: from 21 to 45 it is 24 frames of
            // samples. A recording that starts on an end frame has no room at all. Widening before
            // the multiplication keeps the product out of int range limits.
            const std::int64_t room =
                static_cast<std::int64_t>(*end - a.fromFrame) * kSamplesPerFrame;
            // A recording that fills the room exactly still fits; one sample more is a fault.
            if (pcm && pcm->frames() > room) {
                problem(s, a.where.line,
                        "recording '" + a.asset + "' lasts " + std::to_string(pcm->frames()) +
                            " samples from frame " + std::to_string(a.fromFrame) +
                            ", past its end frame " + std::to_string(*end) + " (" +
                            std::to_string(room) + " samples); its end would be cut");
            }
        }
    }

    void checkArtAndAudio(const engine::SymbolDef& s) {
        for (const engine::AudioDef& a : s.audio) {
            // Covers recordings in every symbol, including those with no end frames, which
            // checkEndFrames() leaves early.
            if (soundFile(a.asset).empty()) {
                problem(
                    s, a.where.line,
                    "recording '" + a.asset + "' has no file sound/" + a.asset + ".ogg or .wav");
            }
        }
        for (const engine::ChildDef& c : s.children) {
            // Only bitmap children name a picture file to look for.
            if (c.kind != engine::ChildDef::Kind::Bitmap) {
                continue;
            }
            std::error_code ec;
            // The source path is taken from the content folder's root, not from library/. With the
            // error code passed in, a path that cannot be examined counts as missing instead of
            // throwing.
            if (!fs::is_regular_file(dir_ + "/" + c.source, ec)) {
                problem(s, c.where.line, "picture '" + c.source + "' does not exist");
            }
        }
    }

    std::string dir_;
    const engine::ClassRegistry& classes_;
    engine::SymbolLibrary library_;
    ValidationReport report_;
};

}  // namespace

ValidationReport validateContent(const std::string& contentDir,
                                 const engine::ClassRegistry& classes) {
    // A fresh validator for each call, so no library or report carries over from an earlier one.
    return Validator(contentDir, classes).run();
}

}  // namespace contentbuild
