#pragma once
// The platform services the app hands things over to, as one bundle: the URL opener, the
// store's rating prompt, the share sheet and the e-mail composer.
//
//   Services::desktop(...)   the real ones of a desktop build: SDL_OpenURL, the store page in
//                            the browser, share folders, the mail program (see each class)
//   Services::recording()    for headless runs and tests: nothing leaves the process, and each
//                            call is kept for `state opened`, `ratings`, `shares` and `mails`
//
// Whether each service is supported is a setting of the service (setSupported), so a test can
// take one away. The bundle outlives any one run of the app: a restart keeps what was recorded.

#include <memory>
#include <string>

#include "engine/automation/StateRegistry.h"
#include "engine/net/RecordingUrlOpener.h"
#include "engine/net/UrlOpener.h"
#include "engine/services/DesktopShareService.h"
#include "engine/services/MailComposer.h"
#include "engine/services/RatingService.h"
#include "engine/services/RecordingMailComposer.h"
#include "engine/services/RecordingRatingService.h"
#include "engine/services/RecordingShareService.h"
#include "engine/services/ShareService.h"

namespace engine {

class Services {
  public:
    struct DesktopOptions {
        /// Where share folders go; empty means shares/ in the per-user data folder.
        std::string shareFolder;
        /// Opens a share folder; empty means the system's file manager.
        DesktopShareService::FolderOpener openFolder;
        /// The page the rating dialog opens; empty derives it from the application identifier.
        std::string storePageUrl;
    };

    static std::unique_ptr<Services> desktop(DesktopOptions options);
    static std::unique_ptr<Services> recording();

    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    UrlOpener& urlOpener() { return *urlOpener_; }
    RatingService& rating() { return *rating_; }
    ShareService& share() { return *share_; }
    MailComposer& mail() { return *mail_; }

    /// True for a recording bundle.
    bool isRecording() const { return recordingOpener_ != nullptr; }
    /// The recording implementations; null in a desktop bundle.
    RecordingUrlOpener* recordingUrlOpener() { return recordingOpener_; }
    RecordingRatingService* recordingRating() { return recordingRating_; }
    RecordingShareService* recordingShare() { return recordingShare_; }
    RecordingMailComposer* recordingMail() { return recordingMail_; }

    /// Registers the lists `opened` ("WINDOW URL"), `ratings`, `shares` and `mails` (each call:
    /// operation and arguments joined by " | "), oldest first; empty in a desktop bundle. The
    /// bundle must outlive the registry's use of them.
    void registerStates(StateRegistry& state);

  private:
    Services() = default;

    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<RatingService> rating_;
    std::unique_ptr<ShareService> share_;
    std::unique_ptr<MailComposer> mail_;
    RecordingUrlOpener* recordingOpener_ = nullptr;
    RecordingRatingService* recordingRating_ = nullptr;
    RecordingShareService* recordingShare_ = nullptr;
    RecordingMailComposer* recordingMail_ = nullptr;
};

}  // namespace engine
