/*
 * Takes lesson pages from their source files to library files in three steps. readPages parses and
 * checks the files, pagesVoiceScripts turns the accepted pages into scripts, and runPagesStage
 * writes one library file per page from the same pages and the generated clips. The clips must
 * therefore be made before the last step, or a page's main sound clip is not found. A page with
 * faults is dropped in the first or the last step while the others go on, and its faults land in
 * the shared build context.
 */
#include "tools/content_build/PagesStage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/library/LibraryParser.h"
#include "tools/content_build/PageLibraryText.h"
#include "tools/content_build/PageVoice.h"
#include "tools/content_build/TextInk.h"

namespace contentbuild {

namespace fs = std::filesystem;

namespace {

/// A page's faults: errors, or notes on a build that is not strict about pages.
void report(BuildContext& context, const std::vector<std::string>& faults) {
    // Strictness decides only where the faults are listed. Both callers skip the page in either
    // case.
    for (const std::string& fault : faults) {
        if (context.options.strictPages) {
            context.result.errors.push_back(fault);
        } else {
            context.result.notes.push_back(fault + " (the page is left out)");
        }
    }
}

// Binary mode hands the bytes to the parser unchanged. A file that cannot be opened reads as empty
// text, which the parser then reports as lacking its page and controller lines.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// What the code says of the classes a page names: each must exist, and a sound section must
/// make as many segments as its class has end frames.
void checkClasses(const PageSource& page, const engine::ClassRegistry& classes,
                  std::vector<std::string>& errors) {
    auto at = [&](int line) { return page.file + ":" + std::to_string(line) + ": "; };
    if (!page.controller.empty() && classes.find(page.controller) == nullptr) {
        errors.push_back(at(page.controllerLine) + "controller '" + page.controller +
                         "' is not a class of the code (app/timeline)");
    }
    for (const PageSound& sound : page.sounds) {
        const engine::ClassNeeds* needs = classes.needs(sound.className);
        // The class may be known and still not drive a sound clip, so both tests are needed before
        // endFrameCount is read.
        if (needs == nullptr || !needs->soundClip) {
            errors.push_back(at(sound.line) + "'" + sound.className +
                             "' is not a sound clip class of the code");
            continue;
        }
        // Every segment counts, including a lead-in and a heading: a class with 4 end frames fits
        // a lead-in and 3 items. The match must be exact, as a surplus is refused just like a
        // shortage.
        const int expected = needs->soundClip->endFrameCount;
        const int made = static_cast<int>(sound.segments.size());
        if (made != expected) {
            errors.push_back(at(sound.line) + sound.element + ": " + sound.className + " has " +
                             std::to_string(expected) + " end frames, so " +
                             std::to_string(expected) + " segments; this section makes " +
                             std::to_string(made));
        }
    }
    if (!page.introClass.empty() && classes.find(page.introClass) == nullptr) {
        errors.push_back(at(page.introLine) + "intro clip '" + page.introClass +
                         "' is not a class of the code");
    }
}

}  // namespace

std::vector<PageSource> readPages(BuildContext& context) {
    std::vector<PageSource> pages;
    std::error_code ec;
    std::vector<fs::path> files;
    // With the error code passed, a folder that cannot be opened gives an empty loop instead of an
    // exception, and so no pages.
    for (const auto& entry : fs::directory_iterator(context.source("pages"), ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".page") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting keeps the output order stable, and also which of two
    // files with the same page number is the one accepted.
    std::sort(files.begin(), files.end());
    std::map<int, std::string> owners;
    for (const fs::path& file : files) {
        const std::string shown = "pages/" + file.filename().string();
        std::vector<std::string> errors;
        PageSource page = parsePageSource(readText(file), shown, errors);
        // Without a class registry this check is skipped. It also waits for a page that parsed
        // without faults, so class faults appear only after the statements are right.
        if (errors.empty() && context.options.classes != nullptr) {
            checkClasses(page, *context.options.classes, errors);
        }
        if (errors.empty()) {
            // Only a page without faults claims its number, so a broken file does not block
            // another one for the same page. On a clash the earlier file name keeps the page and
            // the later file is reported.
            auto [it, fresh] = owners.emplace(page.page, shown);
            if (!fresh) {
                errors.push_back(shown + ":" + std::to_string(page.line) + ": page " +
                                 std::to_string(page.page) + " is already written by " +
                                 it->second);
            }
        }
        if (!errors.empty()) {
            report(context, errors);
            continue;
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

// Scripts follow the order of the pages and, within a page, of its sound sections.
std::vector<VoiceScript> pagesVoiceScripts(const std::vector<PageSource>& pages) {
    std::vector<VoiceScript> scripts;
    for (const PageSource& page : pages) {
        for (VoiceScript& s : pageVoiceScripts(page)) {
            scripts.push_back(std::move(s));
        }
    }
    return scripts;
}

std::vector<GeneratedLibraryFile> runPagesStage(BuildContext& context,
                                                const std::vector<PageSource>& pages,
                                                const std::vector<GeneratedLibraryFile>& clips) {
    std::vector<GeneratedLibraryFile> files;
    if (pages.empty()) {
        return files;
    }
    // One measurer serves all the pages. If it has no font the stage still runs, and a single note
    // covers the whole build.
    TextInk ink;
    if (!ink.measures()) {
        context.result.notes.push_back(
            "pages: no font could be loaded; the pages' text is placed from estimates");
    }
    int items = 0, written = 0;
    for (const PageSource& page : pages) {
        // The indicator copies mcSound1's labels and end frames as the voice laid them out.
        std::vector<engine::SymbolDef> main;
        // For page 18 this is "sound_clip_p18_mcSound1.lib". It has to equal the name of the
        // generated clip, since that match is the only link between the page and its clip.
        const std::string clipFile = "sound_clip_" + page.symbolOf("mcSound1") + ".lib";
        for (const GeneratedLibraryFile& clip : clips) {
            if (clip.name == clipFile) {
                // Faults from parsing the clip are not passed on. If no symbol comes out, main
                // stays empty and the page text is built with a null clip.
                std::vector<std::string> ignored;
                main = engine::parseLibraryText(clip.text, clip.name, ignored);
            }
        }
        std::vector<std::string> errors;
        // The pointer leads into main, which lives until the end of this pass, so the symbol is
        // available for the whole call.
        std::string text =
            pageLibraryText(page, main.empty() ? nullptr : &main.front(), ink, errors);
        if (!errors.empty()) {
            report(context, errors);
            continue;
        }
        ++written;
        items += static_cast<int>(page.items().size());
        // The number is padded to two digits, so page 7 becomes page_07.lib.
        std::string number = std::to_string(page.page);
        files.push_back(
            {"page_" + (number.size() < 2 ? "0" + number : number) + ".lib", std::move(text)});
    }
    std::ostringstream line;
    // Pages and items count what was written here, while the sound clips are counted from all
    // pages passed in, including any left out above.
    line << "pages: " << written << " pages, " << items << " items, "
         << pagesVoiceScripts(pages).size() << " sound clips";
    context.result.lines.push_back(line.str());
    return files;
}

}  // namespace contentbuild
