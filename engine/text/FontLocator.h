#pragma once
// Finds font files. A content fonts folder may hold fonts under any file name, so its files are
// matched by the family and style names inside them; system folders are searched by the file
// names the Debian font packages use, first directly in each folder and then anywhere below
// them (packages move files between folders from one release to the next).

#include <string>
#include <vector>

struct FT_LibraryRec_;

namespace engine {

class FontLocator {
  public:
    /// `byName`: folders whose files are matched by the names inside them (the content fonts
    /// folder). `byFileName`: folders searched for known file names, in order, then below.
    FontLocator(FT_LibraryRec_* library, std::vector<std::string> byName,
                std::vector<std::string> byFileName);

    /// The path of the font to use, "" when there is none. In order: one of `fileNames` in a
    /// by-name folder, a font there whose family is one of `familyNames` (any case) with the
    /// weight asked for, one of `fileNames` in a by-file-name folder, then below one.
    std::string find(const std::vector<const char*>& familyNames, bool bold,
                     const std::vector<const char*>& fileNames);

  private:
    struct NamedFile {
        std::string family;  // lower case
        bool bold = false;
        bool italic = false;
        bool plainStyle = false;
        std::string path;
    };
    void indexNamedFolders();
    std::string findBelow(const std::string& fileName);

    FT_LibraryRec_* library_;
    std::vector<std::string> byName_;
    std::vector<std::string> byFileName_;
    bool named_ = false;
    std::vector<NamedFile> namedFiles_;
    bool scannedBelow_ = false;
    std::vector<std::string> filesBelow_;  // every font file below the by-file-name folders
};

}  // namespace engine
