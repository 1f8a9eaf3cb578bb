#pragma once
// The book: 64 pages, one per frame. Page 1 is the index with a chapter button for each chapter
// on a sheet that scrolls; page 64 is the donation page; pages 2, 23, 50, 58 and 63 are long and
// scroll too. The book never plays on by itself: every page stops it and runs its entry actions
// before the elements the page brings run theirs.

#include <memory>

#include "engine/display/Clip.h"
#include "engine/input/InputEvents.h"
#include "engine/library/ClassNeeds.h"
#include "engine/scroll/KineticScroller.h"

namespace lumivara {

class mcCon_24 : public engine::Clip {
  public:
    static constexpr int kPageCount = 64;
    static constexpr int kIndexPage = 1;
    static constexpr int kDonationPage = 64;
    /// The page whose entry leaves the pause button and the alphabet clip alone.
    static constexpr int kQuietStopPage = 47;
    /// The pages besides the index whose content is taller than the stage.
    static constexpr int kScrollingPages[] = {2, 23, 50, 58, 63};
    static constexpr double kScrollSetUpDelayMs = 50;
    /// Stage units a finger may move, sideways or with the sheet, and still open a chapter.
    static constexpr int kChapterTapSlack = 50;

    mcCon_24();
    static engine::ClassNeeds needs();

    /// Whether page `page` carries long content that scrolls (the index page included).
    static bool isScrollingPage(int page);

    /// How far the scrolling content has moved vertically since the last press on it.
    int getDiff() const;
    /// Sets up kinetic scrolling of the current page's `clip`; nothing when the page has none.
    void setClipScroll();
    /// Sets up kinetic scrolling of any content element.
    void setScroller(engine::DisplayObject& content);

    void onTouchDown(engine::PointerEvent& e);
    void onTouchMove(engine::PointerEvent& e);
    void onTouchUp(engine::PointerEvent& e);
    void downHandler(engine::PointerEvent& e);
    void gotoChapter(engine::PointerEvent& e);
    void payPalHandler(engine::Event& e);
    void bankHandler(engine::Event& e);

    /// The scroller, once a scrolling page has made it.
    engine::KineticScroller* scroller() const { return _scroller.get(); }

    std::unique_ptr<engine::KineticScroller> _scroller;
    bool _mouseOver = false;
    int stY = 0;
    int _x = 0;
    int _y = 0;

    bool automationField(const std::string& field, std::string& value) const override;

  private:
    void enterPage(int page);
    void enterIndexPage();
    void enterScrollingPage();
    void enterDonationPage();
    void wireChapterButtons();
    void scheduleClipScroll();
    /// The content the scroller drives now, or null.
    engine::DisplayObject* scrollContent() const;
    /// The index sheet's vertical offset, fraction cut off; 0 without one.
    int sheetOffset() const;
};

}  // namespace lumivara
