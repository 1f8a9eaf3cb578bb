/*
 * Reads a page number from the text field and turns the book to it. Set-up runs a short delay
 * after frame 1: it finds the book beside the dialog, stores its page count and attaches the
 * handlers. The Go button and the Enter key both end in goHandler, which hides the dialog only
 * when the number is valid and the book still exists.
 */
#include "app/timeline/shell/mcPageDialog_517.h"

#include "app/Lumivara.h"
#include "app/timeline/book/BookPageTurn.h"
#include "engine/core/Log.h"
#include "engine/display/TextField.h"
#include "engine/runtime/Runtime.h"

namespace lumivara {

namespace {
// More digits than this can never name a page; reading stops before an int could overflow.
constexpr std::size_t kMaxSignificantDigits = 9;
}  // namespace

mcPageDialog_517::mcPageDialog_517() {
    addFrameScript(1, [this] {
        // The callback captures a bare this, so a weak pointer to the dialog goes with it. That
        // pointer would be empty in the constructor, which is one reason to schedule from the
        // frame script.
        engine::Runtime::current().callLater(
            kSetUpDelayMs, [this] { delayCall1(); }, weak_from_this());
    });
}

engine::ClassNeeds mcPageDialog_517::needs() {
    engine::ClassNeeds n;
    n.elements = {"txtPage", "txtMax", "btnGo", "mcPopBg"};
    return n;
}

std::optional<int> mcPageDialog_517::typedPage(const std::string& text, int pageCount) {
    std::size_t first = 0;
    // Empty text passes this loop, stays 0 below and is refused by the range check.
    for (char c : text) {
        if (c < '0' || c > '9') {
            engine::logLine("page dialog: \"" + text + "\" is not a page number");
            return std::nullopt;
        }
    }
    // Leading zeros don't count towards the digit limit: "007" leaves one significant digit and
    // gives 7.
    while (first < text.size() && text[first] == '0') {
        ++first;
    }
    if (text.size() - first > kMaxSignificantDigits) {
        return std::nullopt;
    }
    // Nine digits reach at most 999999999, which fits a 32-bit int.
    int n = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        n = n * 10 + (text[i] - '0');
    }
    if (n < 1 || n > pageCount) {
        return std::nullopt;
    }
    return n;
}

void mcPageDialog_517::delayCall1() {
    auto* field = childAs<engine::TextField>("txtPage");
    if (field != nullptr) {
        field->setRestrict("0-9");
    }
    auto* con = parent() != nullptr ? parent()->childAs<engine::Clip>("mcCon") : nullptr;
    // The book is held weakly, so the dialog doesn't keep it alive. Without a book the count is 0
    // and typedPage refuses every number.
    mcCon = con != nullptr ? con->weak_from_this() : std::weak_ptr<engine::EventDispatcher>{};
    totalFrame = con != nullptr ? con->totalFrames() : 0;
    if (auto* max = childAs<engine::TextField>("txtMax")) {
        max->setText(std::to_string(totalFrame));
    }
    if (auto* go = childByName("btnGo")) {
        go->on(engine::PointerEvent::TAP, this, &mcPageDialog_517::goTapHandler);
    }
    if (auto* background = childByName("mcPopBg")) {
        background->on(engine::PointerEvent::TAP, this, &mcPageDialog_517::closeHandler);
    }
    if (field != nullptr) {
        field->on(engine::KeyEvent::KEY_DOWN, this, &mcPageDialog_517::keyHandler);
    }
}

void mcPageDialog_517::keyHandler(engine::KeyEvent& e) {
    if (e.charCode() == kEnter) {
        goHandler();
    }
}

void mcPageDialog_517::goTapHandler(engine::Event&) {
    goHandler();
}

void mcPageDialog_517::goHandler() {
    auto* field = childAs<engine::TextField>("txtPage");
    const std::optional<int> page = typedPage(field != nullptr ? field->text() : "", totalFrame);
    // The lock keeps the book alive for the whole page turn.
    auto book = std::dynamic_pointer_cast<engine::Clip>(mcCon.lock());
    if (!page || !book) {
        return;  // the dialog stays open with the text as it is
    }
    setVisible(false);
    turnBookPage(*book, *page);
}

void mcPageDialog_517::closeHandler(engine::Event&) {
    setVisible(false);
}

}  // namespace lumivara
