/*
 * Fills the text fields of a panel from the configuration when its first frame runs, and hides the
 * panel on a tap.
 */
#include "app/timeline/donation/mcBankDetails_503.h"

#include "app/Constants.h"
#include "engine/display/TextField.h"
#include "engine/input/InputEvents.h"
#include "engine/runtime/Runtime.h"

namespace lumivara {

mcBankDetails_503::mcBankDetails_503() {
    addFrameScript(1, [this] {
        stop();
        // Taps, not raw touches, so that a tap on the panel reaches the handler.
        engine::Runtime::current().input().setInputMode(engine::InputMode::TouchPoint);
        const ConfigurationValues& config = Constants::configuration();
        // The table holds pointers to the configured strings, so it is used only within this
        // script.
        const std::pair<const char*, const std::string*> details[] = {
            {"txtTitle", &config.BANK_ACCOUNT_TITLE},
            {"txtBank", &config.BANK_NAME},
            {"txtIban", &config.BANK_IBAN},
        };
        for (const auto& [name, text] : details) {
            // A field that the art lacks is skipped, and the others are still filled.
            if (auto* field = childAs<engine::TextField>(name)) {
                field->setText(*text);
            }
        }
        on(engine::PointerEvent::TAP, this, &mcBankDetails_503::closeHandler);
    });
}

// The panel is only hidden, not removed, so it can be made visible again.
void mcBankDetails_503::closeHandler(engine::Event&) {
    setVisible(false);
}

engine::ClassNeeds mcBankDetails_503::needs() {
    engine::ClassNeeds n;
    n.elements = {"?txtTitle", "?txtBank", "?txtIban"};
    return n;
}

}  // namespace lumivara
