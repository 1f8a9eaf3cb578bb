#pragma once
// What the rating, share and e-mail services have in common: a name, a setting that says
// whether the platform offers the service at all, and one entry point every operation passes
// through, so that a recording implementation sees each call the app makes.
//
// Whether a service is supported is a setting (setSupported), not a guess: a desktop build
// offers every service, a test takes one away to see the app do without it. Asking
// isSupported() is itself a call of the app and is seen like any other. Any other operation of
// an unsupported service throws ServiceUnavailable and is not seen as handed over.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class PlatformService {
  public:
    explicit PlatformService(std::string serviceName) : name_(std::move(serviceName)) {}
    virtual ~PlatformService() = default;
    PlatformService(const PlatformService&) = delete;
    PlatformService& operator=(const PlatformService&) = delete;

    /// "rating", "share" or "mail", for log lines and error messages.
    const std::string& serviceName() const { return name_; }

    /// The app asks whether the platform offers this service.
    bool isSupported();

    /// The setting behind isSupported(); changing or reading it is not a call of the app.
    bool supportedSetting() const { return supported_; }
    void setSupported(bool supported) { supported_ = supported; }

  protected:
    /// Every operation starts here: throws ServiceUnavailable when the service is not
    /// supported, otherwise tells callMade() about the call.
    void enter(std::string_view operation, std::initializer_list<std::string_view> arguments = {});
    /// Hears each call that reached the service, as its operation and arguments joined by " | "
    /// (the form `state ratings`, `state shares` and `state mails` print). Does nothing here.
    virtual void callMade(const std::string& line) { (void)line; }

  private:
    std::string name_;
    bool supported_ = true;
};

/// "operation | argument | argument": how a recorded call is written.
std::string joinCall(std::string_view operation, std::initializer_list<std::string_view> arguments);

}  // namespace engine
