#include "engine/runtime/Paths.h"

#include <filesystem>

namespace engine {

std::string executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return ".";
    }
    return exe.parent_path().string();
}

std::string defaultContentFolder() {
    namespace fs = std::filesystem;
    const fs::path here = executableFolder();
    std::error_code ec;
    for (const fs::path& candidate : {here.parent_path() / "content", here / "content"}) {
        if (fs::is_directory(candidate, ec)) {
            return candidate.string();
        }
    }
    return (here.parent_path() / "content").string();
}

}  // namespace engine
