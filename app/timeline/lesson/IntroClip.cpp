#include "app/timeline/lesson/IntroClip.h"

#include "app/Lumivara.h"
#include "app/timeline/lesson/ItemTap.h"

namespace lumivara {

engine::ClassNeeds IntroClipRecord::needs() const {
    engine::ClassNeeds n;
    n.minFrames = soundFrame;
    n.soundAssets = {asset};
    return n;
}

IntroClip::IntroClip(const IntroClipRecord& record) : record_(record) {
    // Frame 1 has no rule: the clip plays on from the moment its page shows it.
    addFrameScript(record_.soundFrame, [this] {
        stop();
        Lumivara::stopAllSound();
        lesson::playOneShot(record_.asset);
    });
}

const std::vector<IntroClipRecord>& introClipRecords() {
    static const std::vector<IntroClipRecord> records = {
        {"excerciseBe_94", 2, "betarteeb_alfaz"},
        {"excercise_134", 2, "SndMusk"},
        {"mcharkaaat_130", 2, "SndMatra"},
        {"shape244_104", 10, "milihuisakle_only"},
    };
    return records;
}

}  // namespace lumivara
