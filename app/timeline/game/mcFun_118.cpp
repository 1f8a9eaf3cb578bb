/*
 * Ends each of a card's animations: the clip stops on the last frame, changes the card's side
 * where the animation calls for it, and reports with an event. While the animation runs, a script
 * on each frame keeps the face picture on the card's letter. Turning to the face also speaks the
 * letter through the alphabet clip found in the root.
 */
#include "app/timeline/game/mcFun_118.h"

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/Lumivara.h"
#include "app/timeline/game/mcBox_117.h"
#include "app/timeline/lesson/ItemTap.h"
#include "engine/events/Event.h"
#include "engine/sound/SoundSystem.h"

namespace lumivara {

namespace {
/// A holder showing a frame of this label keeps its cards silent.
const std::string kSilentHolderLabel = "bobo";
}  // namespace

mcFun_118::mcFun_118() {
    // Every frame may bring a fresh face picture; it takes the card's letter as it arrives.
    for (int frame = 1; frame <= totalFrames(); ++frame) {
        addFrameScript(frame, [this] { showLetterOnFace(); });
    }
    const auto stopHere = [this] { stop(); };
    addFrameScript(1, stopHere);
    addFrameScript(kRevealEnd, stopHere);
    addFrameScript(kFrontEnd, [this] { frontEnd(); });
    addFrameScript(kBackEnd, [this] { backEnd(); });
    addFrameScript(kFadeEnd, [this] { fadeOutEnd(); });
}

mcBox_117* mcFun_118::mcParent() const {
    return dynamic_cast<mcBox_117*>(parent());
}

// A card number of 0 means no letter has been dealt, so the picture is left as it is. Frames
// without a face picture are passed over as well.
void mcFun_118::showLetterOnFace() {
    mcBox_117* card = mcParent();
    auto* face = dynamic_cast<engine::Container*>(childByName("mcFace"));
    auto* letter = face ? dynamic_cast<engine::Clip*>(face->childByName("mcAlif")) : nullptr;
    if (card != nullptr && letter != nullptr && card->col > 0) {
        letter->gotoAndStop(card->col);
    }
}

void mcFun_118::frontEnd() {
    stop();
    mcBox_117* card = mcParent();
    if (card == nullptr) {
        return;
    }
    // The card must go to its face first, since its letter clip exists only there.
    card->gotoAndStop(mcBox_117::kFaceFrame);
    if (engine::Clip* letter = card->mcAlif(); letter != nullptr && card->col > 0) {
        letter->gotoAndStop(card->col);
    }
    mcSound = Lumivara::ROOT
                  ? dynamic_cast<engine::Clip*>(Lumivara::ROOT->childByName("mcAlifBaTaSnd"))
                  : nullptr;
    labels = card->col;
    auto* holder = dynamic_cast<engine::Clip*>(card->parent());
    // The return comes after the face and letter are set but before the sound and the report, so
    // under such a holder the card turns silently and SPIN_FRONT is not sent.
    if (holder != nullptr && holder->currentFrameLabel() == kSilentHolderLabel) {
        return;
    }
    // Silence everything, the one-shot channel included, without touching the pause button:
    // a card is not a lesson item.
    if (auto& sound = AppServices::current().sound) {
        sound->stopAll();
    }
    lesson::playFromLabel(mcSound, lesson::segmentLabel(std::to_string(labels)));
    report(Constants::SPIN_FRONT);
}

// The card is put on its back before the report, so whoever handles HIDE_DIM finds it already
// turned.
void mcFun_118::backEnd() {
    stop();
    if (mcBox_117* card = mcParent()) {
        card->gotoAndStop(mcBox_117::kBackFrame);
    }
    report(Constants::HIDE_DIM);
}

void mcFun_118::fadeOutEnd() {
    stop();
    report(Constants::CARD_FADE_OUT);
}

// The event is made to bubble, which lets the card's holder listen without knowing this clip.
void mcFun_118::report(const std::string& type) {
    engine::Event event(type, true, true);
    dispatchEvent(event);
}

bool mcFun_118::automationField(const std::string& field, std::string& value) const {
    if (field == "labels") {
        value = std::to_string(labels);
        return true;
    }
    return Clip::automationField(field, value);
}

engine::ClassNeeds mcFun_118::needs() {
    engine::ClassNeeds n;
    n.elements = {"?mcFace.mcAlif"};
    n.labels = {"scaleOut", "SpinFront", "SpinBack", "CardFadeOut"};
    n.minFrames = kFadeEnd;
    return n;
}

}  // namespace lumivara
