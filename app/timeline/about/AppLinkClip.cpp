/*
 * Drives the link clips from one table. Registration gives each record a factory, and the clip it
 * makes keeps a reference to that record, uses it to find its button, and on a click passes the
 * record's address to the URL opener.
 */
#include "app/timeline/about/AppLinkClip.h"

#include "app/AppServices.h"
#include "app/Constants.h"
#include "engine/input/InputEvents.h"
#include "engine/library/ClassRegistry.h"
#include "engine/services/Services.h"

namespace lumivara {

const std::vector<AppLinkRecord>& appLinkRecords() {
    // Static because clips hold references to these records and factories hold pointers to them; a
    // temporary table would leave both dangling.
    static const std::vector<AppLinkRecord> records = {
        {"mcAppLink1_381", "btnApp1",
         []() -> const std::string& { return Constants::strOtherApp1URL; }},
        {"mcAppLink2_383", "btnApp2",
         []() -> const std::string& { return Constants::strOtherApp2URL; }},
        {"mcAppLink3_385", "btnApp3",
         []() -> const std::string& { return Constants::strOtherApp3URL; }},
        {"mcAppLink4_387", "btnApp4",
         []() -> const std::string& { return Constants::strOtherApp4URL; }},
    };
    return records;
}

AppLinkClip::AppLinkClip(const AppLinkRecord& record) : record_(record) {
    addFrameScript(1, [this] {
        stop();
        setVisible(Constants::isGooglePlayStore);
        if (auto* button = childByName(record_.button)) {
            button->on(engine::PointerEvent::CLICK, this, &AppLinkClip::openHandler);
        }
    });
}

void AppLinkClip::openHandler(engine::Event&) {
    if (engine::Services* services = AppServices::current().services) {
        // The address is fetched at the click, so a value set in Constants after registration is
        // still the one opened.
        services->urlOpener().open(record_.url(), "_blank");
    }
}

engine::ClassNeeds AppLinkClip::needs(const AppLinkRecord& record) {
    engine::ClassNeeds n;
    n.elements = {record.button};
    return n;
}

void registerAppLinkClasses(engine::ClassRegistry& registry) {
    for (const AppLinkRecord& record : appLinkRecords()) {
        registry.add(
            record.className, [r = &record] { return std::make_shared<AppLinkClip>(*r); },
            AppLinkClip::needs(record));
    }
}

}  // namespace lumivara
