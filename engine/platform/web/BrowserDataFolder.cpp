#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/UserDataFolder.h"

namespace engine {

namespace {
// Mounted on IndexedDB and loaded by BrowserPage.js before the program starts.
constexpr const char* kStoreFolder = "/store/";
}  // namespace

std::string userDataFolder() {
    struct stat info {};
    if (stat(kStoreFolder, &info) != 0 && mkdir(kStoreFolder, 0700) != 0) {
        logLine(std::string("no per-user data folder: cannot make ") + kStoreFolder);
        return {};
    }
    return kStoreFolder;
}

}  // namespace engine
