#pragma once
// The e-mail composer of a desktop build: the system's mail program, reached through a mailto:
// address (MailtoAddress.h) handed to the URL opener. A mailto: address carries no files and no
// HTML, so attachments are left out with one line in the debug log and the body goes as plain
// text.

#include "engine/net/UrlOpener.h"
#include "engine/services/MailComposer.h"

namespace engine {

class DesktopMailComposer final : public MailComposer {
  public:
    /// `opener` must outlive the composer.
    explicit DesktopMailComposer(UrlOpener& opener) : opener_(opener) {}

  protected:
    void openComposer(const MailDraft& draft) override;

  private:
    UrlOpener& opener_;
};

}  // namespace engine
