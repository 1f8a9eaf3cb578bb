#pragma once
// Thrown by an operation of a platform service that the platform does not offer (the service is
// not supported). The app's calls into services are guarded, so this ends the guarded steps and
// at most writes the message to the debug log; it never reaches the user.

#include <stdexcept>
#include <string>

namespace engine {

class ServiceUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
