/*
 * Hands a draft to the system's mail program as a mailto: address, after logging how many
 * attachments had to be dropped.
 */
#include "engine/services/DesktopMailComposer.h"

#include "engine/core/Log.h"
#include "engine/services/MailtoAddress.h"

namespace engine {

void DesktopMailComposer::openComposer(const MailDraft& draft) {
    if (!draft.attachments.empty()) {
        logLine("mail: a mailto: address cannot carry attachments; " +
                std::to_string(draft.attachments.size()) + " left out");
    }
    opener_.open(mailtoAddress(draft), "_blank");
}

}  // namespace engine
