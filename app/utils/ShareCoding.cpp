/*
 * Fills in the app's texts and addresses and passes them to the share and mail services. Both
 * entry points pass the same gates: without services or support they return early, and a thrown
 * std::exception is logged rather than passed on to the button handler that called.
 */
#include "app/utils/ShareCoding.h"

#include <exception>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace lumivara {

std::string ShareCoding::shareMessage() {
    // The description follows the exclamation mark with no space added: name Abc and description
    // "Fun" give Abc - A good app on play store!Fun, Play 'Abc'.
    return Constants::strAppName + " - A good app on play store!" + Constants::strDescription +
           ", Play '" + Constants::strAppName + "'";
}

void ShareCoding::shareGenericMessageWithImage(const engine::BitmapData& image) {
    engine::Services* services = AppServices::current().services;
    if (services == nullptr) {
        return;
    }
    try {
        engine::ShareService& share = services->share();
        if (!share.isSupported()) {
            return;
        }
        share.share(shareMessage(), image, Constants::strApplicationURL);
    } catch (const std::exception& error) {
        engine::logLine(std::string("share failed: ") + error.what());
    }
}

void ShareCoding::showEmailComposer(const std::string& subject, const std::string& body) {
    engine::Services* services = AppServices::current().services;
    if (services == nullptr) {
        return;
    }
    try {
        engine::MailComposer& mail = services->mail();
        if (!mail.isSupported()) {
            return;
        }
        engine::MailDraft draft;
        draft.subject = subject;
        draft.body = body;
        // The recipient is fixed; callers choose only the subject and body.
        draft.to = Constants::configuration().FEEDBACK_ADDRESS;
        draft.cc = "";
        draft.bcc = "";
        draft.attachments = {};
        draft.html = true;
        mail.compose(draft);
    } catch (const std::exception& error) {
        engine::logLine(std::string("feedback mail failed: ") + error.what());
    }
}

}  // namespace lumivara
