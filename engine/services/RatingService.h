#pragma once
// The store's rate-this-app prompt. The app configures it once per start (which identifier,
// after how many launches and how long before reminding), reports the launch, and may ask for
// the dialog at once; when to prompt by itself is the service's decision.
//
// Operations, with how each call is recorded (see PlatformService.h):
//   isSupported()                          isSupported
//   installerStore()                       installerStore
//   setApplicationId(id, platform)         setApplicationId | ID | ios   (or android)
//   setApplicationId(id)                   setApplicationId | ID
//   subscribeApplicationIdRetrieved(l)     subscribeApplicationIdRetrieved
//   retrieveApplicationId()                retrieveApplicationId
//   setLaunchesUntilPrompt(n)              setLaunchesUntilPrompt | N
//   setDaysUntilReminder(n)                setDaysUntilReminder | N
//   reportLaunch()                         reportLaunch
//   showRatingDialog()                     showRatingDialog
// On an unsupported service every operation but isSupported() throws ServiceUnavailable.

#include <memory>
#include <optional>
#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/services/PlatformService.h"

namespace engine {

class RatingService : public PlatformService {
  public:
    /// What installerStore() answers for the two stores the app knows; "" means no known store
    /// (a desktop build, a side-loaded package).
    static constexpr const char* kAppleAppStore = "apple-app-store";
    static constexpr const char* kGooglePlay = "google-play";

    /// Which platform's store the identifier belongs to.
    enum class Platform { Ios, Android };
    static const char* platformName(Platform platform);

    RatingService();
    ~RatingService() override;

    /// The store the app was installed from (kAppleAppStore, kGooglePlay or "").
    std::string installerStore();
    /// The identifier of the app in its store, with the platform it belongs to ...
    void setApplicationId(const std::string& id, Platform platform);
    /// ... or alone, keeping the platform set before (a retrieved identifier replaces the
    /// configured one this way).
    void setApplicationId(const std::string& id);
    /// `listener` hears each ApplicationIdEvent::RETRIEVED.
    void subscribeApplicationIdRetrieved(Listener listener);
    /// Asks the service to look the identifier up; the answer, if any, comes later as an
    /// ApplicationIdEvent.
    void retrieveApplicationId();
    /// How many launches before the service prompts by itself.
    void setLaunchesUntilPrompt(int launches);
    /// How many days the service waits before it reminds a user who chose "later".
    void setDaysUntilReminder(int days);
    /// Counts one start of the app.
    void reportLaunch();
    /// Shows the store's rating dialog now.
    void showRatingDialog();

    /// The configuration as it stands (not calls of the app).
    const std::string& applicationId() const { return applicationId_; }
    std::optional<Platform> platform() const { return platform_; }
    int launchesUntilPrompt() const { return launchesUntilPrompt_; }
    int daysUntilReminder() const { return daysUntilReminder_; }
    int launchesReported() const { return launches_; }

  protected:
    virtual std::string storeThatInstalled() = 0;
    virtual void lookUpApplicationId() = 0;
    virtual void openRatingDialog() = 0;
    /// Delivers a retrieved identifier to the subscribers on the runtime's queue (at once when
    /// there is no runtime). Nothing is delivered once the service is gone.
    void announceApplicationId(const std::string& id);

  private:
    EventDispatcher subscribers_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::string applicationId_;
    std::optional<Platform> platform_;
    int launchesUntilPrompt_ = 0;
    int daysUntilReminder_ = 0;
    int launches_ = 0;
};

}  // namespace engine
