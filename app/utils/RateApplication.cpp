/*
 * Prepares the rating service when an object is made, and opens its dialog on demand. The
 * constructor runs setUp(), whose request for an identifier is answered in
 * applicationId_retrievedHandler(), where the retrieved one is set in place of the built-in one.
 * showRateUs() needs no object: it looks the service up afresh on each call.
 */
#include "app/utils/RateApplication.h"

#include <exception>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "engine/core/Log.h"
#include "engine/services/ApplicationIdEvent.h"
#include "engine/services/RatingService.h"
#include "engine/services/Services.h"

namespace lumivara {

namespace {
constexpr int kLaunchesUntilPrompt = 5;
constexpr int kDaysUntilReminder = 7;

engine::RatingService* contextRating() {
    engine::Services* services = AppServices::current().services;
    return services != nullptr ? &services->rating() : nullptr;
}
}  // namespace

RateApplication::RateApplication() : RateApplication(contextRating()) {}

RateApplication::RateApplication(engine::RatingService* service)
    : APPID(Constants::APPID), ANDROID_ID(Constants::ANDROID_ID), service_(service) {
    if (service_ != nullptr) {
        setUp(*service_);
    }
}

RateApplication::~RateApplication() = default;

void RateApplication::setUp(engine::RatingService& service) {
    using Platform = engine::RatingService::Platform;
    try {
        // Any installer other than Apple's store, an unknown one included, takes the Android
        // identifier.
        if (service.installerStore() == engine::RatingService::kAppleAppStore) {
            service.setApplicationId(APPID, Platform::Ios);
        } else {
            service.setApplicationId(ANDROID_ID, Platform::Android);
        }
        // Only the address matters: together with this it forms the listener's key.
        static const int kRetrievedKey = 0;
        service.subscribeApplicationIdRetrieved(engine::Listener::keyed(
            this, &kRetrievedKey, [this](engine::Event& e) { applicationId_retrievedHandler(e); },
            alive_));
        // Asked for after subscribing, so that an answer given during the call is still heard.
        service.retrieveApplicationId();
        service.setLaunchesUntilPrompt(kLaunchesUntilPrompt);
        service.setDaysUntilReminder(kDaysUntilReminder);
        // Comes last, once both thresholds are set; an exception in an earlier step skips it.
        service.reportLaunch();
    } catch (const std::exception& error) {
        engine::logLine(std::string("ERROR 2::") + error.what());
    }
}

void RateApplication::applicationId_retrievedHandler(engine::Event& e) {
    auto* retrieved = dynamic_cast<engine::ApplicationIdEvent*>(&e);
    if (retrieved == nullptr || service_ == nullptr) {
        return;
    }
    engine::logLine(retrieved->applicationId());
    // The event can arrive after setUp() has returned, outside its try block, so this call needs
    // its own.
    try {
        service_->setApplicationId(retrieved->applicationId());
    } catch (const std::exception& error) {
        engine::logLine(std::string("ERROR 2::") + error.what());
    }
}

void RateApplication::showRateUs() {
    engine::RatingService* service = contextRating();
    if (service == nullptr) {
        return;
    }
    try {
        if (service->isSupported()) {
            service->showRatingDialog();
        }
    } catch (const std::exception& error) {
        engine::logLine(std::string("ERROR showRateUs::") + error.what());
    }
}

}  // namespace lumivara
