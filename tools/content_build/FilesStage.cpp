/*
 * Mirrors two source folders into the built content, copying a file only when the manifest does
 * not find its hash up to date. A failed copy adds an error and the loop moves on, so one run can
 * report several. The counts end up in a single summary line.
 */
#include "tools/content_build/FilesStage.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tools/content_build/ContentHash.h"

namespace contentbuild {

namespace fs = std::filesystem;

void runFilesStage(BuildContext& context) {
    StageCounts& counts = context.result.stages["files"];
    const char* folders[] = {"config", "self_advert"};
    for (const char* folder : folders) {
        std::error_code ec;
        std::vector<fs::path> files;
        // A source folder that does not exist leaves the list empty and is not an error.
        if (fs::is_directory(context.source(folder), ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(context.source(folder), ec)) {
                // Dot files (.gitkeep) hold a folder in git; they are not content.
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
                    files.push_back(entry.path());
                }
            }
        }
        // Directory iteration has no specified order; sorting keeps the copies and error messages
        // in a stable one.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // The relative path keeps subfolders, so a/b.txt under config becomes
            // "config/a/b.txt", which is both the manifest key and the destination.
            const std::string output =
                std::string(folder) + "/" + fs::relative(file, context.source(folder)).string();
            ++counts.total;
            ContentHash hash;
            hash.addFile(file.string());
            if (context.manifest.upToDate(output, hash.hex())) {
                ++counts.cached;
                continue;
            }
            // A failure here is not checked by itself: copy_file overwrites ec, and then fails
            // because the folder is absent.
            fs::create_directories(fs::path(context.output(output)).parent_path(), ec);
            fs::copy_file(file, context.output(output), fs::copy_options::overwrite_existing, ec);
            if (ec) {
                // The destination may be partly written by now, so its old record must not let a
                // later run skip it.
                context.manifest.forget(output);
                context.result.errors.push_back(output + ": cannot be copied: " + ec.message());
                continue;
            }
            context.manifest.record(output, hash.hex());
            ++counts.made;
        }
    }
    std::ostringstream line;
    line << "files: " << counts.total << " files of config/ and self_advert/, " << counts.cached
         << " cached, " << counts.made << " copied";
    context.result.lines.push_back(line.str());
}

}  // namespace contentbuild
