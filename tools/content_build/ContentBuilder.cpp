#include "tools/content_build/ContentBuilder.h"

#include <filesystem>

#include "tools/content_build/ArtStage.h"
#include "tools/content_build/FilesStage.h"
#include "tools/content_build/FontStage.h"
#include "tools/content_build/LibraryStage.h"
#include "tools/content_build/PagesStage.h"
#include "tools/content_build/RecordingPlanStage.h"
#include "tools/content_build/TextCoverage.h"
#include "tools/content_build/VoiceStage.h"

namespace contentbuild {

namespace fs = std::filesystem;

namespace {

/// Removes cache files this build did not use (a changed text, a replaced recording).
int pruneCache(const BuildContext& context) {
    int removed = 0;
    for (const char* kind : {"voice"}) {
        std::error_code ec;
        const std::string dir = context.options.outDir + "/.cache/" + kind;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (context.cacheInUse.count(entry.path().string()) == 0) {
                std::error_code removeError;
                removed += fs::remove(entry.path(), removeError) ? 1 : 0;
            }
        }
    }
    std::error_code ec;
    fs::remove_all(context.options.outDir + "/.cache/tmp", ec);
    return removed;
}

}  // namespace

BuildResult buildContent(const BuildOptions& options, const BuildTools& tools) {
    BuildContext context(options, tools);
    std::error_code ec;
    if (!fs::is_directory(options.sourceDir + "/library", ec)) {
        context.result.errors.push_back(options.sourceDir +
                                        ": not a content folder (it has no library/)");
        return context.result;
    }
    fs::create_directories(options.outDir, ec);
    const std::vector<PageSource> pages = readPages(context);
    std::vector<GeneratedLibraryFile> clips = runVoiceStage(context, pagesVoiceScripts(pages));
    if (context.result.ok()) {
        for (GeneratedLibraryFile& file : runPagesStage(context, pages, clips)) {
            clips.push_back(std::move(file));
        }
        writeRecordingPlan(context, pages);
    }
    if (context.result.ok()) {
        runLibraryStage(context, clips);
    } else {
        // The library would lack the clips that failed; the one built last time stays.
        context.result.lines.push_back("library: left as it was, since the voice has faults");
    }
    runArtStage(context);
    if (options.fonts) {
        runFontStage(context);
    }
    runFilesStage(context);
    runTextCoverageCheck(context);  // last: it reads the library every stage has written
    if (!context.result.ok()) {
        // Nothing is removed and the old manifest stays, so that a fault loses no output and
        // whatever was made this time is checked again next time.
        return context.result;
    }
    for (const std::string& stale : context.manifest.removeStale()) {
        context.result.notes.push_back(stale + ": no source makes it any more; removed");
    }
    pruneCache(context);
    if (!context.manifest.save()) {
        context.result.errors.push_back(options.outDir + "/.manifest: cannot be written");
    }
    return context.result;
}

}  // namespace contentbuild
