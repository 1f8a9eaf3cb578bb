#pragma once
// A page's intro clip: it plays as soon as its page shows it and, on its sound frame, stops
// there, silences what plays and speaks its sound asset on the one-shot channel, once per visit
// and without the pause button. The sound thus starts a little after the page appears.

#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"
#include "engine/library/ClassRegistry.h"

namespace lumivara {

struct IntroClipRecord {
    std::string className;
    int soundFrame = 2;
    std::string asset;

    engine::ClassNeeds needs() const;
};

class IntroClip : public engine::Clip {
  public:
    explicit IntroClip(const IntroClipRecord& record);
    const IntroClipRecord& record() const { return record_; }

  private:
    const IntroClipRecord& record_;
};

/// Every intro clip class of the primer.
const std::vector<IntroClipRecord>& introClipRecords();

}  // namespace lumivara
