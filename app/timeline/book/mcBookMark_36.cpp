/*
 * Puts a stop on each labelled rest frame, so play() from one runs on only until it reaches the
 * other.
 */
#include "app/timeline/book/mcBookMark_36.h"

namespace lumivara {

mcBookMark_36::mcBookMark_36() {
    if (const engine::Timeline* t = timeline()) {
        for (const std::string* label : {&kGray, &kRed}) {
            if (const int frame = t->frameOf(*label); frame > 0) {
                addFrameScript(frame, [this] { stop(); });
            }
        }
    }
}

engine::ClassNeeds mcBookMark_36::needs() {
    engine::ClassNeeds n;
    n.labels = {kGray, kRed};
    n.minFrames = 3;
    return n;
}

}  // namespace lumivara
