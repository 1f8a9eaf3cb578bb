#pragma once
// The rating service of a desktop build. A desktop has no store dialog, so showing the dialog
// opens the app's store page through the URL opener, where the user can rate it. The page is
// the one given at construction, or else the one the application identifier names:
//   android  https://play.google.com/store/apps/details?id=ID
//   ios      https://apps.apple.com/app/idID
// No store installed the app (installerStore() is ""), nothing can be retrieved (no
// ApplicationIdEvent ever comes), and the service never prompts by itself: launches are counted
// for the run but not kept.

#include <string>

#include "engine/net/UrlOpener.h"
#include "engine/services/RatingService.h"

namespace engine {

class DesktopRatingService final : public RatingService {
  public:
    /// `opener` must outlive the service. An empty `storePageUrl` derives the page from the
    /// application identifier.
    explicit DesktopRatingService(UrlOpener& opener, std::string storePageUrl = {});

    /// The page showRatingDialog() opens now; "" when there is none yet.
    std::string storePage() const;

  protected:
    std::string storeThatInstalled() override { return {}; }
    void lookUpApplicationId() override {}
    void openRatingDialog() override;

  private:
    UrlOpener& opener_;
    std::string storePageUrl_;
};

}  // namespace engine
