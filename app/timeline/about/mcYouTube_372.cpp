/*
 * Works out the channel address when frame 1 runs and opens it on each click of btnYoutube. The
 * click handler and the automation field both read strURL, so a test sees the very address that
 * would open.
 */
#include "app/timeline/about/mcYouTube_372.h"

#include "app/AppServices.h"
#include "app/Constants.h"
#include "engine/input/InputEvents.h"
#include "engine/services/Services.h"

namespace lumivara {

mcYouTube_372::mcYouTube_372() {
    addFrameScript(1, [this] {
        stop();
        strURL = subscribeUrl(Constants::configuration().VIDEO_CHANNEL_URL);
        if (auto* button = childByName("btnYoutube")) {
            button->on(engine::PointerEvent::CLICK, this, &mcYouTube_372::subscribeHandler);
        }
    });
}

std::string mcYouTube_372::subscribeUrl(const std::string& configured) {
    // Cuts at whichever of the two marks comes first, so "page?a=1#b" is reduced to "page". With
    // neither mark the search gives npos, and substr keeps the whole string.
    const auto end = configured.find_first_of("?#");
    return configured.substr(0, end) + kSubscribeQuery;
}

void mcYouTube_372::subscribeHandler(engine::Event&) {
    if (engine::Services* services = AppServices::current().services) {
        services->urlOpener().open(strURL, "_blank");
    }
}

bool mcYouTube_372::automationField(const std::string& field, std::string& value) const {
    if (field == "strURL") {
        value = strURL;
        return true;
    }
    return Clip::automationField(field, value);
}

engine::ClassNeeds mcYouTube_372::needs() {
    engine::ClassNeeds n;
    n.elements = {"btnYoutube"};
    return n;
}

}  // namespace lumivara
