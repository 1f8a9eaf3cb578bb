#pragma once
// The go-to-page dialog of the main screen: a digits-only field, the page count beside it, a Go
// button (Enter does the same) and a background that closes the dialog when tapped. A number
// outside 1 to the page count does nothing; the field keeps its text between openings.

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Clip.h"
#include "engine/input/InputEvents.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcPageDialog_517 : public engine::Clip {
  public:
    static constexpr double kSetUpDelayMs = 40;
    static constexpr std::uint32_t kEnter = 13;

    mcPageDialog_517();
    static engine::ClassNeeds needs();

    /// The page a typed text names, when it is a page from 1 to `pageCount`. The text must be
    /// decimal digits only; leading zeros are allowed, and a number of any length is read
    /// without overflow (a very long one is simply out of range).
    static std::optional<int> typedPage(const std::string& text, int pageCount);

    void delayCall1();
    void keyHandler(engine::KeyEvent& e);
    /// Goes to the typed page, if it is one; called by Go, by Enter, or directly.
    void goHandler();
    void goTapHandler(engine::Event& e);
    void closeHandler(engine::Event& e);

    /// The book, taken from the dialog's parent at set-up.
    std::weak_ptr<engine::EventDispatcher> mcCon;
    /// The book's page count, read once at set-up.
    int totalFrame = 0;
};

}  // namespace lumivara
