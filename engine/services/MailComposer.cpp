/*
 * Records a draft through enter() before openComposer() sees it, so an unsupported service throws
 * and nothing is opened.
 */
#include "engine/services/MailComposer.h"

namespace engine {

void MailComposer::compose(const MailDraft& draft) {
    std::string attachments;
    for (const std::string& file : draft.attachments) {
        attachments += (attachments.empty() ? "" : ",") + file;
    }
    enter("compose", {draft.subject, draft.body, draft.to, draft.cc, draft.bcc, attachments,
                      draft.html ? "true" : "false"});
    openComposer(draft);
}

}  // namespace engine
