/*
 * Parses the built library files again and passes every non-empty text through the paragraph
 * itemizer with the font chains of its format, collecting the characters that come back as
 * missing. One font library and one itemizer serve all files. The findings become message lines,
 * which the build check turns into errors, so the library and fonts folders must be filled before
 * it runs.
 */
#include "tools/content_build/TextCoverage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/display/CharRestriction.h"
#include "engine/library/LibraryParser.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRuns.h"
#include "tools/content_build/CharacterNames.h"

namespace contentbuild {

namespace fs = std::filesystem;

namespace {

/// The text as the library writes it, in double quotes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Escaping quotes, backslashes and newlines keeps a message on one line and lets the text
        // be searched for in the library file.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string codePoint(char32_t c) {
    char hex[16];
    // Four digits are the minimum, not the limit: a space prints as U+0020, while a character
    // beyond the first plane prints five or six digits. Even eight digits fit the buffer.
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    const std::string_view name = characterName(c);
    return name.empty() ? hex : std::string(hex) + " (" + std::string(name) + ")";
}

/// The characters of `text` that no face of the format's chains draws, each once, in order.
std::vector<char32_t> undrawable(const std::string& text, const engine::TextFormat& format,
                                 const engine::FontLibrary& fonts,
                                 engine::ParagraphItemizer& itemizer) {
    const engine::FontChains chains{fonts.chain(format.font, format.bold, true),
                                    fonts.chain(format.font, format.bold, false)};
    std::u32string chars = engine::decodeUtf8(text);
    // The layout draws control characters as spaces.
    std::replace_if(
        chars.begin(), chars.end(),
        [](char32_t c) { return (c < 0x20 && c != U'\n') || c == 0x7f; }, U' ');
    std::vector<char32_t> missing, out;
    const std::u32string_view all = chars;
    // Each line is itemized as a paragraph of its own, without its newline. For "ab", newline, "c"
    // the ranges are 0-2 and 3-4; start then becomes 5, past the size of 4, and the loop ends.
    // Clamping the end to the size covers the last line, where find returns npos.
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find(U'\n', start), all.size());
        itemizer.itemize(all.substr(start, end - start), chains, &missing);
        start = end + 1;
    }
    // The itemizer's list may name a character more than once; keeping the first occurrence gives
    // one message per character and text, in reading order.
    for (const char32_t c : missing) {
        if (std::find(out.begin(), out.end(), c) == out.end()) {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> findUndrawableText(const std::string& libraryFolder,
                                            const std::string& fontsFolder) {
    std::vector<std::string> problems;
    engine::FontLibrary fonts;
    // Without a single font every character would count as missing, so one message about the
    // folder replaces them all.
    if (fonts.loadStandardFonts({}, {fontsFolder}) == 0) {
        problems.push_back(fontsFolder + ": no font there loads, so no text can be drawn");
        return problems;
    }
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(libraryFolder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".lib") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the messages come out in the same order on
    // every machine.
    std::sort(files.begin(), files.end());
    engine::ParagraphItemizer itemizer;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        std::vector<std::string> unreadable;  // the library stage reports these
        const std::string name = "library/" + file.filename().string();
        for (const engine::SymbolDef& symbol : engine::parseLibraryText(source, name, unreadable)) {
            for (const engine::ChildDef& child : symbol.children) {
                if (child.kind != engine::ChildDef::Kind::Text || child.text.empty()) {
                    continue;
                }
                // The message carries the child's own position from the parser, so it points at
                // the text's line rather than at the start of its symbol.
                for (const char32_t c : undrawable(child.text, child.format, fonts, itemizer)) {
                    problems.push_back(child.where.file + ":" + std::to_string(child.where.line) +
                                       ": symbol " + symbol.name + ": text " + quoted(child.text) +
                                       " has " + codePoint(c) + " that font=" + child.format.font +
                                       " cannot draw");
                }
            }
        }
    }
    return problems;
}

void runTextCoverageCheck(BuildContext& context) {
    if (!context.options.fonts) {
        return;
    }
    for (std::string& problem :
         findUndrawableText(context.output("library"), context.output("fonts"))) {
        context.result.errors.push_back(std::move(problem));
    }
}

}  // namespace contentbuild
