/*
 * Turns the SVG files below the source art folder into PNG files, one for each entry of kArtSizes,
 * and skips those the manifest says are up to date. It first lists the work and records the new
 * hashes, then creates the folders, runs the jobs, and last goes through the results to count
 * successes and undo the records of failures. A job's error text carries its outcome between the
 * last two steps: empty means made.
 */
#include "tools/content_build/ArtStage.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tools/content_build/ContentHash.h"
#include "tools/content_build/ParallelJobs.h"

namespace contentbuild {

namespace fs = std::filesystem;

void runArtStage(BuildContext& context) {
    struct Job {
        std::string svg;
        std::string output;  // relative to the output folder
        int zoom;
        std::string error;
    };
    std::vector<fs::path> sources;
    std::error_code ec;
    if (fs::is_directory(context.source("art"), ec)) {
        for (const auto& entry : fs::recursive_directory_iterator(context.source("art"), ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".svg") {
                sources.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting keeps jobs and error messages in the same order on
    // every run.
    std::sort(sources.begin(), sources.end());
    StageCounts& counts = context.result.stages["art"];
    std::vector<Job> jobs;
    for (const fs::path& svg : sources) {
        // Sub-folders of art/ are kept, so art/letters/ba.svg is art/letters/ba.png.
        const fs::path relative = fs::relative(svg, context.source("art"));
        const std::string stem = (relative.parent_path() / relative.stem()).string();
        for (const ArtSize& size : kArtSizes) {
            const std::string output = "art/" + stem + size.suffix + ".png";
            ContentHash hash;
            // The key covers the rasteriser's settings, the zoom and the picture's content, so a
            // change to any of them remakes the file.
            hash.add(context.tools.rasteriser->settings()).add(size.zoom);
            hash.addFile(svg.string());
            ++counts.total;
            if (context.manifest.upToDate(output, hash.hex())) {
                ++counts.cached;
                continue;
            }
            // Recorded before the file exists, so a failed job must be forgotten again below, or
            // the next run could take it for done.
            context.manifest.record(output, hash.hex());
            jobs.push_back({svg.string(), output, size.zoom, {}});
        }
    }
    for (const Job& job : jobs) {
        fs::create_directories(fs::path(context.output(job.output)).parent_path(), ec);
    }
    // Each call touches only its own element, and the vector does not grow while jobs run, so the
    // references stay valid.
    runJobs(jobs.size(), context.options.jobs, [&](std::size_t i) {
        Job& job = jobs[i];
        if (!context.tools.rasteriser->rasterise(job.svg, context.output(job.output), job.zoom,
                                                 job.error) &&
            job.error.empty()) {
            // An empty error would count as success below, so a failure without a message is given
            // one.
            job.error = "rasterising failed";
        }
    });
    for (const Job& job : jobs) {
        if (job.error.empty()) {
            ++counts.made;
            continue;
        }
        context.manifest.forget(job.output);
        std::error_code removeError;
        // Removes whatever a failed job left behind; with an error code argument, a file that was
        // never written does not throw.
        fs::remove(context.output(job.output), removeError);
        context.result.errors.push_back(
            "art/" + fs::relative(job.svg, context.source("art")).string() + ": " + job.error);
    }
    std::ostringstream line;
    line << "art: " << sources.size() << " pictures at " << std::size(kArtSizes)
         << " sizes: " << counts.cached << " cached, " << counts.made << " rasterised";
    context.result.lines.push_back(line.str());
}

}  // namespace contentbuild
