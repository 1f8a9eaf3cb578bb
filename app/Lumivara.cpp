/*
 * Runs the app's two screens from the frame scripts: frame 1 sets up swipes and keys, frame 2 the
 * start screen, frame 11 the main screen; the play button and the main screen's controls are wired
 * after a short delay. The book's current frame is the page number, so no separate page counter is
 * kept. Button and swipe handlers check the page and pass the target to showBookPage, which hands
 * the book to turnBookPage. Sound is silenced through the static stopAllSound, which finds the
 * root through instance_ and also works when there is none.
 */
#include "app/Lumivara.h"

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/commons/utils/TouchTool.h"
#include "app/keyboard/Keyboard.h"
#include "app/timeline/book/BookPageTurn.h"
#include "app/ui/CreditsScreen.h"
#include "app/utils/RateApplication.h"
#include "engine/core/Log.h"
#include "engine/display/TextField.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/SoundSystem.h"

namespace lumivara {

namespace {
constexpr double kScreenSetUpDelayMs = 40;
constexpr int kLastStartScreenFrame = 3;  // the pause button lives beyond this frame
// In the root's units, and exclusive: a sideways move of 100 turns nothing, one of 101 can turn
// the page.
constexpr int kSwipeDistance = 100;
constexpr int kLetterCount = 17;
}  // namespace

Lumivara::Lumivara() {
    // 1. Frame scripts.
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(2, [this] { frame2(); });
    addFrameScript(11, [this] { frame11(); });

    // 2. Static access. The shared switches start as a freshly launched app has them.
    instance_ = this;
    ROOT = this;
    // These statics outlive a root, so without the resets a second root in the same process would
    // start with what the last one left in them, such as its bookmark flags.
    creditWindow.reset();
    lang = "ur";
    SndChannel = engine::SoundChannel();
    LOOPING = true;
    FRAME_STR = "_1";
    so_Bookmark.reset();
    arrBookMe.clear();

    auto& runtime = engine::Runtime::current();
    // 3. The native services layer, where the platform has one; a failure there is no reason
    //    not to start.
    try {
        if (runtime.native().supportsExtensions()) {
            engine::logLine("native services layer: nothing to initialise on this platform");
        }
    } catch (...) {
        engine::logLine("native services layer failed to initialise; going on without it");
    }

    // 4. The rating prompt's schedule, and this launch counted.
    rateApplication_ = std::make_unique<RateApplication>();

    // 5. The letters of the match game.
    for (int i = 1; i <= kLetterCount; ++i) {
        arrArabic.push_back(i);
    }

    // 6. Credits requests bubble up from anywhere below.
    on(Constants::GO_TO_CREDITS, this, &Lumivara::gotoCreditsHandler);

    // 7. Keep the screen awake.
    runtime.native().setKeepAwake(true);
}

Lumivara::~Lumivara() {
    // A newer root may have taken over instance_ already; the older one then leaves the statics
    // alone, since they belong to the newer.
    if (instance_ == this) {
        instance_ = nullptr;
        ROOT = nullptr;
        creditWindow.reset();
        SndChannel = engine::SoundChannel();
        so_Bookmark.reset();
    }
}

engine::ClassNeeds Lumivara::needs() {
    engine::ClassNeeds n;
    n.elements = {"mcAlifBaTaSnd", "btnPlay",  "btnBlank", "txtStatus",   "?btnClose",
                  "mcCon",         "btnBack",  "btnPrev",  "btnNext",     "btnPage",
                  "txtPage",       "btnPause", "mcLoop",   "mcPageDialog"};
    n.labels = {"play", "main"};
    n.minFrames = 11;
    return n;
}

// ----- the timeline -----

void Lumivara::frame1() {
    resetSwipeState();
    _touchTool = std::make_shared<TouchTool>(this);
    _touchTool->on(TouchToolEvent::TOUCH_DOWN, this, &Lumivara::touchDown);
    _touchTool->on(TouchToolEvent::TOUCH_UP, this, &Lumivara::touchUp);
    // Must come before InitTouchMode, which asks for the stage and subscribes to nothing when the
    // tool is not on one.
    addChild(_touchTool);
    _touchTool->InitTouchMode();
    if (engine::Stage* onStage = stage()) {
        keyboard_ = std::make_unique<keyboard::Keyboard>(*this);
        keyboard_->listen(*onStage);
    }
    auto& runtime = engine::Runtime::current();
    runtime.input().setInputMode(engine::InputMode::TouchPoint);
    runtime.native().setKeepAwake(true);
}

void Lumivara::frame2() {
    stop();
    stopAllSound();
    engine::Runtime::current().callLater(
        kScreenSetUpDelayMs, [this] { delayCall0(); }, weak_from_this());
    if (auto* status = element("txtStatus")) {
        status->setVisible(false);
    }
    if (auto* blank = element("btnBlank")) {
        blank->on(engine::PointerEvent::TAP, this, &Lumivara::showTraceHandler);
    }
}

void Lumivara::frame11() {
    stop();
    auto& runtime = engine::Runtime::current();
    runtime.input().setInputMode(engine::InputMode::TouchPoint);
    runtime.callLater(
        kScreenSetUpDelayMs, [this] { delayCall1(); }, weak_from_this());
}

// By the time this runs the timeline may have left frame 2, so the button is looked up now and
// passed over when it is not there.
void Lumivara::delayCall0() {
    if (auto* play = element("btnPlay")) {
        play->on(engine::PointerEvent::TAP, this, &Lumivara::playHandler);
    }
}

void Lumivara::delayCall1() {
    if (auto* pause = element("btnPause")) {
        pause->setVisible(false);
        pause->on(engine::PointerEvent::TAP, this, &Lumivara::stopAllHandler);
    }
    if (auto* back = element("btnBack")) {
        back->on(engine::PointerEvent::TAP, this, &Lumivara::backHandler);
    }
    if (auto* prev = element("btnPrev")) {
        prev->setVisible(false);
        prev->on(engine::PointerEvent::TAP, this, &Lumivara::prevHandler);
    }
    if (auto* next = element("btnNext")) {
        next->on(engine::PointerEvent::TAP, this, &Lumivara::nextHandler);
    }
    if (engine::Clip* con = book()) {
        engine::Runtime::current().tweenFrom(*con, 1.0, engine::TweenValues{0.0, {}, {}});
    }
    if (auto* page = element<engine::TextField>("txtPage")) {
        // Without a book the page is 0, which getPageNumber turns into an empty text, so the field
        // goes blank.
        engine::Clip* con = book();
        page->setText(getPageNumber(currentPage(), con ? con->totalFrames() : 0));
    }
    if (auto* pageButton = element("btnPage")) {
        pageButton->on(engine::PointerEvent::TAP, this, &Lumivara::openPagePopup);
    }
    if (auto* loop = element("mcLoop")) {
        loop->on(engine::PointerEvent::TAP, this, &Lumivara::loopHandler);
    }
}

// ----- screens -----

void Lumivara::playHandler(engine::Event&) {
    gotoAndStop("main");
}

void Lumivara::showTraceHandler(engine::Event&) {
    if (auto* status = element("txtStatus")) {
        status->setVisible(!status->visible());
    }
}

void Lumivara::gotoCreditsHandler(engine::Event& e) {
    e.stopPropagation();
    // At most one credits screen is open. Propagation has been stopped by now, so a refused
    // request goes no further up either.
    if (creditWindow) {
        engine::logLine("window is not nulls");
        return;
    }
    auto screen = CreditsScreen::create();
    if (!screen) {
        return;
    }
    creditWindow = screen;
    addChild(screen);
    screen->showHandler();
    // Its first frame runs now that it is transparent, so its picture shows the page under it.
    screen->runPendingEntry();
    stopAllSound();
}

// ----- sound -----

void Lumivara::stopAllSound() {
    SndChannel.stop();
    Lumivara* root = instance_;
    if (root != nullptr) {
        if (auto* alphabet = root->element<engine::Clip>("mcAlifBaTaSnd")) {
            alphabet->stop();
        }
    }
    if (auto& sound = AppServices::current().sound) {
        sound->stopAll();
    }
    if (root != nullptr && root->currentFrame() > kLastStartScreenFrame) {
        if (auto* pause = root->element("btnPause")) {
            pause->setVisible(false);
        }
    }
}

void Lumivara::stopAllHandler(engine::Event&) {
    if (auto* pause = element("btnPause")) {
        pause->setVisible(false);
    }
    if (engine::Clip* con = book()) {
        // The page is the book's current frame's content; its sound clips sit on the page clip
        // when the book has one, else directly in the book.
        for (const char* name : {"mcSound1", "mcSound2", "no1", "mcHeadSnd"}) {
            engine::DisplayObject* found = con->findPath(std::string("clip.") + name);
            if (found == nullptr) {
                found = con->childByName(name);
            }
            if (auto* clip = dynamic_cast<engine::Clip*>(found)) {
                // Sends the clip back to its first frame, whereas stopAllSound leaves the alphabet
                // clip on the frame it had reached.
                clip->gotoAndStop(1);
            }
        }
    }
    stopAllSound();
}

void Lumivara::loopHandler(engine::Event&) {
    if (auto* loop = element<engine::Clip>("mcLoop")) {
        loop->play();
    }
}

// ----- the navigation bar -----

engine::Clip* Lumivara::book() const {
    return element<engine::Clip>("mcCon");
}

int Lumivara::currentPage() const {
    engine::Clip* con = book();
    // Frames count from 1, so 0 cannot be mistaken for a page and fails the callers' tests for a
    // page above 1.
    return con ? con->currentFrame() : 0;
}

std::string Lumivara::getPageNumber(int page, int /*pageCount*/) {
    // Page 7 gives "07" and page 12 gives "12"; page 0 becomes "00" here and is then emptied.
    std::string text = page < 10 ? "0" + std::to_string(page) : std::to_string(page);
    return text == "00" ? std::string() : text;
}

void Lumivara::manageNP() {
    engine::Clip* con = book();
    if (con == nullptr) {
        return;
    }
    const int page = con->currentFrame();
    const int count = con->totalFrames();
    auto* prev = element("btnPrev");
    auto* next = element("btnNext");
    const bool first = page == 1;
    const bool last = page == count;
    if (prev != nullptr) {
        prev->setVisible(!first);
    }
    if (next != nullptr) {
        // On page 1 the button shows even when the book has a single page; nextHandler then finds
        // no later page and does nothing. On page 64 of 64 it is hidden.
        next->setVisible(first || !last);
    }
    if (auto* text = element<engine::TextField>("txtPage")) {
        text->setText(getPageNumber(page, count));
    }
    if (auto* bookmarks = dynamic_cast<engine::Container*>(con->childByName("mcBookMe"))) {
        if (auto* list = bookmarks->childByName("mcWinBookList")) {
            list->setVisible(false);
        }
    }
}

// Does no range check of its own: each caller makes sure that page lies between 1 and the book's
// last frame.
void Lumivara::showBookPage(int page) {
    if (engine::Clip* con = book()) {
        turnBookPage(*con, page);
    }
}

void Lumivara::backHandler(engine::Event&) {
    // Done before the move, while the current screen's elements can still be found.
    stopAllSound();
    // Leaving from inside the book takes two steps: page 5 goes to page 1, and only the next call
    // goes to the start screen. With no book the page is 0, which leads straight there.
    if (currentPage() > 1) {
        showBookPage(1);
    } else {
        gotoAndStop("play");
    }
}

void Lumivara::prevHandler(engine::Event&) {
    if (currentPage() > 1) {
        showBookPage(currentPage() - 1);
    }
}

void Lumivara::nextHandler(engine::Event&) {
    engine::Clip* con = book();
    if (con != nullptr && currentPage() < con->totalFrames()) {
        showBookPage(currentPage() + 1);
    }
}

void Lumivara::openPagePopup(engine::Event&) {
    if (auto* dialog = element("mcPageDialog")) {
        dialog->setVisible(!dialog->visible());
    }
}

// ----- swipes -----

void Lumivara::resetSwipeState() {
    _objTouchOrigin.reset();
    _strTouchDirection.clear();
    _iMouseStartX = _iMouseStartY = _iMouseCurrX = _iMouseCurrY = 0;
    i_diffX = i_diffY = 0;
}

void Lumivara::touchDown(TouchToolEvent& e) {
    // A filled origin marks a press in progress, and touchUp ignores a release without one. A
    // second press before the release replaces the first.
    _objTouchOrigin = e.params;
    _iMouseStartX = static_cast<int>(e.params.x);
    _iMouseStartY = static_cast<int>(e.params.y);
    _strTouchDirection.clear();
}

void Lumivara::touchUp(TouchToolEvent& e) {
    if (!_objTouchOrigin) {
        return;
    }
    _iMouseCurrX = static_cast<int>(e.params.x);
    _iMouseCurrY = static_cast<int>(e.params.y);
    i_diffX = std::abs(_iMouseStartX - _iMouseCurrX);
    i_diffY = std::abs(_iMouseStartY - _iMouseCurrY);
    // The larger distance decides, and a tie counts as vertical, which turns nothing. From (400,
    // 600) to (520, 640) the distances are 120 and 40: a swipe to the right, and 120 is over the
    // limit, so gotoLeft is called.
    if (i_diffY >= i_diffX) {
        _strTouchDirection = _iMouseStartY > _iMouseCurrY ? "up" : "down";
    } else if (_iMouseStartX < _iMouseCurrX) {
        _strTouchDirection = "right";
        if (i_diffX > kSwipeDistance) {
            // The names are the reverse of the pointer's direction: a swipe to the right calls
            // gotoLeft, which goes to the next page, as in a book read from right to left.
            gotoLeft();
        }
    } else {
        _strTouchDirection = "left";
        if (i_diffX > kSwipeDistance) {
            gotoRight();
        }
    }
    _objTouchOrigin.reset();
    _iMouseStartX = _iMouseStartY = 0;
    // The direction can be read only while the turn above runs; afterwards it is empty again.
    _strTouchDirection.clear();
}

void Lumivara::gotoLeft() {
    engine::Clip* con = book();
    // The tool hears the whole stage and the keyboard calls this directly, so the screen and the
    // last page are checked here.
    if (currentFrameLabel() == "main" && con != nullptr &&
        con->currentFrame() < con->totalFrames()) {
        showBookPage(con->currentFrame() + 1);
    }
}

void Lumivara::gotoRight() {
    engine::Clip* con = book();
    if (currentFrameLabel() == "main" && con != nullptr && con->currentFrame() > 1) {
        showBookPage(con->currentFrame() - 1);
    }
}

}  // namespace lumivara
