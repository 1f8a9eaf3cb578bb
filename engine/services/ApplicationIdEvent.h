#pragma once
// The rating service's answer to retrieveApplicationId(): the identifier it found for the app.
// It comes later, on the app's thread, in turn with frames and input.

#include <string>

#include "engine/events/Event.h"

namespace engine {

class ApplicationIdEvent : public Event {
  public:
    static constexpr const char* RETRIEVED = "applicationIdRetrieved";

    explicit ApplicationIdEvent(std::string applicationId)
        : Event(RETRIEVED), applicationId_(std::move(applicationId)) {}

    const std::string& applicationId() const { return applicationId_; }

  private:
    std::string applicationId_;
};

}  // namespace engine
