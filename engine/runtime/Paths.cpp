/*
 * Builds an ordered list of places where the content folder may be and picks the first that passes
 * a check on disk. The process's settings are gathered into a ContentSearch, and the list is built
 * from that alone, so only the gathering and the final check touch the system.
 */
#include "engine/runtime/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The XDG rules: a relative path in these variables is ignored.
void addIfAbsolute(std::vector<fs::path>& out, const std::string& folder) {
    if (!folder.empty() && fs::path(folder).is_absolute()) {
        out.emplace_back(folder);
    }
}

std::vector<fs::path> dataFolders(const ContentSearch& search) {
    std::vector<fs::path> folders;
    if (!search.dataHome.empty()) {
        addIfAbsolute(folders, search.dataHome);
    } else if (!search.home.empty()) {
        addIfAbsolute(folders, search.home + "/.local/share");
    }
    // An empty variable takes the two standard folders. Empty entries, as in "/a::/b", are dropped
    // by addIfAbsolute.
    std::istringstream dirs(search.dataDirs.empty() ? "/usr/local/share:/usr/share"
                                                    : search.dataDirs);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        addIfAbsolute(folders, dir);
    }
    return folders;
}

}  // namespace

ContentSearch ContentSearch::fromEnvironment() {
    return {engine::executableFolder(), environment("HOME"), environment("XDG_DATA_HOME"),
            environment("XDG_DATA_DIRS")};
}

std::string executableFolder() {
    std::error_code ec;
    // On Linux this link names the running binary whatever the working directory or argv[0]; the
    // error_code overload keeps a failure from throwing.
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return ".";
    }
    return exe.parent_path().string();
}

std::vector<std::string> contentFolderCandidates(const std::string& dataName,
                                                 const ContentSearch& search) {
    std::vector<fs::path> paths;
    const fs::path here = search.executableFolder.empty() ? "." : search.executableFolder;
    // With the executable in /opt/x/bin these two give /opt/x/content and /opt/x/share/NAME.
    paths.push_back(here.parent_path() / "content");
    paths.push_back(here.parent_path() / "share" / dataName);
    for (const fs::path& folder : dataFolders(search)) {
        paths.push_back(folder / dataName);
    }
    std::vector<std::string> out;
    for (const fs::path& p : paths) {
        // Normalising first lets two spellings of one folder, such as /usr/share/ and
        // /usr//share/, compare equal, and the earlier one keeps its place.
        std::string s = p.lexically_normal().string();
        if (std::find(out.begin(), out.end(), s) == out.end()) {
            out.push_back(std::move(s));
        }
    }
    return out;
}

std::string findContentFolder(const std::vector<std::string>& candidates) {
    std::error_code ec;
    for (const std::string& candidate : candidates) {
        // With the error_code a missing or unreadable candidate counts as no match instead of
        // throwing.
        if (fs::is_directory(fs::path(candidate) / "library", ec)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace engine
