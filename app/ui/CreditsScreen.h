#pragma once
// The credits screen: a full-stage overlay, made in code by the root for each opening and laid
// over everything. It tells who made the app and offers five actions (share the app with a
// picture of the page under it, rate it, write feedback, open the maker's page of its work, a
// mail link). It fades in; a click on its background, heading or pictures fades it out, and
// the end of that fade removes it and empties Lumivara::creditWindow.
//
// The close elements and the mail link answer clicks from construction; the four action
// buttons answer taps only from 200 ms after the first frame, so that the tap that opened the
// screen cannot also press one. The picture of the page is drawn once per opening, on the first
// frame, while the screen itself is still transparent.

#include <memory>

#include "engine/display/BitmapData.h"
#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class CreditsScreen : public engine::Clip {
  public:
    /// The library symbol (and class) of the screen.
    static constexpr const char* kSymbol = "CreditsScreen";
    /// Its name under the root, for paths (`creditsScreen.btnRateUs`).
    static constexpr const char* kInstanceName = "creditsScreen";
    /// Each fade, in and out.
    static constexpr double kFadeSeconds = 0.5;
    /// From the first frame to the action buttons answering.
    static constexpr double kButtonsDelayMs = 200;

    CreditsScreen();

    /// A screen made from the loaded library; null (with a log line) when there is none.
    static std::shared_ptr<CreditsScreen> create();

    /// Starts the fade-in from fully transparent.
    void showHandler();
    /// Starts the fade-out that ends in removal.
    void closeHandler(engine::Event& e);
    void closeHandler();
    /// Hides txtDebug and wires the four action buttons.
    void addListeners();

    void shareGenericMessageWithImage(engine::Event& e);
    void rateUsHandler(engine::Event& e);
    void sendFeedbackHandler(engine::Event& e);
    void ourWorkHandler(engine::Event& e);

    /// The root, taken on the first frame.
    engine::DisplayObject* rootClip = nullptr;
    /// The picture of the page taken on the first frame (empty before, or when nothing draws).
    const engine::BitmapData& snapshot() const { return snapshot_; }
    bool buttonsLive() const { return buttonsLive_; }

    bool automationField(const std::string& field, std::string& value) const override;
    static engine::ClassNeeds needs();

  private:
    void frame1();
    void completeHandler();
    void mailHandler(engine::Event& e);
    void fadeTo(double alpha, bool removeAtEnd);

    engine::BitmapData snapshot_;
    bool buttonsLive_ = false;
    bool removed_ = false;
};

}  // namespace lumivara
