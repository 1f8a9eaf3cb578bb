/*
 * Resolves the studio's folders from a content path fixed at compile time.
 */
#include "app/studio/StudioSource.h"

#include <filesystem>
#include <system_error>

namespace lumivara::studio {

std::string defaultSourceFolder() {
    std::error_code ec;
    // With the error_code overload, a failed lookup counts as no folder instead of throwing.
    if (std::filesystem::is_directory(std::filesystem::path(LUMIVARA_SOURCE_CONTENT_DIR) / "pages",
                                      ec)) {
        return LUMIVARA_SOURCE_CONTENT_DIR;
    }
    return {};
}

std::string recordedFolder(const std::string& sourceFolder) {
    return (std::filesystem::path(sourceFolder) / "voice" / "recorded").string();
}

}  // namespace lumivara::studio
