/*
 * Opens the app's store page in place of a rating dialog. storePage() works the address out anew
 * on each call, so an identifier set later takes effect at the next dialog.
 */
#include "engine/services/DesktopRatingService.h"

#include "engine/core/Log.h"
#include "engine/net/PercentEncoding.h"

namespace engine {

DesktopRatingService::DesktopRatingService(UrlOpener& opener, std::string storePageUrl)
    : opener_(opener), storePageUrl_(std::move(storePageUrl)) {}

std::string DesktopRatingService::storePage() const {
    if (!storePageUrl_.empty()) {
        return storePageUrl_;
    }
    if (applicationId().empty()) {
        return {};
    }
    const std::string id = percentEncode(applicationId());
    // platform() is optional: with none set it compares unequal to Ios, so the Google Play address
    // is used.
    if (platform() == Platform::Ios) {
        return "https://apps.apple.com/app/id" + id;
    }
    return "https://play.google.com/store/apps/details?id=" + id;
}

void DesktopRatingService::openRatingDialog() {
    const std::string page = storePage();
    if (page.empty()) {
        logLine("rating: no application identifier is set, so there is no store page to open");
        return;
    }
    opener_.open(page, "_blank");
}

}  // namespace engine
