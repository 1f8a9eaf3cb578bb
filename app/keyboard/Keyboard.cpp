#include "app/keyboard/Keyboard.h"

#include <algorithm>

#include "app/Lumivara.h"
#include "app/keyboard/KeyboardShortcuts.h"
#include "app/keyboard/OpenLayers.h"
#include "app/timeline/book/mcCon_24.h"
#include "engine/display/TextField.h"
#include "engine/input/FocusOrder.h"
#include "engine/runtime/Runtime.h"

namespace lumivara::keyboard {

namespace {

constexpr std::uint32_t kEnterCode = 13;
constexpr std::uint32_t kBackspaceCode = 8;

/// The start screen's status toggle is a diagnostic, not a control for the learner.
const std::vector<std::string> kNotStopsOnScreens = {"btnBlank"};
// The start screen's first Tab rings its start button; Enter on the first stop must not end the
// app.
const std::vector<std::string> kLeadingStopsOnScreens = {"btnPlay"};

// A ringed item on a long page is brought this far inside the stage's top and bottom edges,
// clear of the bars over the page.
constexpr double kScrollMargin = 220;

engine::Event keyboardEvent() {
    return engine::Event(engine::PointerEvent::TAP);
}

/// The long page's sheet the book scrolls now, or null.
engine::KineticScroller* pageScroller(Lumivara& root) {
    auto* book = dynamic_cast<mcCon_24*>(root.book());
    engine::KineticScroller* scroller = book != nullptr ? book->scroller() : nullptr;
    engine::DisplayObject* sheet = scroller != nullptr ? scroller->content() : nullptr;
    return sheet != nullptr && sheet->onStage() ? scroller : nullptr;
}

/// Scrolls the sheet, as a drag would, until `item` stands in the middle of the stage, when
/// it is not well inside it already.
void scrollIntoView(engine::KineticScroller& scroller, engine::DisplayObject& item) {
    engine::DisplayObject* sheet = scroller.content();
    const engine::Stage* stage = item.stage();
    if (sheet == nullptr || stage == nullptr || sheet->parent() == nullptr ||
        sheet->asContainer() == nullptr || !sheet->asContainer()->contains(&item)) {
        return;
    }
    const engine::Rect area = item.stageHitBounds();
    const double height = stage->stageHeight();
    if (area.y >= kScrollMargin && area.bottom() <= height - kScrollMargin) {
        return;
    }
    const double scale = sheet->parent()->stageTransform().sy;
    const double min = scroller.minPosition();
    if (min >= 0 || scale <= 0) {
        return;
    }
    const double wanted = scroller.position() + (height / 2 - (area.y + area.height / 2)) / scale;
    scroller.setScrollPercent(std::clamp(wanted / min * 100, 0.0, 100.0), false);
}

}  // namespace

void Keyboard::listen(engine::Stage& stage) {
    static const char kKeyPress = 0;
    stage.addEventListener(engine::KeyPressEvent::KEY_PRESS,
                           engine::Listener::keyed(
                               this, &kKeyPress,
                               [this](engine::Event& e) {
                                   if (auto* press = dynamic_cast<engine::KeyPressEvent*>(&e)) {
                                       keyPressed(*press);
                                   }
                               },
                               root_.weak_from_this()));
}

bool Keyboard::onMainScreen() const {
    return root_.currentFrameLabel() == "main" && root_.book() != nullptr;
}

void Keyboard::keyPressed(engine::KeyPressEvent& e) {
    if (dialogKey(e)) {
        return;
    }
    const std::optional<KeyAction> action = actionFor(e.press());
    if (!action) {
        return;
    }
    engine::Event event = keyboardEvent();
    switch (*action) {
        case KeyAction::NextPage:
        case KeyAction::PreviousPage: {
            // The page stays put under an open dialog or panel: the keys belong to it.
            const OpenLayer* open = topmostOpenLayer(root_);
            if (open != nullptr && open->coversPage) {
                return;
            }
            *action == KeyAction::NextPage ? root_.gotoLeft() : root_.gotoRight();
            break;
        }
        case KeyAction::CloseTopmost:
            closeTopmost();
            break;
        case KeyAction::Pause:
            if (onMainScreen()) {
                root_.stopAllHandler(event);
            }
            break;
        case KeyAction::PageDialog: {
            // G opens the dialog and closes it again, but opens nothing under another layer.
            engine::Container* layer = nullptr;
            const OpenLayer* open = topmostOpenLayer(root_, &layer);
            const bool covered =
                open != nullptr && open->coversPage && layer != root_.childByName("mcPageDialog");
            if (onMainScreen() && !covered) {
                root_.openPagePopup(event);
            }
            break;
        }
        case KeyAction::ToggleLoop:
            if (onMainScreen()) {
                root_.loopHandler(event);
            }
            break;
        case KeyAction::FocusNext:
        case KeyAction::FocusPrevious:
            moveFocus(*action == KeyAction::FocusPrevious);
            break;
        case KeyAction::PressFocused:
            pressFocused();
            break;
    }
    e.preventDefault();
}

bool Keyboard::dialogKey(engine::KeyPressEvent& e) {
    engine::Container* dialog = nullptr;
    const OpenLayer* open = topmostOpenLayer(root_, &dialog);
    if (open == nullptr || dialog != root_.childByName("mcPageDialog")) {
        return false;
    }
    auto* field = dynamic_cast<engine::TextField*>(dialog->childByName("txtPage"));
    if (field == nullptr) {
        return false;
    }
    engine::InputRouter& input = engine::Runtime::current().input();
    // The digits typed after this press go to the dialog's field, opened by a tap or not.
    input.setFocus(field);
    const std::string& key = e.key();
    if (key != "Enter" && key != "Backspace") {
        return false;
    }
    e.preventDefault();
    input.keyDown(key == "Enter" ? kEnterCode : kBackspaceCode, field);
    return true;
}

void Keyboard::closeTopmost() {
    engine::Container* layer = nullptr;
    if (const OpenLayer* open = topmostOpenLayer(root_, &layer)) {
        open->close(*layer);
        return;
    }
    if (onMainScreen()) {
        engine::Event event = keyboardEvent();
        root_.backHandler(event);
    }
}

std::vector<engine::DisplayObject*> Keyboard::focusStops() const {
    engine::Container* layer = nullptr;
    const OpenLayer* open = topmostOpenLayer(root_, &layer);
    engine::FocusOrderRules rules;
    rules.direction = engine::ReadingDirection::RightToLeft;
    engine::Container* scope = &root_;
    if (open != nullptr && open->coversPage) {
        scope = layer;
        rules.skipped = open->notStops;
    } else if (onMainScreen()) {
        // The page's items; the bar's buttons have their keys.
        scope = root_.book();
        if (engine::KineticScroller* scroller = pageScroller(root_)) {
            rules.scrolling = scroller->content();
        }
    } else {
        rules.skipped = kNotStopsOnScreens;
        rules.leading = kLeadingStopsOnScreens;
    }
    return engine::focusStops(*scope, engine::Runtime::current().input(), rules);
}

void Keyboard::moveFocus(bool backwards) {
    engine::Stage* stage = root_.stage();
    if (stage == nullptr) {
        return;
    }
    engine::DisplayObject* next =
        engine::nextFocusStop(focusStops(), stage->focusRing(), backwards);
    engine::KineticScroller* scroller = pageScroller(root_);
    const OpenLayer* open = topmostOpenLayer(root_);
    if (next != nullptr && scroller != nullptr && (open == nullptr || !open->coversPage)) {
        scrollIntoView(*scroller, *next);
    }
    stage->setFocusRing(next);
}

void Keyboard::pressFocused() {
    engine::Stage* stage = root_.stage();
    engine::DisplayObject* ringed = stage != nullptr ? stage->focusRing() : nullptr;
    if (ringed == nullptr) {
        return;
    }
    const std::vector<engine::DisplayObject*> stops = focusStops();
    if (std::find(stops.begin(), stops.end(), ringed) != stops.end()) {
        engine::Runtime::current().input().pressAndRelease(*ringed);
    }
}

}  // namespace lumivara::keyboard
