#pragma once
// Opens outbound addresses: store pages, web pages, mailto: addresses, GET requests. The app
// names a window ("_blank", "_top") as a browser would; the platform opener has no windows to
// pick from and opens the address in the system's handler, the recording opener keeps the name.
//
// Every implementation goes through open(), which checks the address against UrlPolicy first,
// so headless runs refuse exactly what a real run refuses. A refused or failed address writes one
// line to the debug log.

#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    /// Opens `url` in the window named `window`. True when it was handed to the platform; false
    /// when the address was refused or the platform could not open it.
    bool open(std::string_view url, std::string_view window = "_blank");

  protected:
    /// Opens an address that has already passed the policy; false when the platform fails.
    virtual bool openChecked(const std::string& url, const std::string& window) = 0;
};

/// The address as a debug-log line shows it: control characters escaped, long ones cut.
std::string urlForLog(std::string_view url);

}  // namespace engine
