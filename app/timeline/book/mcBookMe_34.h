#pragma once
// The bookmark widget of the book's pages: a marker that shows whether the page on screen is
// bookmarked and toggles that when clicked, a button that opens the list window, and the window
// with an add or remove button for the page on screen and one row per bookmarked page.
//
// The flags live in the root (Lumivara::arrBookMe) for the whole run and are written whole to
// the local store after every change, so closing the app at any moment loses nothing. A page
// watcher follows the book's page once per displayed frame and turns the marker to match.

#include <memory>

#include "engine/display/Clip.h"
#include "engine/input/InputEvents.h"
#include "engine/library/ClassNeeds.h"
#include "engine/scroll/KineticScroller.h"

namespace lumivara {

class mcBookMe_34 : public engine::Clip {
  public:
    static constexpr double kSetUpDelayMs = 50;
    /// Where the first row lies in the row container; each further row goes directly below.
    static constexpr double kFirstRowY = 162;
    static constexpr double kListViewportWidth = 750;
    static constexpr double kListViewportHeight = 610;

    enum class MarkerState { Gray, Red, Turning };

    mcBookMe_34();
    static engine::ClassNeeds needs();

    void setScroller(engine::DisplayObject& rows);
    void callMeDelay();
    void setUpArray();
    void saveToDisk();
    void enterFrameHnadler();
    void clickHandler(engine::Event& e);
    void grayRedCommonTask();
    void showBookListHandler(engine::Event& e);
    void closeHandler(engine::Event& e);
    void addBookmarkHandler(engine::Event& e);
    void removeBookmarkHandler(engine::Event& e);
    void manageTop2Buttons();
    void openPageHandler(engine::Event& e);
    void deleteBookBarkHandler(engine::Event& e);
    void onTouchDown(engine::PointerEvent& e);
    void onTouchMove(engine::PointerEvent& e);
    void onTouchUp(engine::PointerEvent& e);

    /// Where the marker is: at rest on one of its two labels, or turning between them.
    MarkerState markerState() const;

    /// The page last seen by the page watcher; 0 until its first run.
    int frameNumber = 0;
    bool _mouseOver = false;
    std::unique_ptr<engine::KineticScroller> _scroller;

    /// `frameNumber`, and `marker`: gray, red or turning.
    bool automationField(const std::string& field, std::string& value) const override;

  private:
    engine::Clip* book() const;
    engine::Clip* marker() const;
    engine::Container* window() const;
    engine::Container* rowContainer() const;
    bool flagOf(int page) const;
    void setFlag(int page, bool on);
    void playMarker();
    /// Turns the marker to the flag of the page shown, if it is at rest on the other side.
    void matchMarkerToPage();

    bool watching_ = false;
    // The page or its flag changed while the marker was turning: match it once it rests.
    bool matchWhenAtRest_ = false;
};

}  // namespace lumivara
