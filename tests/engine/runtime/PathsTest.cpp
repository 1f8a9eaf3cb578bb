// Where an installed or built program looks for its content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/Paths.h"

namespace {

namespace fs = std::filesystem;
using engine::ContentSearch;
using Candidates = std::vector<std::string>;

// One search and the complete list it must give. The four texts of a search are, in order, the
// program's folder, the home folder, XDG_DATA_HOME and XDG_DATA_DIRS.
struct SearchCase {
    const char* what;
    ContentSearch search;
    Candidates expected;
};

// The first two results come from the parent of the program's folder: /usr/bin gives /usr/content
// and /usr/share/lumivara. A trailing slash, as in /d2/, must not end up doubled.
const SearchCase kSearches[] = {
    {"built: build/app/lumivara, then the prefix, then the XDG defaults",
     {"/src/build/app", "/home/a", "", ""},
     {"/src/build/content", "/src/build/share/lumivara", "/home/a/.local/share/lumivara",
      "/usr/local/share/lumivara", "/usr/share/lumivara"}},
    {"installed in /usr: the prefix's share/ is also an XDG default and is looked in once",
     {"/usr/bin", "/home/a", "", ""},
     {"/usr/content", "/usr/share/lumivara", "/home/a/.local/share/lumivara",
      "/usr/local/share/lumivara"}},
    {"XDG_DATA_HOME replaces ~/.local/share; XDG_DATA_DIRS replaces the defaults, in order",
     {"/opt/l/bin", "/home/a", "/data/home", "/d1:/d2/"},
     {"/opt/l/content", "/opt/l/share/lumivara", "/data/home/lumivara", "/d1/lumivara",
      "/d2/lumivara"}},
    {"relative and empty XDG entries are ignored, as the XDG rules say",
     {"/opt/l/bin", "", "relative/home", "::rel:/d1"},
     {"/opt/l/content", "/opt/l/share/lumivara", "/d1/lumivara"}},
};

TEST(ContentPaths, CandidatesFollowTheBuildThePrefixAndTheXdgFolders) {
    for (const SearchCase& c : kSearches) {
        // Compares whole lists, so a wrong order or a repeated folder fails as well as a missing
        // one.
        EXPECT_EQ(engine::contentFolderCandidates("lumivara", c.search), c.expected) << c.what;
    }
}

class ContentFolderOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of one run apart. A folder left by an
        // earlier run could have the same name, so it is cleared before use.
        root_ =
            fs::temp_directory_path() /
            ("lumivara-paths-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    // Makes the folder, with a library folder inside if asked, and returns its path.
    std::string folder(const std::string& name, bool withLibrary) {
        const fs::path p = root_ / name;
        fs::create_directories(withLibrary ? p / "library" : p);
        return p.string();
    }
    fs::path root_;
};

TEST_F(ContentFolderOnDisk, TheFirstFolderWithALibraryWins) {
    const std::string missing = (root_ / "missing").string();
    const std::string unrelated = folder("unrelated", false);  // a share/lumivara of another kind
    const std::string first = folder("first", true);
    const std::string second = folder("second", true);
    // Both a folder that does not exist and one without a library are passed over. The second
    // folder would do as well, so the order decides.
    EXPECT_EQ(engine::findContentFolder({missing, unrelated, first, second}), first);
    EXPECT_EQ(engine::findContentFolder({missing, unrelated}), "");
}

TEST_F(ContentFolderOnDisk, ALibraryThatIsAFileDoesNotCount) {
    const std::string odd = folder("odd", false);
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // search runs.
    std::ofstream(fs::path(odd) / "library") << "not a folder";
    EXPECT_EQ(engine::findContentFolder({odd}), "");
}

}  // namespace
