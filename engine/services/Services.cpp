/*
 * Builds the two kinds of bundle and exposes the recorded calls as state lists. Both kinds fill
 * the same four owning pointers; a recording bundle also keeps typed raw pointers to the same
 * objects, and these being null is what marks a desktop bundle.
 */
#include "engine/services/Services.h"

#include "engine/net/SdlUrlOpener.h"
#include "engine/services/DesktopMailComposer.h"
#include "engine/services/DesktopRatingService.h"

namespace engine {

Services::~Services() = default;

std::unique_ptr<Services> Services::desktop(DesktopOptions options) {
    std::unique_ptr<Services> s(new Services());
    // The opener comes first because the rating and mail services keep references to it. It is
    // also the first member declared, so it is destroyed after them.
    s->urlOpener_ = std::make_unique<SdlUrlOpener>();
    s->rating_ =
        std::make_unique<DesktopRatingService>(*s->urlOpener_, std::move(options.storePageUrl));
    s->share_ = std::make_unique<DesktopShareService>(std::move(options.shareFolder),
                                                      std::move(options.openFolder));
    s->mail_ = std::make_unique<DesktopMailComposer>(*s->urlOpener_);
    return s;
}

std::unique_ptr<Services> Services::recording() {
    std::unique_ptr<Services> s(new Services());
    auto opener = std::make_unique<RecordingUrlOpener>();
    auto rating = std::make_unique<RecordingRatingService>();
    auto share = std::make_unique<RecordingShareService>();
    auto mail = std::make_unique<RecordingMailComposer>();
    // The raw pointers are taken before the moves below, which leave the local owners null.
    s->recordingOpener_ = opener.get();
    s->recordingRating_ = rating.get();
    s->recordingShare_ = share.get();
    s->recordingMail_ = mail.get();
    s->urlOpener_ = std::move(opener);
    s->rating_ = std::move(rating);
    s->share_ = std::move(share);
    s->mail_ = std::move(mail);
    return s;
}

void Services::registerStates(StateRegistry& state) {
    // The lambda looks the recorder up each time it runs, so the list is current; a null recorder
    // gives an empty one.
    state.add("opened", [this] {
        return StateValue::list(recordingOpener_ ? recordingOpener_->lines()
                                                 : std::vector<std::string>{});
    });
    auto calls = [](const CallRecorder* recorder) {
        return StateValue::list(recorder ? recorder->calls() : std::vector<std::string>{});
    };
    // `calls` is captured by copy because the local is gone once registerStates() returns.
    state.add("ratings", [this, calls] { return calls(recordingRating_); });
    state.add("shares", [this, calls] { return calls(recordingShare_); });
    state.add("mails", [this, calls] { return calls(recordingMail_); });
}

}  // namespace engine
