/*
 * Keeps two tables from output path to key: one read from disk at construction, and one filled as
 * the build asks about outputs and records them. A stage asks first, then records the output or
 * forgets it. Stale files are found by comparing the tables, so removal has to wait until the
 * stages have named their outputs, and saving writes only the second table.
 */
#include "tools/content_build/BuildManifest.h"

#include <filesystem>
#include <fstream>

namespace contentbuild {

namespace fs = std::filesystem;

namespace {
constexpr const char* kManifestName = ".manifest";
}

BuildManifest::BuildManifest(std::string outDir) : outDir_(std::move(outDir)) {
    std::ifstream in(outDir_ + "/" + kManifestName);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        // Splitting at the first space lets a path hold spaces of its own; a line without a key or
        // a path counts as never recorded.
        if (space == std::string::npos || space == 0 || space + 1 >= line.size()) {
            continue;
        }
        previous_[line.substr(space + 1)] = line.substr(0, space);
    }
}

bool BuildManifest::upToDate(const std::string& output, const std::string& key) {
    auto it = previous_.find(output);
    const bool same = it != previous_.end() && it->second == key;
    std::error_code ec;
    if (same && fs::exists(outDir_ + "/" + output, ec)) {
        current_[output] = key;
        return true;
    }
    // Made again below; until it is recorded it belongs to this build with no valid key.
    current_[output] = "-";
    return false;
}

void BuildManifest::record(const std::string& output, const std::string& key) {
    current_[output] = key;
}

void BuildManifest::forget(const std::string& output) {
    // The dash matches no sixteen-digit hash, so the next build makes the output again, while the
    // entry itself keeps removeStale() from deleting the file.
    current_[output] = "-";
}

std::vector<std::string> BuildManifest::removeStale() {
    std::vector<std::string> removed;
    for (const auto& [output, key] : previous_) {
        if (current_.count(output) != 0) {
            continue;
        }
        std::error_code ec;
        if (fs::remove(outDir_ + "/" + output, ec)) {
            removed.push_back(output);
        }
    }
    return removed;
}

bool BuildManifest::save() const {
    std::error_code ec;
    fs::create_directories(outDir_, ec);
    const std::string path = outDir_ + "/" + kManifestName;
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) {
            return false;
        }
        for (const auto& [output, key] : current_) {
            out << key << ' ' << output << '\n';
        }
        if (!out) {
            return false;
        }
    }
    // The stream was closed by the block above, so the complete file replaces the old one in a
    // single step.
    fs::rename(temp, path, ec);
    return !ec;
}

}  // namespace contentbuild
