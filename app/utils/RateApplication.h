#pragma once
// The store's rate-this-app prompt. Made once per start by the root: it tells the rating
// service which identifier the app has in its store, when to prompt and when to remind, and
// counts the launch. When to show the prompt by itself is the service's decision; the credits
// screen asks for the dialog at once through showRateUs().
//
// Every call into the service is guarded: a platform without it ends the set-up with one
// "ERROR 2::" line in the debug log, and the app starts all the same.

#include <memory>
#include <string>

namespace engine {
class ApplicationIdEvent;
class Event;
class RatingService;
}  // namespace engine

namespace lumivara {

class RateApplication {
  public:
    /// Sets the rating service of the app context up; nothing happens without one.
    RateApplication();
    /// Sets `service` up (tests hand their own).
    explicit RateApplication(engine::RatingService* service);
    ~RateApplication();
    RateApplication(const RateApplication&) = delete;
    RateApplication& operator=(const RateApplication&) = delete;

    /// Shows the store's rating dialog where the platform has one; does nothing otherwise.
    static void showRateUs();

    const std::string APPID;
    const std::string ANDROID_ID;

  private:
    void setUp(engine::RatingService& service);
    void applicationId_retrievedHandler(engine::Event& e);

    engine::RatingService* service_ = nullptr;
    // The subscription to retrieved identifiers lasts as long as this object.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace lumivara
