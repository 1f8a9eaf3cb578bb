#pragma once
// The video-channel link: opens the maker's channel with the prompt to subscribe. Shown on
// every build.

#include <string>

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcYouTube_372 : public engine::Clip {
  public:
    /// Asks the video service to offer the subscription at once.
    static constexpr const char* kSubscribeQuery = "?view_as=subscriber&sub_confirmation=1";

    mcYouTube_372();

    /// The address opened: the configured channel page, its own query replaced by the prompt.
    std::string strURL;

    void subscribeHandler(engine::Event& e);

    /// The channel page of `configured` with the subscribe query.
    static std::string subscribeUrl(const std::string& configured);

    bool automationField(const std::string& field, std::string& value) const override;
    static engine::ClassNeeds needs();
};

}  // namespace lumivara
