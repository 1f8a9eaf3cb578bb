#pragma once
// The e-mail composer of headless runs and tests: opens nothing and keeps each call, oldest
// first, for `state mails`, and each draft whole for tests.

#include <vector>

#include "engine/services/CallRecorder.h"
#include "engine/services/MailComposer.h"

namespace engine {

class RecordingMailComposer final : public MailComposer, public CallRecorder {
  public:
    const std::vector<MailDraft>& drafts() const { return drafts_; }

  protected:
    void callMade(const std::string& line) override { keep(line); }
    void openComposer(const MailDraft& draft) override { drafts_.push_back(draft); }

  private:
    std::vector<MailDraft> drafts_;
};

}  // namespace engine
