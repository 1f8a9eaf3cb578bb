/*
 * Both clips jump from frame 1 to the label equal to Lumivara::lang, and their needs ask for that
 * same label. The language is read at each of these moments, so neither clip follows a later
 * change by itself.
 */
#include "app/timeline/shell/LanguageLabels.h"

#include "app/Lumivara.h"

namespace lumivara {

namespace {
engine::ClassNeeds languageNeeds() {
    engine::ClassNeeds n;
    n.labels = {Lumivara::lang};
    return n;
}
}  // namespace

bookmarkTopBorder_42::bookmarkTopBorder_42() {
    addFrameScript(1, [this] {
        stop();
        gotoAndStop(Lumivara::lang);
    });
}

engine::ClassNeeds bookmarkTopBorder_42::needs() {
    return languageNeeds();
}

lblBookmarkThisPage_39::lblBookmarkThisPage_39() {
    addFrameScript(1, [this] { gotoAndStop(Lumivara::lang); });
}

engine::ClassNeeds lblBookmarkThisPage_39::needs() {
    return languageNeeds();
}

}  // namespace lumivara
