#pragma once
// What every stage of the content build shares: where sources and outputs live, the programs it
// hands work to, the manifest of what was made before, and the report it adds its lines to.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/library/ClassRegistry.h"
#include "tools/content_build/BuildManifest.h"
#include "tools/content_build/ExternalTools.h"

namespace contentbuild {

struct BuildTools {
    const Synthesiser* synthesiser = nullptr;
    const Encoder* encoder = nullptr;
    const TempoChanger* tempo = nullptr;
    const Rasteriser* rasteriser = nullptr;
};

struct BuildOptions {
    /// The authored content: library/, voice/, art/, config/, self_advert/.
    std::string sourceDir;
    /// The built content the app reads: library/, sound/, art/, fonts/, config/, self_advert/.
    std::string outDir;
    /// The timeline classes of the code: their sound clip layouts fix end frames. May be null.
    const engine::ClassRegistry* classes = nullptr;
    /// Threads for child processes; 0: one per core.
    unsigned jobs = 0;
    /// Whether to copy the fonts (tests of other stages leave them out).
    bool fonts = true;
    /// Whether a lesson page with a fault fails the build; when not, it is reported as a note
    /// and left out, so one author's unfinished page does not stop everyone else's build.
    bool strictPages = true;
};

/// How many things a stage looked at, found up to date and made.
struct StageCounts {
    int total = 0;
    int cached = 0;
    int made = 0;
    /// Voice: the recordings a teacher's file supplied (counted in total, and in cached or made).
    int recorded = 0;
    /// Layout: the segments padded or shortened to meet a fixed end frame.
    int padded = 0;
    int shortened = 0;
};

struct BuildResult {
    /// One progress line per stage, in order.
    std::vector<std::string> lines;
    /// What the build did that an author should know: pieces fitted to fixed end frames,
    /// Arabic text that is not fully vocalised, stale outputs removed.
    std::vector<std::string> notes;
    /// Faults that make the build fail; each names its file.
    std::vector<std::string> errors;
    std::map<std::string, StageCounts> stages;

    bool ok() const { return errors.empty(); }
};

/// A library file the build writes besides the authored ones.
struct GeneratedLibraryFile {
    std::string name;  // file name inside library/
    std::string text;
};

struct BuildContext {
    BuildOptions options;
    BuildTools tools;
    BuildManifest manifest;
    BuildResult result;
    /// Cache files this build read or wrote; the others are removed at the end.
    std::set<std::string> cacheInUse;

    BuildContext(BuildOptions o, BuildTools t)
        : options(std::move(o)), tools(t), manifest(options.outDir) {}

    std::string source(const std::string& relative) const {
        return options.sourceDir + "/" + relative;
    }
    std::string output(const std::string& relative) const {
        return options.outDir + "/" + relative;
    }
    /// Intermediate files, addressed by content hash (outDir/.cache/<kind>/<key>.<ext>).
    std::string cache(const std::string& kind, const std::string& key,
                      const std::string& ext) const {
        return options.outDir + "/.cache/" + kind + "/" + key + "." + ext;
    }
    /// A scratch path unique to a job, for temporary files.
    std::string scratch(const std::string& stage, std::size_t job) const {
        return options.outDir + "/.cache/tmp/" + stage + "-" + std::to_string(job);
    }
};

}  // namespace contentbuild
