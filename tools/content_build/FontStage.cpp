/*
 * Copies a fixed list of font files into the built content, finding each by file name in a map of
 * what the machine has installed. The map is filled from fontconfig first and the package folders
 * second. A font that is missing or cannot be copied adds an error and the loop continues, so it
 * counts in the total but neither as cached nor as copied.
 */
#include "tools/content_build/FontStage.h"

#include <filesystem>
#include <map>
#include <sstream>

#include "tools/content_build/ChildProcess.h"
#include "tools/content_build/ContentHash.h"

namespace contentbuild {

namespace fs = std::filesystem;

namespace {

/// The faces of the families the content names (naskh, quran, nastaliq, sans); the engine's
/// font library looks in the content's fonts/ folder for them first.
const char* const kShippedFonts[] = {
    "Amiri-Regular.ttf",
    "Amiri-Bold.ttf",
    "Scheherazade-Regular.ttf",
    "Scheherazade-Bold.ttf",
    "NotoNastaliqUrdu-Regular.ttf",
    "NotoNastaliqUrdu-Bold.ttf",
    "DejaVuSans.ttf",
    "DejaVuSans-Bold.ttf",
};

/// Where the Debian packages put them, should fontconfig not list one.
const char* const kPackageFolders[] = {
    "/usr/share/fonts/opentype/fonts-hosny-amiri",
    "/usr/share/fonts/truetype/scheherazade",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/truetype/dejavu",
};

/// Font files fontconfig knows, by file name.
std::map<std::string, std::string> installedFonts() {
    // Filled with emplace, which keeps the first path stored for a name: a font that fontconfig
    // lists wins over one of the same name in a package folder.
    std::map<std::string, std::string> found;
    const ProcessResult listed = runProcess({"fc-list", "--format=%{file}\n"});
    // If fc-list cannot be run or fails, its listing counts as empty and the package folders alone
    // supply the fonts.
    std::istringstream lines(listed.ok() ? listed.output : std::string());
    std::string path;
    while (std::getline(lines, path)) {
        // The key is the bare file name, to match the shipped list:
        // "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" is stored under "DejaVuSans.ttf".
        found.emplace(fs::path(path).filename().string(), path);
    }
    for (const char* folder : kPackageFolders) {
        std::error_code ec;
        // With an error code passed in, a folder that does not exist gives an end iterator, so the
        // loop body is skipped and nothing is thrown.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            found.emplace(entry.path().filename().string(), entry.path().string());
        }
    }
    return found;
}

}  // namespace

void runFontStage(BuildContext& context) {
    StageCounts& counts = context.result.stages["fonts"];
    const std::map<std::string, std::string> installed = installedFonts();
    std::error_code ec;
    // The result is not checked here; without the folder, the copies below fail and report it font
    // by font.
    fs::create_directories(context.output("fonts"), ec);
    for (const char* font : kShippedFonts) {
        ++counts.total;
        const std::string output = std::string("fonts/") + font;
        auto it = installed.find(font);
        if (it == installed.end()) {
            context.result.errors.push_back(output + ": " + font +
                                            " is not installed; scripts/setup.sh installs the "
                                            "font packages of scripts/packages.txt");
            continue;
        }
        // The key comes from the installed file, so a package update that changes the font makes
        // the stage copy it again.
        ContentHash hash;
        hash.addFile(it->second);
        if (context.manifest.upToDate(output, hash.hex())) {
            ++counts.cached;
            continue;
        }
        fs::copy_file(it->second, context.output(output), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            // Drops the record because a failed copy can leave a damaged file that must not pass
            // as up to date next time.
            context.manifest.forget(output);
            context.result.errors.push_back(output + ": cannot copy " + it->second + ": " +
                                            ec.message());
            continue;
        }
        context.manifest.record(output, hash.hex());
        ++counts.made;
    }
    std::ostringstream line;
    line << "fonts: " << counts.total << " fonts, " << counts.cached << " cached, " << counts.made
         << " copied";
    context.result.lines.push_back(line.str());
}

}  // namespace contentbuild
