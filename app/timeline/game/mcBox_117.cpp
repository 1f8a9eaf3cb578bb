/*
 * Holds a card at its back or its face and gives access to the clips inside it. Coming to the back
 * starts the flip clip's reveal; the later changes of side are made by the flip clip.
 */
#include "app/timeline/game/mcBox_117.h"

#include "app/timeline/game/mcFun_118.h"

namespace lumivara {

mcBox_117::mcBox_117() {
    addFrameScript(kBackFrame, [this] {
        if (mcFun_118* flip = mcFun()) {
            flip->gotoAndPlay("scaleOut");
        }
        stop();
        // The card's inner clips take no pointer input of their own, so the card answers as one
        // target.
        setMouseChildren(false);
    });
    addFrameScript(kFaceFrame, [this] {
        stop();
        setMouseChildren(false);
    });
}

mcFun_118* mcBox_117::mcFun() const {
    return dynamic_cast<mcFun_118*>(childByName("mcFun"));
}

// Looked up at each call, because the letter clip is there only while the face frame is shown.
engine::Clip* mcBox_117::mcAlif() const {
    return dynamic_cast<engine::Clip*>(childByName("mcAlif"));
}

bool mcBox_117::automationField(const std::string& field, std::string& value) const {
    if (field == "col") {
        value = std::to_string(col);
        return true;
    }
    return Clip::automationField(field, value);
}

engine::ClassNeeds mcBox_117::needs() {
    engine::ClassNeeds n;
    n.elements = {"mcFun", "mcAlif", "bthHit"};
    n.minFrames = kFaceFrame;
    return n;
}

}  // namespace lumivara
