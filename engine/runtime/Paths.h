#pragma once
// Where the installation's files are. The content folder is looked for in the build tree first
// (the binary in build/app/, the content in build/content/), then under the executable's own
// prefix (PREFIX/bin/NAME and PREFIX/share/NAME, so a copy installed anywhere finds its files),
// then in the XDG data folders ($XDG_DATA_HOME, then each of $XDG_DATA_DIRS). A folder counts
// only if it holds a library/ folder, so an unrelated folder of the same name is passed over.

#include <string>
#include <vector>

namespace engine {

/// What the content search depends on, gathered from the process so that tests can set it.
struct ContentSearch {
    std::string executableFolder;
    std::string home;      // $HOME
    std::string dataHome;  // $XDG_DATA_HOME; empty: ~/.local/share
    std::string dataDirs;  // $XDG_DATA_DIRS; empty: /usr/local/share:/usr/share

    static ContentSearch fromEnvironment();
};

/// The folder holding the running executable, or "." if it cannot be found.
std::string executableFolder();

/// The places a content folder is looked for, in order, without repeats; `dataName` is the
/// installation's folder name under share/ ("lumivara").
std::vector<std::string> contentFolderCandidates(const std::string& dataName,
                                                 const ContentSearch& search);
/// The first candidate that holds a library/ folder; empty when none does.
std::string findContentFolder(const std::vector<std::string>& candidates);

}  // namespace engine
