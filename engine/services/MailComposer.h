#pragma once
// The platform's e-mail composer, opened pre-filled; the user sends or discards the mail there
// and the app learns nothing of it.
//
// Operations, with how each call is recorded (see PlatformService.h):
//   isSupported()     isSupported
//   compose(draft)    compose | SUBJECT | BODY | TO | CC | BCC | ATTACHMENTS | true
//                     (attachments joined by ","; the last field is the html flag)
// On an unsupported service compose() throws ServiceUnavailable.

#include <string>
#include <vector>

#include "engine/services/PlatformService.h"

namespace engine {

struct MailDraft {
    std::string subject;
    std::string body;
    /// Recipients, copy recipients and blind-copy recipients, each a list of addresses
    /// separated by "," (or "").
    std::string to;
    std::string cc;
    std::string bcc;
    /// Files to attach.
    std::vector<std::string> attachments;
    /// The body is HTML rather than plain text.
    bool html = false;
};

class MailComposer : public PlatformService {
  public:
    MailComposer() : PlatformService("mail") {}

    void compose(const MailDraft& draft);

  protected:
    virtual void openComposer(const MailDraft& draft) = 0;
};

}  // namespace engine
