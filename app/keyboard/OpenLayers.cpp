/*
 * Finds the layer that lies open over the book and supplies the way to close it. A fixed list
 * pairs a find function with a close function for each layer, and the search stops at the first
 * finder that returns a container. That container is what the same entry's close expects, since it
 * casts it to reach the handler. Nothing is remembered between searches, so each one reflects the
 * display tree as it stands.
 */
#include "app/keyboard/OpenLayers.h"

#include "app/Lumivara.h"
#include "app/timeline/book/mcBookMe_34.h"
#include "app/timeline/donation/mcBankDetails_503.h"
#include "app/timeline/donation/mcPaypal_488.h"
#include "app/timeline/game/mcMatchGame_109.h"
#include "app/timeline/shell/mcPageDialog_517.h"
#include "app/ui/CreditsScreen.h"

namespace lumivara::keyboard {

namespace {

/// The handlers take the event that triggered them and read nothing from it.
engine::Event keyboardEvent() {
    return engine::Event(engine::PointerEvent::TAP);
}

// Null for a missing object, one not visible on the stage or one that is no container, so finders
// can pass a lookup's result straight in.
engine::Container* shownContainer(engine::DisplayObject* o) {
    return o != nullptr && o->visibleOnStage() ? o->asContainer() : nullptr;
}

engine::Container* inBook(Lumivara& root, const char* path) {
    engine::Clip* book = root.book();
    return book != nullptr ? shownContainer(book->findPath(path)) : nullptr;
}

engine::Container* credits(Lumivara&) {
    return shownContainer(Lumivara::creditWindow.get());
}

engine::Container* pageDialog(Lumivara& root) {
    return shownContainer(root.childByName("mcPageDialog"));
}

engine::Container* bookmarkList(Lumivara& root) {
    return inBook(root, "mcBookMe.mcWinBookList");
}

engine::Container* donationForm(Lumivara& root) {
    return inBook(root, "mcPopup");
}

engine::Container* bankDetails(Lumivara& root) {
    return inBook(root, "mcPopup2");
}

// Being visible is not enough here: the game counts as open only while labelStr is non-empty.
engine::Container* gameLevel(Lumivara& root) {
    auto* game = dynamic_cast<mcMatchGame_109*>(inBook(root, "mcGameContainer.mcMatchGame"));
    return game != nullptr && !game->labelStr.empty() ? game : nullptr;
}

template <typename T, void (T::*handler)(engine::Event&)>
void closeWith(engine::Container& layer) {
    if (auto* owner = dynamic_cast<T*>(&layer)) {
        // The handler takes a non-const reference, to which a temporary would not bind, hence the
        // named local.
        engine::Event e = keyboardEvent();
        (owner->*handler)(e);
    }
}

// closeWith does not fit here: the finder returns the inner list, while the handler belongs to its
// parent.
void closeBookmarkList(engine::Container& list) {
    // The list's close button is wired to its widget.
    if (auto* widget = dynamic_cast<mcBookMe_34*>(list.parent())) {
        engine::Event e = keyboardEvent();
        widget->closeHandler(e);
    }
}

const std::vector<OpenLayer>& layers() {
    // Static, so the spans and entry pointers handed out stay valid between calls. Order decides:
    // with the page dialog and a game level both open, the dialog is found first.
    static const std::vector<OpenLayer> kLayers = {
        {"credits",
         true,
         credits,
         closeWith<CreditsScreen, &CreditsScreen::closeHandler>,
         {"mcBg", "mcHead", "pic1", "pic2"}},
        {"page dialog",
         true,
         pageDialog,
         closeWith<mcPageDialog_517, &mcPageDialog_517::closeHandler>,
         {"mcPopBg"}},
        {"bookmark list", true, bookmarkList, closeBookmarkList, {}},
        {"donation form",
         true,
         donationForm,
         closeWith<mcPaypal_488, &mcPaypal_488::closeHandler>,
         {}},
        {"bank details",
         true,
         bankDetails,
         closeWith<mcBankDetails_503, &mcBankDetails_503::closeHandler>,
         {}},
        {"game level",
         false,
         gameLevel,
         closeWith<mcMatchGame_109, &mcMatchGame_109::gotoFirst>,
         {}},
    };
    return kLayers;
}

}  // namespace

std::span<const OpenLayer> openLayers() {
    return layers();
}

const OpenLayer* topmostOpenLayer(Lumivara& root, engine::Container** found) {
    for (const OpenLayer& layer : layers()) {
        if (engine::Container* open = layer.find(root)) {
            // Written only on a hit; with no layer open the caller's pointer keeps its old value.
            if (found != nullptr) {
                *found = open;
            }
            return &layer;
        }
    }
    return nullptr;
}

}  // namespace lumivara::keyboard
