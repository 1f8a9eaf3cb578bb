#include "engine/files/ContentFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

ContentFolder::Resolved refused(FileStatus status, std::string why) {
    ContentFolder::Resolved r;
    r.status = status;
    r.error = std::move(why);
    return r;
}

// True when `inner` is `outer` or lies below it; both must be canonical.
bool isInside(const fs::path& inner, const fs::path& outer) {
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // A trailing empty segment (from "dir/") on the outer path matches anything.
    return o == outer.end() || (std::next(o) == outer.end() && o->empty());
}

}  // namespace

ContentFolder::Resolved ContentFolder::resolve(std::string_view relative) const {
    if (relative.empty()) {
        return refused(FileStatus::IoError, "empty path");
    }
    if (relative.front() == '/') {
        return refused(FileStatus::SecurityError, "absolute path");
    }
    for (char c : relative) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return refused(FileStatus::SecurityError, "control character in path");
        }
        if (c == '\\' || c == ':') {
            return refused(FileStatus::SecurityError, "backslash or colon in path");
        }
    }
    // Split on '/' and refuse any ".." segment, even one that would come back inside: content
    // never needs it, and refusing it keeps the rule simple to trust.
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        if (relative.substr(start, end - start) == "..") {
            return refused(FileStatus::SecurityError, "'..' in path");
        }
        start = end + 1;
    }

    if (root_.empty()) {
        Resolved r;
        r.path = fs::path(relative).lexically_normal().string();
        return r;
    }

    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(root_), ec);
    if (ec) {
        return refused(FileStatus::IoError, "content folder unreachable: " + ec.message());
    }
    // canonical, not weakly_canonical: every link on the way must lead somewhere now. A link
    // whose target does not exist yet could otherwise pass as "inside" and be followed out of
    // the folder once something appears at its target.
    fs::path full = fs::canonical(root / fs::path(relative), ec);
    if (ec) {
        return refused(FileStatus::IoError, ec.message());
    }
    if (!isInside(full, root)) {
        return refused(FileStatus::SecurityError, "path leads out of the content folder");
    }
    Resolved r;
    r.path = full.string();
    return r;
}

}  // namespace engine
