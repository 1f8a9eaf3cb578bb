#pragma once
// The system share sheet: the app hands over a message, a picture and a link; the user finishes
// or cancels the share in the platform's own interface and the app learns nothing of it.
//
// Operations, with how each call is recorded (see PlatformService.h):
//   isSupported()                isSupported
//   share(text, image, link)     share | TEXT | image WxH | LINK
// On an unsupported service share() throws ServiceUnavailable.

#include <string>

#include "engine/display/BitmapData.h"
#include "engine/services/PlatformService.h"

namespace engine {

class ShareService : public PlatformService {
  public:
    ShareService() : PlatformService("share") {}

    void share(const std::string& text, const BitmapData& image, const std::string& link);

  protected:
    virtual void deliverShare(const std::string& text, const BitmapData& image,
                              const std::string& link) = 0;
};

}  // namespace engine
