/*
 * Runs the book page by page: a script on each frame stops playback and then sets up what that
 * page needs. Pages with long content get a kinetic scroller a short delay after entry, and one
 * scroller object is reused from page to page. Press, move and release feed that scroller, while
 * the press also records where the content stood, so that the distance moved since can be read
 * later. Chapter buttons use a separate pair of handlers, which compares press with release to
 * tell a tap from a drag before turning the page.
 */
#include "app/timeline/book/mcCon_24.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Constants.h"
#include "app/Lumivara.h"
#include "app/timeline/book/BookPageTurn.h"
#include "app/timeline/book/PageScrolling.h"
#include "app/timeline/lesson/ItemTap.h"
#include "engine/display/Button.h"
#include "engine/runtime/Runtime.h"

namespace lumivara {

namespace {

// Drops the fraction toward zero, so -120.7 becomes -120 and 120.7 becomes 120.
int cutFraction(double v) {
    return static_cast<int>(v);
}
}  // namespace

mcCon_24::mcCon_24() {
    for (int page = 1; page <= kPageCount; ++page) {
        // The page number is captured by value, as the loop variable is gone by the time a script
        // runs.
        addFrameScript(page, [this, page] { enterPage(page); });
    }
}

engine::ClassNeeds mcCon_24::needs() {
    engine::ClassNeeds n;
    n.elements = {"clip",     "clip.mcChaptersBtn", "?mcMask",  "btnPaypal", "btnBankTransfer",
                  "?mcPopup", "mcPopup2",           "?mcBookMe"};
    n.labels = {Lumivara::GAME_LABEL};
    n.minFrames = kPageCount;
    return n;
}

// The index page is tested on its own because the list of scrolling pages leaves it out.
bool mcCon_24::isScrollingPage(int page) {
    return page == kIndexPage || std::find(std::begin(kScrollingPages), std::end(kScrollingPages),
                                           page) != std::end(kScrollingPages);
}

// ----- entry actions -----

void mcCon_24::enterPage(int page) {
    // The order of the tests matters: the index page also counts as a scrolling page, so testing
    // for that first would skip the wiring of its chapter buttons.
    if (page == kIndexPage) {
        enterIndexPage();
    } else if (page == kDonationPage) {
        enterDonationPage();
    } else if (page == kQuietStopPage) {
        // This page's own sound carries on from the page before it, so only what plays is
        // silenced: the pause button and the alphabet clip stay as they are.
        stop();
        lesson::stopEverySound();
    } else if (isScrollingPage(page)) {
        enterScrollingPage();
    } else {
        stop();
        Lumivara::stopAllSound();
    }
}

// Clears the press state left by other pages before the sheet is wired. A press still marked as
// open would make onTouchDown ignore the next one.
void mcCon_24::enterIndexPage() {
    _mouseOver = false;
    stY = 0;
    engine::Runtime::current().input().setInputMode(engine::InputMode::TouchPoint);
    stop();
    Lumivara::stopAllSound();
    if (auto* mask = childByName("mcMask")) {
        mask->setVisible(false);
    }
    _x = 0;
    _y = 0;
    wireChapterButtons();
    scheduleClipScroll();
}

void mcCon_24::enterScrollingPage() {
    stop();
    Lumivara::stopAllSound();
    scheduleClipScroll();
}

void mcCon_24::enterDonationPage() {
    engine::Runtime::current().input().setInputMode(engine::InputMode::TouchPoint);
    stop();
    Lumivara::stopAllSound();
    auto* paypal = childByName("btnPaypal");
    auto* bank = childByName("btnBankTransfer");
    if (paypal != nullptr) {
        paypal->on(engine::PointerEvent::TAP, this, &mcCon_24::payPalHandler);
    }
    if (bank != nullptr) {
        bank->on(engine::PointerEvent::TAP, this, &mcCon_24::bankHandler);
    }
    // Store builds take no donations inside the app.
    if (Constants::isGooglePlayStore) {
        if (paypal != nullptr) {
            paypal->setVisible(false);
        }
        if (bank != nullptr) {
            bank->setVisible(false);
        }
    }
}

// The pending call is tied to a weak reference, so waiting for it does not keep the book alive.
void mcCon_24::scheduleClipScroll() {
    engine::Runtime::current().callLater(
        kScrollSetUpDelayMs, [this] { setClipScroll(); }, weak_from_this());
}

// ----- scrolling -----

void mcCon_24::setClipScroll() {
    // Looked up now, not when scheduled: the page may have changed in the meantime.
    if (auto* content = childByName("clip")) {
        setScroller(*content);
    }
}

// Release is listened for on the stage, not on the content, so a finger that leaves the content
// before lifting still ends the drag. The scroller is made on the first call and afterwards only
// pointed at the new content.
void mcCon_24::setScroller(engine::DisplayObject& content) {
    content.on(engine::PointerEvent::DOWN, this, &mcCon_24::onTouchDown);
    content.on(engine::PointerEvent::MOVE, this, &mcCon_24::onTouchMove);
    engine::Runtime::current().stage().on(engine::PointerEvent::UP, this, &mcCon_24::onTouchUp);
    if (!_scroller) {
        _scroller = std::make_unique<engine::KineticScroller>();
    }
    configurePageScroller(*_scroller, content, Constants::STAGE_WIDTH, Constants::STAGE_HEIGHT);
}

engine::DisplayObject* mcCon_24::scrollContent() const {
    return _scroller ? _scroller->content() : nullptr;
}

void mcCon_24::onTouchDown(engine::PointerEvent& e) {
    // While one press is open, a further one is ignored, so it cannot restart the drag or
    // overwrite the recorded start offset.
    if (_mouseOver || !_scroller) {
        return;
    }
    _scroller->beginDrag(e.stagePoint());
    _mouseOver = true;
    if (auto* content = scrollContent()) {
        // Stored without its sign: content lying at -120.7 gives 120.
        stY = std::abs(cutFraction(content->y()));
    }
}

void mcCon_24::onTouchMove(engine::PointerEvent& e) {
    if (_mouseOver && _scroller) {
        _scroller->dragTo(e.stagePoint());
    }
}

void mcCon_24::onTouchUp(engine::PointerEvent&) {
    if (_scroller) {
        _scroller->release();
    }
    _mouseOver = false;
}

// Compares sizes of offsets and cuts the fraction last. With 120 recorded at the press and the
// content now at -200.5, the result is 80. Without content the offset counts as 0.
int mcCon_24::getDiff() const {
    const engine::DisplayObject* content = scrollContent();
    const double offset = content != nullptr ? content->y() : 0;
    return cutFraction(std::abs(std::abs(static_cast<double>(stY)) - std::abs(offset)));
}

// ----- chapter buttons -----

int mcCon_24::sheetOffset() const {
    const engine::DisplayObject* sheet = childByName("clip");
    return sheet != nullptr ? cutFraction(sheet->y()) : 0;
}

void mcCon_24::wireChapterButtons() {
    auto* buttons = dynamic_cast<engine::Container*>(findPath("clip.mcChaptersBtn"));
    if (buttons == nullptr) {
        return;
    }
    // Only direct children that are buttons are wired; other art in the container is passed over.
    for (const auto& child : buttons->children()) {
        if (dynamic_cast<engine::Button*>(child.get()) == nullptr) {
            continue;
        }
        child->on(engine::PointerEvent::DOWN, this, &mcCon_24::downHandler);
        child->on(engine::PointerEvent::UP, this, &mcCon_24::gotoChapter);
    }
}

// Records the finger's horizontal place but the sheet's vertical one, not the finger's.
// gotoChapter has to measure against the same two values.
void mcCon_24::downHandler(engine::PointerEvent& e) {
    _x = cutFraction(e.stageX());
    _y = sheetOffset();
}

// Opens the chapter only if neither distance exceeds the slack. A sheet at -100 on press and -150
// on release has moved 50 and still opens; at -160 it has moved 60 and nothing happens.
void mcCon_24::gotoChapter(engine::PointerEvent& e) {
    const int dx = std::abs(_x - cutFraction(e.stageX()));
    const int dy = std::abs(_y - sheetOffset());
    if (dx > kChapterTapSlack || dy > kChapterTapSlack) {
        return;  // the finger dragged the sheet or slid off sideways
    }
    auto* button = dynamic_cast<engine::DisplayObject*>(e.currentTarget());
    if (button == nullptr) {
        return;
    }
    // The button's name alone decides the target: it is turned into a key, and the key into the
    // frame label to turn to.
    turnBookPage(*this, lesson::segmentLabel(lesson::keyOfButton(button->name())));
}

// ----- donation page -----

void mcCon_24::payPalHandler(engine::Event&) {
    if (auto* popup = childByName("mcPopup")) {
        popup->setVisible(true);
    }
}

void mcCon_24::bankHandler(engine::Event&) {
    if (auto* popup = childByName("mcPopup2")) {
        popup->setVisible(true);
    }
}

// Values are given as text, and a field not known here is passed to the base class.
bool mcCon_24::automationField(const std::string& field, std::string& value) const {
    if (field == "getDiff") {
        value = std::to_string(getDiff());
    } else if (field == "stY") {
        value = std::to_string(stY);
    } else if (field == "_x") {
        value = std::to_string(_x);
    } else if (field == "_y") {
        value = std::to_string(_y);
    } else if (field == "_mouseOver") {
        value = _mouseOver ? "true" : "false";
    } else {
        return Clip::automationField(field, value);
    }
    return true;
}

}  // namespace lumivara
