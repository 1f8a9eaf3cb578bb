/*
 * Gathers authored and generated library texts in one map by file name, writes those whose hash
 * has changed, deletes .lib files the map does not name, and then loads the output folder as a
 * check. The order matters: deletion needs the complete map, and loading has to follow deletion or
 * stale symbols would take part in it. Errors are collected along the way and do not stop the
 * later steps.
 */
#include "tools/content_build/LibraryStage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/library/SymbolLibrary.h"
#include "tools/content_build/ContentHash.h"

namespace contentbuild {

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void runLibraryStage(BuildContext& context, const std::vector<GeneratedLibraryFile>& generated) {
    StageCounts& counts = context.result.stages["library"];
    // Ordered by name, so the files are written and their errors reported in the same order on
    // each run.
    std::map<std::string, std::string> files;  // name -> text
    std::error_code ec;
    std::vector<fs::path> authored;
    for (const auto& entry : fs::directory_iterator(context.source("library"), ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".lib") {
            authored.push_back(entry.path());
        }
    }
    std::sort(authored.begin(), authored.end());
    for (const fs::path& path : authored) {
        files[path.filename().string()] = readText(path);
    }
    for (const GeneratedLibraryFile& file : generated) {
        // On a name clash emplace changes nothing: the authored text stays in the map and is the
        // one written, while the error reports the clash.
        if (!files.emplace(file.name, file.text).second) {
            context.result.errors.push_back("library/" + file.name +
                                            ": an authored file has the name the build gives a "
                                            "sound clip's file; rename the authored one");
        }
    }

    fs::create_directories(context.output("library"), ec);
    for (const auto& [name, text] : files) {
        const std::string output = "library/" + name;
        ++counts.total;
        // The key is made from the text alone, so a generated clip that comes out identical is not
        // written again.
        const std::string key = ContentHash().add(text).hex();
        if (context.manifest.upToDate(output, key)) {
            ++counts.cached;
            continue;
        }
        std::ofstream out(context.output(output), std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffered text, so a full disk may show only now; the stream is
        // therefore tested after the close, and the output recorded only if that succeeds.
        out.close();
        if (!out) {
            context.manifest.forget(output);
            context.result.errors.push_back(output + ": cannot be written");
            continue;
        }
        context.manifest.record(output, key);
        ++counts.made;
    }
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(context.output("library"), ec)) {
        // If old.lib is deleted from the source, its earlier copy is still in the output but not
        // in the map, so it is removed here.
        if (entry.path().extension() == ".lib" &&
            files.count(entry.path().filename().string()) == 0) {
            std::error_code removeError;
            // Only files really deleted are counted; a failed removal returns false and adds 0.
            removed += fs::remove(entry.path(), removeError) ? 1 : 0;
        }
    }

    // Loads from the output folder, not from the texts in memory, so cached files are checked
    // together with new ones.
    engine::SymbolLibrary library;
    library.addFolder(context.output("library"));
    const bool loads = library.finish();
    for (const std::string& error : library.errors()) {
        context.result.errors.push_back("library/" + error);
    }
    std::ostringstream line;
    line << "library: " << counts.total << " files (" << generated.size()
         << " made by the build): " << counts.cached << " cached, " << counts.made << " written";
    if (removed > 0) {
        line << ", " << removed << " stale removed";
    }
    line << "; " << library.symbols().size() << " symbols " << (loads ? "load" : "do not load");
    context.result.lines.push_back(line.str());
}

}  // namespace contentbuild
