#pragma once
// Hands the app over to the platform's share sheet and e-mail composer. The user finishes or
// cancels either in the platform's own interface; the app learns nothing of it. Where the
// platform lacks the service nothing happens and nothing is said.

#include <string>

namespace engine {
struct BitmapData;
}

namespace lumivara {

class ShareCoding {
  public:
    ShareCoding() = delete;

    /// Shares the app: the message of shareMessage(), the picture and the app's store page.
    static void shareGenericMessageWithImage(const engine::BitmapData& image);
    /// Opens the composer addressed to the feedback address, with this subject and body.
    static void showEmailComposer(const std::string& subject, const std::string& body);

    /// The text that goes with a share; it ends with the app's name in quotes.
    static std::string shareMessage();
};

}  // namespace lumivara
