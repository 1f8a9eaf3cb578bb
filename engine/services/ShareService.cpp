/*
 * Passes the message, the picture's size as text (such as "image 640x480") and the link to
 * enter(), then calls deliverShare().
 */
#include "engine/services/ShareService.h"

namespace engine {

void ShareService::share(const std::string& text, const BitmapData& image,
                         const std::string& link) {
    const std::string size =
        "image " + std::to_string(image.width) + "x" + std::to_string(image.height);
    enter("share", {text, size, link});
    deliverShare(text, image, link);
}

}  // namespace engine
