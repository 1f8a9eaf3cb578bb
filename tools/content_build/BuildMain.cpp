// lumivara_content_build: builds the content folder from the authored sources.
//   lumivara_content_build --source content --out build/content [--jobs N] [--pages-warn-only]
//   lumivara_content_build --source content --recording-report
// --pages-warn-only reports a lesson page with a fault and leaves it out instead of failing.
// --recording-report builds nothing: it prints, per page and in all, how many recordings have a
// teacher's take in voice/recorded/ and which still speak with the synthesiser.
// Prints one progress line per stage, a note for each thing an author should know, and every
// fault with its file; exits 1 when there is a fault.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/timeline/TimelineClasses.h"
#include "tools/content_build/ContentBuilder.h"
#include "tools/content_build/RecordingPlanStage.h"

int main(int argc, char** argv) {
    contentbuild::BuildOptions options;
    bool recordingReport = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--source" && hasValue) {
            options.sourceDir = argv[++i];
        } else if (a == "--out" && hasValue) {
            options.outDir = argv[++i];
        } else if (a == "--recording-report") {
            recordingReport = true;
        } else if (a == "--pages-warn-only") {
            options.strictPages = false;
        } else if (a == "--jobs" && hasValue) {
            options.jobs = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr,
                         "usage: lumivara_content_build --source CONTENT_DIR --out BUILT_DIR "
                         "[--jobs N] [--pages-warn-only]\n"
                         "       lumivara_content_build --source CONTENT_DIR --recording-report\n");
            return 2;
        }
    }
    if (options.sourceDir.empty() || (options.outDir.empty() && !recordingReport)) {
        std::fprintf(stderr, "lumivara_content_build: --source and --out are both needed\n");
        return 2;
    }
    // The code's declarations fix the end frames of some sound clips.
    engine::ClassRegistry classes;
    lumivara::registerTimelineClasses(classes);
    options.classes = &classes;

    if (recordingReport) {
        std::vector<std::string> problems;
        for (const std::string& line : contentbuild::recordingReport(options, problems)) {
            std::printf("%s\n", line.c_str());
        }
        for (const std::string& problem : problems) {
            std::fprintf(stderr, "content: left out of the report: %s\n", problem.c_str());
        }
        return problems.empty() ? 0 : 1;
    }

    const auto start = std::chrono::steady_clock::now();
    contentbuild::StandardTools programs;
    const contentbuild::BuildResult result = contentbuild::buildContent(options, programs.tools());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const std::string& line : result.lines) {
        std::printf("content: %s\n", line.c_str());
    }
    for (const std::string& note : result.notes) {
        std::printf("content: note: %s\n", note.c_str());
    }
    for (const std::string& error : result.errors) {
        std::fprintf(stderr, "content: error: %s\n", error.c_str());
    }
    std::printf("content: %s in %.1f s\n", result.ok() ? "built" : "FAILED", seconds);
    return result.ok() ? 0 : 1;
}
