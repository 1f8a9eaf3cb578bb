/*
 * Builds the credits overlay from its library symbol and runs it from the first frame to its
 * removal. The constructor hooks up the closing elements and the mail link; the first frame keeps
 * a picture of the root and schedules addListeners() for the other buttons. Sharing, rating and
 * feedback go to static helpers, links to the URL opener. Both fades run through fadeTo(), and
 * completeHandler() takes the screen off its parent once a fade-out ends.
 */
#include "app/ui/CreditsScreen.h"

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/Lumivara.h"
#include "app/utils/RateApplication.h"
#include "app/utils/ShareCoding.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/Services.h"

namespace lumivara {

namespace {
using Handler = void (CreditsScreen::*)(engine::Event&);

void openOutside(const std::string& url) {
    if (engine::Services* services = AppServices::current().services) {
        services->urlOpener().open(url, "_blank");
    }
}
}  // namespace

CreditsScreen::CreditsScreen() {
    addFrameScript(1, [this] { frame1(); });
    if (auto* mail = childByName("btnMail")) {
        mail->on(engine::PointerEvent::CLICK, this, &CreditsScreen::mailHandler);
    }
    for (const char* name : {"mcHead", "mcBg", "pic1", "pic2"}) {
        if (auto* closer = childByName(name)) {
            // closeHandler is overloaded, so the cast picks the form that takes an event.
            closer->on(engine::PointerEvent::CLICK, this,
                       static_cast<Handler>(&CreditsScreen::closeHandler));
        }
    }
}

std::shared_ptr<CreditsScreen> CreditsScreen::create() {
    const engine::SymbolLibrary* library = AppServices::current().library;
    auto screen = library != nullptr ? library->createAs<CreditsScreen>(kSymbol) : nullptr;
    if (!screen) {
        engine::logLine(std::string("credits: cannot make the screen (") + kSymbol + ")");
        return nullptr;
    }
    screen->setName(kInstanceName);
    return screen;
}

void CreditsScreen::frame1() {
    stop();
    rootClip = Lumivara::ROOT;
    // Without a root or a snapshot hook the picture stays empty, and a later share is handed that
    // empty picture.
    if (rootClip != nullptr && AppServices::current().snapshot) {
        snapshot_ = AppServices::current().snapshot(*rootClip);
    }
    // The lambda holds a bare this, so a weak reference goes along with it. In the constructor
    // that reference would still be empty, as no shared_ptr owns the screen yet.
    engine::Runtime::current().callLater(
        kButtonsDelayMs, [this] { addListeners(); }, weak_from_this());
}

void CreditsScreen::addListeners() {
    if (auto* debug = childByName("txtDebug")) {
        debug->setVisible(false);
    }
    const std::pair<const char*, Handler> actions[] = {
        {"btnShareToFriends", &CreditsScreen::shareGenericMessageWithImage},
        {"btnRateUs", &CreditsScreen::rateUsHandler},
        {"btnSendFeedback", &CreditsScreen::sendFeedbackHandler},
        {"btnOurWork", &CreditsScreen::ourWorkHandler},
    };
    for (const auto& [name, handler] : actions) {
        if (auto* button = childByName(name)) {
            button->on(engine::PointerEvent::TAP, this, handler);
        }
    }
    // Set even if a button was not found: it says that the wiring has run, not that all four
    // exist.
    buttonsLive_ = true;
}

// ----- fades -----

void CreditsScreen::showHandler() {
    // Read before it is zeroed, since this is where the fade ends. A call halfway through a fade,
    // at 0.4 say, would make 0.4 the final opacity.
    const double authored = alpha();
    setAlpha(0);
    fadeTo(authored, false);
}

void CreditsScreen::closeHandler(engine::Event&) {
    closeHandler();
}

void CreditsScreen::closeHandler() {
    fadeTo(0, true);
}

void CreditsScreen::fadeTo(double target, bool removeAtEnd) {
    if (!engine::Runtime::exists()) {
        return;
    }
    auto& runtime = engine::Runtime::current();
    // A new fade replaces the one running, from where the opacity stands now, so only the last
    // fade-out's end removes the screen.
    runtime.tweens().killTweensOf(*this);
    engine::Tweener::Completion done;
    if (removeAtEnd) {
        // The completion holds no ownership, so it checks the weak reference before it touches
        // this.
        done = [weak = weak_from_this(), this] {
            if (!weak.expired()) {
                completeHandler();
            }
        };
    }
    runtime.tweenTo(*this, kFadeSeconds, engine::TweenValues{target, {}, {}},
                    engine::ease::elasticIn, std::move(done));
}

void CreditsScreen::completeHandler() {
    if (removed_) {
        return;
    }
    removed_ = true;
    // Detaching from the parent and resetting creditWindow can each drop a reference; this one
    // keeps the object alive until the method returns.
    auto keep = self();
    if (auto* owner = parent()) {
        owner->removeChild(this);
    }
    // Another screen may sit in creditWindow by now and must stay there.
    if (Lumivara::creditWindow.get() == this) {
        Lumivara::creditWindow.reset();
    }
}

// ----- actions -----

void CreditsScreen::shareGenericMessageWithImage(engine::Event&) {
    ShareCoding::shareGenericMessageWithImage(snapshot_);
}

void CreditsScreen::rateUsHandler(engine::Event&) {
    RateApplication::showRateUs();
}

void CreditsScreen::sendFeedbackHandler(engine::Event&) {
    ShareCoding::showEmailComposer(Constants::strAppName, "");
}

void CreditsScreen::ourWorkHandler(engine::Event&) {
    openOutside(Constants::FB_APPS_URL);
}

void CreditsScreen::mailHandler(engine::Event&) {
    // Reaches the same address as sendFeedbackHandler(), but through a mailto link rather than the
    // composer.
    openOutside("mailto:" + Constants::configuration().FEEDBACK_ADDRESS);
}

bool CreditsScreen::automationField(const std::string& field, std::string& value) const {
    if (field == "buttonsLive") {
        value = buttonsLive_ ? "true" : "false";
    } else if (field == "snapshot") {
        value = snapshot_.empty()
                    ? "none"
                    : std::to_string(snapshot_.width) + "x" + std::to_string(snapshot_.height);
    } else {
        return Clip::automationField(field, value);
    }
    return true;
}

// These are the names the constructor and addListeners() look up. Both skip a missing child
// silently, so a renamed element has to change here and there together.
engine::ClassNeeds CreditsScreen::needs() {
    engine::ClassNeeds n;
    n.elements = {"btnShareToFriends",
                  "btnRateUs",
                  "btnSendFeedback",
                  "btnOurWork",
                  "btnMail",
                  "mcHead",
                  "mcBg",
                  "pic1",
                  "pic2",
                  "txtDebug"};
    return n;
}

}  // namespace lumivara
