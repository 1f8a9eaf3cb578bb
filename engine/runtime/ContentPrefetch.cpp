#include "engine/runtime/ContentPrefetch.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/BackgroundThreads.h"

namespace engine {

namespace {

// What the start reads, most urgent first: the library is parsed before anything is drawn, the
// fonts' glyphs are read while the first frame is drawn.
constexpr const char* kFolders[] = {"library", "config", "fonts", "art", "self_advert"};

void adviseWillNeed(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    ::close(fd);
}

}  // namespace

ContentPrefetch::ContentPrefetch(std::string contentDir) {
    // Without threads (the browser) there is no disk to get ahead of: the content is in memory.
    if (!backgroundThreadsAvailable()) {
        return;
    }
    thread_ = std::thread([dir = std::move(contentDir)] {
        namespace fs = std::filesystem;
        for (const char* folder : kFolders) {
            std::error_code ec;
            for (fs::recursive_directory_iterator it(fs::path(dir) / folder, ec), end;
                 !ec && it != end; it.increment(ec)) {
                if (it->is_regular_file(ec)) {
                    adviseWillNeed(it->path());
                }
            }
        }
    });
}

ContentPrefetch::~ContentPrefetch() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace engine
