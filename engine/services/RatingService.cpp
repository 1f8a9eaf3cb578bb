/*
 * Keeps the rating configuration and passes each operation through enter() before it changes or
 * opens anything, so a call on an unsupported service throws and leaves the state as it was. The
 * store's own work falls to the virtual functions of the derived class, which reports a found
 * identifier through announceApplicationId().
 */
#include "engine/services/RatingService.h"

#include "engine/runtime/Runtime.h"
#include "engine/services/ApplicationIdEvent.h"

namespace engine {

const char* RatingService::platformName(Platform platform) {
    return platform == Platform::Ios ? "ios" : "android";
}

RatingService::RatingService() : PlatformService("rating") {}

RatingService::~RatingService() = default;

std::string RatingService::installerStore() {
    enter("installerStore");
    return storeThatInstalled();
}

void RatingService::setApplicationId(const std::string& id, Platform platform) {
    enter("setApplicationId", {id, platformName(platform)});
    applicationId_ = id;
    platform_ = platform;
}

void RatingService::setApplicationId(const std::string& id) {
    enter("setApplicationId", {id});
    applicationId_ = id;
}

void RatingService::subscribeApplicationIdRetrieved(Listener listener) {
    enter("subscribeApplicationIdRetrieved");
    subscribers_.addEventListener(ApplicationIdEvent::RETRIEVED, std::move(listener));
}

void RatingService::retrieveApplicationId() {
    enter("retrieveApplicationId");
    lookUpApplicationId();
}

void RatingService::setLaunchesUntilPrompt(int launches) {
    enter("setLaunchesUntilPrompt", {std::to_string(launches)});
    launchesUntilPrompt_ = launches;
}

void RatingService::setDaysUntilReminder(int days) {
    enter("setDaysUntilReminder", {std::to_string(days)});
    daysUntilReminder_ = days;
}

void RatingService::reportLaunch() {
    enter("reportLaunch");
    // Only counts; nothing here compares the count with launchesUntilPrompt_.
    ++launches_;
}

void RatingService::showRatingDialog() {
    enter("showRatingDialog");
    openRatingDialog();
}

// The identifier travels only in the event: applicationId_ keeps its value until
// setApplicationId() is called.
void RatingService::announceApplicationId(const std::string& id) {
    // alive_ is the only lasting owner of its int, so this weak pointer expires with the service.
    // A queued delivery checks it before touching any member through `this`.
    std::weak_ptr<int> alive = alive_;
    auto deliver = [this, alive, id] {
        if (alive.expired()) {
            return;
        }
        ApplicationIdEvent event(id);
        subscribers_.dispatchEvent(event);
    };
    if (!Runtime::exists()) {
        deliver();
        return;
    }
    Runtime::current().callLater(0, std::move(deliver), alive);
}

}  // namespace engine
