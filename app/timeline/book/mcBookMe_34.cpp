/*
 * Keeps the marker, the bookmark flags and the bookmark list in step with the page the book shows.
 * Frame 1 prepares list dragging and schedules callMeDelay, which attaches the click handlers,
 * loads the flags and starts a per-frame watcher. The flags live in Lumivara::arrBookMe, shared
 * beyond this widget, and the watcher records the current page in frameNumber. A change sets the
 * flag, turns the marker and saves, then rebuilds the rows. Because the marker takes time to turn,
 * matchWhenAtRest_ asks for another comparison once it has stopped.
 */
#include "app/timeline/book/mcBookMe_34.h"

#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "app/timeline/book/BarBgBookRow.h"
#include "app/timeline/book/BookPageTurn.h"
#include "app/timeline/book/BookmarkRecord.h"
#include "app/timeline/book/PageScrolling.h"
#include "app/timeline/book/mcBookMark_36.h"
#include "engine/core/Log.h"
#include "engine/display/TextField.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"

namespace lumivara {

namespace {
constexpr const char* kRowClass = "BarBgBookRow";
constexpr int kIndexPage = 1;

/// The row caption: "Index" for the index page, else the page's number in the printed book,
/// which does not count the index.
std::string captionFor(int page) {
    // Frame 2 of the book is captioned "1", and frame 15 is captioned "14".
    return page == kIndexPage ? std::string("Index") : std::to_string(page - 1);
}
}  // namespace

mcBookMe_34::mcBookMe_34() {
    addFrameScript(1, [this] {
        _mouseOver = false;
        if (engine::Container* rows = rowContainer()) {
            setScroller(*rows);
        }
        // The lambda holds a bare this, so a weak reference to the widget is passed along with it.
        engine::Runtime::current().callLater(
            kSetUpDelayMs, [this] { callMeDelay(); }, weak_from_this());
        // Frames count from 1, so 0 means no page seen yet, and the watcher takes the first page
        // it finds as a change.
        frameNumber = 0;
    });
}

engine::ClassNeeds mcBookMe_34::needs() {
    engine::ClassNeeds n;
    n.elements = {"mcBookMark",
                  "btnBookmarks",
                  "mcWinBookList",
                  "mcWinBookList.btnAddBookMark",
                  "mcWinBookList.btnRemoveBookmark",
                  "mcWinBookList.btnCloseBookMarkWin",
                  "mcWinBookList.mcCon"};
    return n;
}

// ----- elements -----

engine::Clip* mcBookMe_34::book() const {
    return dynamic_cast<engine::Clip*>(parent());
}

engine::Clip* mcBookMe_34::marker() const {
    return childAs<engine::Clip>("mcBookMark");
}

engine::Container* mcBookMe_34::window() const {
    return childAs<engine::Container>("mcWinBookList");
}

engine::Container* mcBookMe_34::rowContainer() const {
    engine::Container* w = window();
    return w != nullptr ? w->childAs<engine::Container>("mcCon") : nullptr;
}

// Reads the marker's visible state, not the flag. A missing marker or a frame between the two
// labels also counts as Turning, which makes the callers leave the marker alone.
mcBookMe_34::MarkerState mcBookMe_34::markerState() const {
    const engine::Clip* m = marker();
    // A marker that has been told to play has begun to turn, even before it leaves its frame.
    if (m == nullptr || m->isPlaying()) {
        return MarkerState::Turning;
    }
    const std::string label = m->currentFrameLabel();
    if (label == mcBookMark_36::kGray) {
        return MarkerState::Gray;
    }
    if (label == mcBookMark_36::kRed) {
        return MarkerState::Red;
    }
    return MarkerState::Turning;
}

bool mcBookMe_34::flagOf(int page) const {
    const auto& flags = Lumivara::arrBookMe;
    // The sign is tested before the cast, which would turn a negative page into a huge index. A
    // page outside the list reads as not bookmarked.
    return page >= 0 && static_cast<std::size_t>(page) < flags.size() &&
           flags[static_cast<std::size_t>(page)];
}

void mcBookMe_34::setFlag(int page, bool on) {
    auto& flags = Lumivara::arrBookMe;
    // Entry 0 stands for no page and is never set here; a page beyond the list is ignored.
    if (page > 0 && static_cast<std::size_t>(page) < flags.size()) {
        flags[static_cast<std::size_t>(page)] = on;
    }
}

void mcBookMe_34::playMarker() {
    if (engine::Clip* m = marker()) {
        m->play();
    }
}

// ----- set-up and load -----

void mcBookMe_34::callMeDelay() {
    if (engine::Clip* m = marker()) {
        m->on(engine::PointerEvent::CLICK, this, &mcBookMe_34::clickHandler);
    }
    engine::Container* w = window();
    if (w != nullptr) {
        w->setVisible(false);
    }
    if (auto* b = childByName("btnBookmarks")) {
        b->on(engine::PointerEvent::CLICK, this, &mcBookMe_34::showBookListHandler);
    }
    if (w != nullptr) {
        if (auto* b = w->childByName("btnRemoveBookmark")) {
            b->on(engine::PointerEvent::CLICK, this, &mcBookMe_34::removeBookmarkHandler);
        }
        if (auto* b = w->childByName("btnAddBookMark")) {
            b->on(engine::PointerEvent::CLICK, this, &mcBookMe_34::addBookmarkHandler);
        }
        if (auto* b = w->childByName("btnCloseBookMarkWin")) {
            b->on(engine::PointerEvent::CLICK, this, &mcBookMe_34::closeHandler);
        }
    }
    setUpArray();
}

void mcBookMe_34::setUpArray() {
    engine::Clip* con = book();
    // One entry more than there are pages lets a page number serve directly as the index: 40
    // frames need 41 entries, 0 to 40.
    const std::size_t length =
        static_cast<std::size_t>(con != nullptr ? con->totalFrames() : 0) + 1;
    // One store for the whole run, as the flags are: a widget shown anew reads the values the
    // store holds in memory, so a save that has not reached the disk yet is not lost.
    if (!Lumivara::so_Bookmark) {
        Lumivara::so_Bookmark = bookmarks::openStore();
    }
    if (Lumivara::so_Bookmark) {
        bookmarks::LoadedFlags loaded =
            bookmarks::reconcile(Lumivara::so_Bookmark->get(bookmarks::kKey), length);
        // Must come before the save, which writes arrBookMe.
        Lumivara::arrBookMe = std::move(loaded.flags);
        if (loaded.mustSave) {
            saveToDisk();
        }
    } else if (Lumivara::arrBookMe.size() != length) {
        // Without a store the flags still work for this run.
        Lumivara::arrBookMe.assign(length, false);
    }
    // The watcher is added once per widget, however often this set-up runs.
    if (!watching_) {
        watching_ = true;
        engine::Runtime::current().addEnterFrame([this] { enterFrameHnadler(); }, weak_from_this());
    }
}

void mcBookMe_34::saveToDisk() {
    if (!Lumivara::so_Bookmark) {
        return;
    }
    // The whole list every time, so a flush that failed before is made good by this one; a
    // failure leaves the flags in memory as they are.
    engine::LocalStore& store = *Lumivara::so_Bookmark;
    store.setBoolList(bookmarks::kKey, Lumivara::arrBookMe);
    store.flush();
    // A store that could not be read until this flush has merged the flags set meanwhile into
    // the ones it holds: show the bookmarks it brought.
    std::vector<bool> now =
        bookmarks::reconcile(store.get(bookmarks::kKey), Lumivara::arrBookMe.size()).flags;
    if (now != Lumivara::arrBookMe) {
        Lumivara::arrBookMe = std::move(now);
        // A turning marker cannot be compared with the flag yet, so the watcher does it later.
        // This is the usual branch after a click on the marker, since grayRedCommonTask starts the
        // turn before saving.
        if (markerState() == MarkerState::Turning) {
            matchWhenAtRest_ = true;
        } else {
            matchMarkerToPage();
        }
    }
}

// ----- the page watcher -----

void mcBookMe_34::enterFrameHnadler() {
    engine::Clip* con = book();
    if (con == nullptr) {
        return;
    }
    const int page = con->currentFrame();
    // On an unchanged page the only work left is a comparison put off earlier, done in the first
    // frame that finds the marker at rest.
    if (page == frameNumber) {
        if (matchWhenAtRest_ && markerState() != MarkerState::Turning) {
            matchWhenAtRest_ = false;
            matchMarkerToPage();
        }
        return;
    }
    // Stored first, because matchMarkerToPage looks up the flag of frameNumber.
    frameNumber = page;
    // If the marker is still turning, the call below does nothing, so the comparison is kept for a
    // later frame. Assigning, not adding, also drops a request left from the previous page.
    matchWhenAtRest_ = markerState() == MarkerState::Turning;
    matchMarkerToPage();
}

void mcBookMe_34::matchMarkerToPage() {
    const bool marked = flagOf(frameNumber);
    const MarkerState state = markerState();
    // Plays only from the wrong rest frame. Playing a marker that already matches would carry it
    // to the opposite colour.
    if ((!marked && state == MarkerState::Red) || (marked && state == MarkerState::Gray)) {
        playMarker();
    }
}

// ----- clicks -----

void mcBookMe_34::clickHandler(engine::Event&) {
    // Before the watcher has seen a page there is no flag to change, but the list is still
    // refreshed.
    if (frameNumber != 0) {
        switch (markerState()) {
            // The marker's rest frame decides the new value. Clicks during a turn are dropped, so
            // flag and marker cannot be driven apart by quick repeated clicks.
            case MarkerState::Gray:
                setFlag(frameNumber, true);
                grayRedCommonTask();
                break;
            case MarkerState::Red:
                setFlag(frameNumber, false);
                grayRedCommonTask();
                break;
            case MarkerState::Turning:
                break;
        }
    }
    manageTop2Buttons();
}

void mcBookMe_34::grayRedCommonTask() {
    // Starting the turn first makes saveToDisk see Turning. If the flush brings in other flags, it
    // then postpones the comparison instead of acting on the old rest frame.
    playMarker();
    saveToDisk();
}

void mcBookMe_34::showBookListHandler(engine::Event&) {
    if (engine::Container* w = window()) {
        w->setVisible(!w->visible());
    }
    manageTop2Buttons();
}

void mcBookMe_34::closeHandler(engine::Event&) {
    if (engine::Container* w = window()) {
        w->setVisible(false);
    }
}

void mcBookMe_34::addBookmarkHandler(engine::Event& e) {
    if (engine::Container* w = window()) {
        // This swap is provisional: clickHandler ends in manageTop2Buttons, which sets both
        // buttons from the flag. A click ignored during a turn therefore leaves them showing the
        // true state.
        for (const char* name : {"btnAddBookMark", "btnRemoveBookmark"}) {
            if (auto* b = w->childByName(name)) {
                b->setVisible(!b->visible());
            }
        }
    }
    clickHandler(e);
}

void mcBookMe_34::removeBookmarkHandler(engine::Event& e) {
    // Both buttons can share one path because clickHandler takes the direction from the marker,
    // not from the button pressed.
    addBookmarkHandler(e);
}

// Brings the window into line with the flags: which of the two buttons shows, and one row per
// bookmarked page. Call it after a flag changes, since the rows are not updated anywhere else.
void mcBookMe_34::manageTop2Buttons() {
    engine::Container* w = window();
    if (w == nullptr) {
        return;
    }
    const bool marked = flagOf(frameNumber);
    if (auto* add = w->childByName("btnAddBookMark")) {
        add->setVisible(!marked);
    }
    if (auto* remove = w->childByName("btnRemoveBookmark")) {
        remove->setVisible(marked);
    }
    engine::Container* rows = rowContainer();
    if (rows == nullptr) {
        return;
    }
    // The rows are rebuilt from nothing, including the one whose delete button may have led here,
    // so a caller must take what it needs from a row beforehand.
    rows->removeAllChildren();
    const engine::SymbolLibrary* library = AppServices::current().library;
    const auto& flags = Lumivara::arrBookMe;
    for (std::size_t page = 1; page < flags.size(); ++page) {
        if (!flags[page]) {
            continue;
        }
        auto row = library != nullptr ? library->createAs<BarBgBookRow>(kRowClass) : nullptr;
        if (!row) {
            engine::logLine("bookmarks: cannot make a list row (" + std::string(kRowClass) + ")");
            return;
        }
        row->setX(0);
        // Measured before the new row is added, so the height covers only the earlier rows: if
        // they take up 80, this one goes at kFirstRowY + 80.
        row->setY(kFirstRowY + rows->height());
        rows->addChild(row);
        row->runPendingEntry();
        if (auto* caption = row->childAs<engine::TextField>("txtPageNumber")) {
            caption->setText(captionFor(static_cast<int>(page)));
        }
        // The handlers below learn their page from this number, through rowOf.
        row->num = static_cast<int>(page);
        if (auto* open = row->childByName("btnOpen")) {
            open->on(engine::PointerEvent::CLICK, this, &mcBookMe_34::openPageHandler);
        }
        if (auto* remove = row->childByName("btnDeleteBook")) {
            remove->on(engine::PointerEvent::CLICK, this, &mcBookMe_34::deleteBookBarkHandler);
        }
    }
}

namespace {
// Finds the row through the clicked button's parent, so the buttons must be direct children of the
// row; anything else gives null.
BarBgBookRow* rowOf(engine::Event& e) {
    auto* button = dynamic_cast<engine::DisplayObject*>(e.currentTarget());
    return button != nullptr ? dynamic_cast<BarBgBookRow*>(button->parent()) : nullptr;
}
}  // namespace

void mcBookMe_34::openPageHandler(engine::Event& e) {
    BarBgBookRow* row = rowOf(e);
    if (row == nullptr) {
        return;
    }
    // Copied first, as the page change below may end the widget together with its rows.
    const int page = row->num;
    if (engine::Container* w = window()) {
        w->setVisible(false);
    }
    // The page change may end this widget (the index page carries none); the event keeps it
    // alive until this handler returns.
    if (engine::Clip* con = book()) {
        turnBookPage(*con, page);
    } else if (Lumivara* root = Lumivara::getInstance()) {
        // turnBookPage ends with this same refresh, so it is called directly when there is no book
        // to turn.
        root->manageNP();
    }
}

void mcBookMe_34::deleteBookBarkHandler(engine::Event& e) {
    BarBgBookRow* row = rowOf(e);
    if (row == nullptr) {
        return;
    }
    const int page = row->num;
    setFlag(page, false);
    // Deleting the current page's bookmark also has to turn a red marker back. For another page,
    // saving the list is enough.
    if (page == frameNumber && markerState() == MarkerState::Red) {
        grayRedCommonTask();
    } else {
        // A marker in mid-turn may come to rest on red after its flag was cleared, so a later
        // comparison is requested. The "or" keeps a request that is already waiting.
        matchWhenAtRest_ =
            matchWhenAtRest_ || (page == frameNumber && markerState() == MarkerState::Turning);
        saveToDisk();
    }
    manageTop2Buttons();
}

// ----- dragging the list -----

void mcBookMe_34::setScroller(engine::DisplayObject& rows) {
    rows.on(engine::PointerEvent::DOWN, this, &mcBookMe_34::onTouchDown);
    rows.on(engine::PointerEvent::MOVE, this, &mcBookMe_34::onTouchMove);
    // The release is heard on the stage, so a drag also ends when the finger has left the rows.
    engine::Runtime::current().stage().on(engine::PointerEvent::UP, this, &mcBookMe_34::onTouchUp);
    if (!_scroller) {
        _scroller = std::make_unique<engine::KineticScroller>();
    }
    configurePageScroller(*_scroller, rows, kListViewportWidth, kListViewportHeight);
}

void mcBookMe_34::onTouchDown(engine::PointerEvent& e) {
    // _mouseOver means a drag is under way; a second press before the release does not restart it.
    if (!_mouseOver && _scroller) {
        _scroller->beginDrag(e.stagePoint());
        _mouseOver = true;
    }
}

void mcBookMe_34::onTouchMove(engine::PointerEvent& e) {
    if (_mouseOver && _scroller) {
        _scroller->dragTo(e.stagePoint());
    }
}

void mcBookMe_34::onTouchUp(engine::PointerEvent&) {
    if (_scroller) {
        _scroller->release();
    }
    // Cleared even without a scroller, so the next press can begin a new drag.
    _mouseOver = false;
}

bool mcBookMe_34::automationField(const std::string& field, std::string& value) const {
    if (field == "frameNumber") {
        value = std::to_string(frameNumber);
        return true;
    }
    if (field == "marker") {
        // Reports what the marker shows, which can trail the flag while it turns; a missing marker
        // reads as "turning" too.
        switch (markerState()) {
            case MarkerState::Gray:
                value = mcBookMark_36::kGray;
                break;
            case MarkerState::Red:
                value = mcBookMark_36::kRed;
                break;
            case MarkerState::Turning:
                value = "turning";
                break;
        }
        return true;
    }
    return Clip::automationField(field, value);
}

}  // namespace lumivara
