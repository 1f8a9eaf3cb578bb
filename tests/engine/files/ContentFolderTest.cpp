// Paths from content are resolved inside the content folder; every way out of it is refused
// with a security error before anything is read.

#include "engine/files/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::ContentFolder;
using engine::FileStatus;
using lumivara_test::ScratchFolder;

// One row of the table below. The path is a std::string and not a plain C string because one row
// carries a NUL byte in its middle, which a C string would end at.
struct PathCase {
    const char* name;
    std::string path;
    FileStatus expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PathCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

// <scratch>/content is the content folder; <scratch>/outside holds what content must not reach.
class ContentPaths : public ::testing::TestWithParam<PathCase> {
  protected:
    // The writes come first because they create the parent folders, which the symlink calls do
    // not. A failed link throws and so fails the test, since no error code is passed.
    void SetUp() override {
        scratch.write("content/self_advert/app_list.xml", "<root/>");
        scratch.write("content/self_advert/logo/one.png", "png");
        scratch.write("outside/secret.txt", "secret");
        fs::create_directory_symlink(scratch / "outside", scratch / "content/link_out");
        fs::create_symlink(scratch / "outside/secret.txt", scratch / "content/secret_link.txt");
        fs::create_directory_symlink(scratch / "content/self_advert", scratch / "content/inner");
        // A link that climbs out by a relative target, and one whose target does not exist yet.
        fs::create_directory_symlink("../../outside", scratch / "content/self_advert/up");
        // The folder named here is never made, which a symlink allows. The relative link above
        // starts from the folder that holds it, so two steps up from content/self_advert lead to
        // the scratch folder and its outside folder.
        fs::create_directory_symlink(scratch / "outside/later", scratch / "content/dangling");
    }

    ScratchFolder scratch;
};

TEST_P(ContentPaths, ResolveInsideOrRefuse) {
    const PathCase& c = GetParam();
    ContentFolder folder((scratch / "content").string());
    ContentFolder::Resolved r = folder.resolve(c.path);
    EXPECT_EQ(r.status, c.expected) << r.error;
    if (c.expected == FileStatus::Ok) {
        // The root is made canonical because the resolved path is expected with its links
        // followed. Where /tmp is itself a link, the plain scratch path would not be a prefix of
        // the result.
        const fs::path root = fs::canonical(scratch / "content");
        // The closing slash keeps a sibling such as content2 from passing as something inside
        // content.
        const std::string prefix = root.string() + "/";
        EXPECT_EQ(r.path.compare(0, prefix.size(), prefix), 0) << r.path;
        EXPECT_TRUE(r.error.empty());
    } else {
        EXPECT_TRUE(r.path.empty());
        EXPECT_FALSE(r.error.empty());
    }
}

// A parent segment is refused even when the path would end up inside again, as in
// parent_that_would_come_back, while missing targets give IoError. The NUL row needs its explicit
// length: 24 characters of a good path, the NUL and 4 more make 29, and without it the string
// would stop at the good path. The names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentPaths,
    ::testing::Values(
        PathCase{"plain", "self_advert/app_list.xml", FileStatus::Ok},
        PathCase{"dot_segment", "./self_advert/logo/one.png", FileStatus::Ok},
        PathCase{"doubled_slash", "self_advert//logo/one.png", FileStatus::Ok},
        PathCase{"missing_file", "self_advert/none.xml", FileStatus::IoError},
        PathCase{"link_to_nothing_yet", "dangling/secret.txt", FileStatus::IoError},
        PathCase{"link_that_stays_inside", "inner/logo/one.png", FileStatus::Ok},
        PathCase{"empty", "", FileStatus::IoError},
        PathCase{"parent", "..", FileStatus::SecurityError},
        PathCase{"parent_then_file", "../outside/secret.txt", FileStatus::SecurityError},
        PathCase{"climbs_after_descending", "self_advert/../../outside/secret.txt",
                 FileStatus::SecurityError},
        PathCase{"parent_that_would_come_back", "self_advert/../self_advert/app_list.xml",
                 FileStatus::SecurityError},
        PathCase{"trailing_parent", "self_advert/..", FileStatus::SecurityError},
        PathCase{"absolute", "/etc/passwd", FileStatus::SecurityError},
        PathCase{"absolute_into_the_folder_itself", "/self_advert/app_list.xml",
                 FileStatus::SecurityError},
        PathCase{"backslash_parent", "..\\outside\\secret.txt", FileStatus::SecurityError},
        PathCase{"drive_letter", "C:/Windows/win.ini", FileStatus::SecurityError},
        PathCase{"scheme", "file:///etc/passwd", FileStatus::SecurityError},
        PathCase{"control_character", "self_advert/app\nlist.xml", FileStatus::SecurityError},
        PathCase{"nul_byte", std::string("self_advert/app_list.xml\0../x", 29),
                 FileStatus::SecurityError},
        PathCase{"symlinked_folder_pointing_out", "link_out/secret.txt", FileStatus::SecurityError},
        PathCase{"symlinked_file_pointing_out", "secret_link.txt", FileStatus::SecurityError},
        PathCase{"relative_symlink_climbing_out", "self_advert/up/secret.txt",
                 FileStatus::SecurityError}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The root is given by its link name but the answer is expected under the real folder. Comparing a
// resolved file with the unresolved root would wrongly refuse every file here.
TEST(ContentFolder, AFolderThatIsItselfALinkStillHoldsItsFiles) {
    ScratchFolder scratch;
    scratch.write("real/notes.txt", "x");
    fs::create_directory_symlink(scratch / "real", scratch / "installed");
    ContentFolder folder((scratch / "installed").string());
    ContentFolder::Resolved r = folder.resolve("notes.txt");
    EXPECT_EQ(r.status, FileStatus::Ok) << r.error;
    EXPECT_EQ(fs::path(r.path), fs::canonical(scratch / "real/notes.txt"));
}

// An empty root means there is no folder to look in: the path comes back relative with its dot
// segment dropped, and parent or absolute paths are still refused.
TEST(ContentFolder, WithoutARootOnlyTheTextualRulesApply) {
    ContentFolder package("");
    EXPECT_EQ(package.resolve("self_advert/./app_list.xml").path, "self_advert/app_list.xml");
    EXPECT_EQ(package.resolve("../app_list.xml").status, FileStatus::SecurityError);
    EXPECT_EQ(package.resolve("/app_list.xml").status, FileStatus::SecurityError);
}

}  // namespace
