/*
 * Turns voice script text into VoiceScript values and collects the faults found on the way.
 * `readVoiceScriptFolder` sorts a folder's .txt files and hands them one by one to
 * `parseVoiceScript`, which goes line by line: first the header, then settings and segments. After
 * a fault the parser goes on with the next line, so one pass can report several. The folder reader
 * keeps a script only if its own fault list stays empty.
 */
#include "tools/content_build/VoiceScript.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>

#include "tools/content_build/SourceLine.h"

namespace contentbuild {

// Reads the length of a sequence from the high bits of its first byte, then wants the pattern
// 10xxxxxx in the bytes after it. For example 0xD8 >> 5 is 6, so one more byte must follow. A
// stray continuation byte matches no length and gives 0. The length is compared with the end of
// the string before the later bytes are read.
bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

std::string VoiceScript::pieceName(std::size_t segment) const {
    if (kind == Kind::Asset) {
        return name;
    }
    // The width depends on the whole script: the first of 12 segments is "-01", the first of 120
    // is "-001". Adding a hundredth segment therefore renames all the clip's pieces, and
    // recordings matched by name must be renamed with them.
    const int width = segments.size() > 99 ? 3 : 2;
    std::string number = std::to_string(segment + 1);
    while (static_cast<int>(number.size()) < width) {
        number.insert(number.begin(), '0');
    }
    return name + "-" + number;
}

VoiceScript parseVoiceScript(const std::string& text, const std::string& file,
                             std::vector<std::string>& errors) {
    VoiceScript script;
    script.file = file;
    bool headerSeen = false;
    std::set<std::string> labels;
    int lineNo = 0;
    // A UTF-8 byte order mark is skipped, as it would otherwise become part of the first word and
    // hide the header.
    std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    auto fail = [&](const std::string& fault) {
        errors.push_back(file + ":" + std::to_string(lineNo) + ": " + fault);
    };
    // `<=` lets the text after the last newline be read as a line too, even when it is empty.
    // Without a further newline `pos` becomes size + 1, which ends the loop.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string line = trim(text.substr(pos, nl == std::string::npos ? nl : nl - pos));
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (!validUtf8(line)) {
            fail("the line is not valid UTF-8");
            continue;
        }
        std::string rest = line;
        const std::string word = takeWord(rest);
        if (word == "clip" || word == "asset") {
            if (headerSeen) {
                fail("'" + word + "' is given twice; a voice script holds one recording");
                continue;
            }
            headerSeen = true;
            script.kind = word == "clip" ? VoiceScript::Kind::Clip : VoiceScript::Kind::Asset;
            script.name = takeWord(rest);
            // The setting is taken off `rest` here, so that the check below can treat whatever is
            // left as a fault. An asset never gets this far with `class=`: there it stays in
            // `rest` and is refused.
            if (word == "clip" && rest.rfind("class=", 0) == 0) {
                std::string setting = takeWord(rest);
                script.className = setting.substr(6);
                if (!plainName(script.className)) {
                    fail("class= needs a class name of letters, digits and '_'");
                }
            }
            if (!plainName(script.name) || !rest.empty()) {
                fail("'" + word + "' needs one name of letters, digits and '_'" +
                     (word == "clip" ? std::string(", then optionally class=CLASS") : ""));
            }
            continue;
        }
        if (!headerSeen) {
            fail("the script must start with 'clip NAME' or 'asset NAME'");
            headerSeen = true;  // one message is enough
            continue;
        }
        if (word == "first-segment-from") {
            int frame = 0;
            const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), frame);
            if (script.kind != VoiceScript::Kind::Clip) {
                fail("'first-segment-from' belongs to a clip, not an asset");
            } else if (!script.segments.empty()) {
                // The number must fill the rest of the line: "1x" parses as 1 but stops before the
                // end, so it is refused like 0 or 3.
                fail("'first-segment-from' must come before the segments");
            } else if (ec != std::errc{} || end != rest.data() + rest.size() ||
                       (frame != 1 && frame != 2)) {
                fail("'first-segment-from' takes 1 (a lead-in) or 2");
            } else {
                script.firstSegmentFrom = frame;
            }
            continue;
        }
        const std::string language = takeWord(rest);
        if (language != "ar" && language != "ur") {
            fail("the language must be 'ar' (an Arabic item) or 'ur' (Urdu speech), not '" +
                 language + "'");
            continue;
        }
        if (rest.empty()) {
            fail("the segment has no text");
            continue;
        }
        // A part keeps its own line number even when '+' adds it to an earlier segment, so later
        // messages can point at the exact line.
        VoicePart part{language, rest, lineNo};
        if (word == "+") {
            if (script.segments.empty()) {
                fail("'+' continues a segment, but none comes before it");
                continue;
            }
            script.segments.back().parts.push_back(std::move(part));
            continue;
        }
        VoiceSegment segment;
        segment.line = lineNo;
        if (word != "-") {
            if (script.kind == VoiceScript::Kind::Asset) {
                fail("an asset is played whole; its lines take '-' or '+', not a label");
                continue;
            }
            // "-" never enters the set, so unlabelled segments may repeat while a real label may
            // not.
            if (!labels.insert(word).second) {
                fail("label \"" + word + "\" is used twice");
                continue;
            }
            segment.label = word;
        }
        segment.parts.push_back(std::move(part));
        script.segments.push_back(std::move(segment));
    }
    if (!headerSeen) {
        errors.push_back(file +
                         ": the script is empty; it must start with 'clip NAME' or "
                         "'asset NAME'");
    } else if (script.segments.empty() && !script.name.empty()) {
        errors.push_back(file + ": '" + script.name + "' has no segments");
    }
    return script;
}

std::vector<VoiceScript> readVoiceScriptFolder(const std::string& dir,
                                               std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    // With the error code, a folder that cannot be opened gives an empty iteration instead of an
    // exception, so the result is an empty list and no fault is added.
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the scripts, and with them the messages and
    // the later choice between two scripts of one name, in the same order on each run.
    std::sort(files.begin(), files.end());
    std::vector<VoiceScript> scripts;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::vector<std::string> faults;
        VoiceScript script = parseVoiceScript(text, "voice/" + file.filename().string(), faults);
        if (faults.empty()) {
            scripts.push_back(std::move(script));
        } else {
            errors.insert(errors.end(), faults.begin(), faults.end());
        }
    }
    return scripts;
}

}  // namespace contentbuild
