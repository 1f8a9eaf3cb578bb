/*
 * Builds a form of radio buttons from the symbol's data lines and sends the chosen amount to a
 * checkout page. The constructor makes the buttons, and the first frame's script then joins them
 * in a group and wires the controls. A click in the group copies its value into strDonate, which
 * is what submitting reads.
 */
#include "app/timeline/donation/mcPaypal_488.h"

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/settings/ValueForms.h"
#include "engine/core/Log.h"
#include "engine/display/Timeline.h"
#include "engine/input/InputEvents.h"
#include "engine/services/Services.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioGroup.h"

namespace lumivara {

namespace {
// Two columns of three, under the form's heading.
constexpr double kFirstX = 70;
constexpr double kColumnStep = 300;
constexpr double kFirstY = 150;
constexpr double kRowStep = 100;

// This one name serves as the button's child name and as the key of its data line, so the
// constructor and frame1 must both use it.
std::string radioName(int i) {
    return "rb" + std::to_string(i);
}
}  // namespace

mcPaypal_488::mcPaypal_488() {
    addFrameScript(1, [this] { frame1(); });
    const engine::Timeline* authored = timeline();
    for (int i = 1; i <= kAmounts; ++i) {
        auto button = std::make_shared<engine::RadioButton>();
        button->setName(radioName(i));
        // The symbol's data line for the choice: "label|value", or one text for both.
        std::string amount;
        if (authored != nullptr) {
            auto it = authored->data.find(radioName(i));
            amount = it != authored->data.end() ? it->second : std::string{};
        }
        // With "A|B" the label is A and the value B. Without a bar, the whole text becomes both,
        // and a missing data line leaves both empty.
        const auto bar = amount.find('|');
        button->setLabel(amount.substr(0, bar));
        button->setValue(bar == std::string::npos ? amount : amount.substr(bar + 1));
        // Counting from zero, the remainder picks the column and the quotient the row: button 4
        // has index 3, so it goes to column 1, row 1, at x 370 and y 250.
        button->setX(kFirstX + ((i - 1) % 2) * kColumnStep);
        button->setY(kFirstY + ((i - 1) / 2) * kRowStep);
        addChild(button);
    }
}

mcPaypal_488::~mcPaypal_488() = default;

// Sets the amount back to the starting one, then finds the buttons by name, so it relies on the
// constructor having added them.
void mcPaypal_488::frame1() {
    stop();
    strDonate = kStartAmount;
    rbGrp = engine::RadioGroup::named(kGroupName);
    for (int i = 1; i <= kAmounts; ++i) {
        if (auto* button = childAs<engine::RadioButton>(radioName(i))) {
            rbGrp->addRadioButton(*button);
        }
    }
    rbGrp->on(engine::RadioGroup::CLICK, this, &mcPaypal_488::clickHandler);
    if (auto* submit = childByName("submit")) {
        submit->on(engine::PointerEvent::CLICK, this, &mcPaypal_488::submitHandler);
    }
    if (auto* close = childByName("btnClose")) {
        close->on(engine::PointerEvent::TAP, this, &mcPaypal_488::closeHandler);
    }
}

void mcPaypal_488::clickHandler(engine::Event&) {
    if (rbGrp) {
        strDonate = rbGrp->selectedValue();
    }
}

// Builds the address without opening it. The amount travels as the text of an option, while the
// currency is a field of its own.
engine::GetRequest mcPaypal_488::donationRequest(const std::string& amount) {
    const ConfigurationValues& config = Constants::configuration();
    engine::GetRequest request("https://" + config.CHECKOUT_HOST + "/cgi-bin/webscr");
    request.add("cmd", "_s-xclick")
        .add("hosted_button_id", config.HOSTED_BUTTON_ID)
        .add("on0", "Donate amount")
        .add("os0", amount)
        .add("currency_code", "USD");
    return request;
}

// Checks the configured values first, then tries to open the address, and hides the form only
// after that succeeds. On each failure it returns early and the form stays visible with its chosen
// amount.
void mcPaypal_488::submitHandler(engine::Event&) {
    const ConfigurationValues& config = Constants::configuration();
    // The identifier goes into the address as it is; one of another form is a fault of the
    // configuration, and nothing is sent with it.
    if (!forms::isHostedButtonId(config.HOSTED_BUTTON_ID) ||
        !forms::isHostName(config.CHECKOUT_HOST)) {
        engine::logLine("donation: the hosted button or the checkout host is not of its form");
        return;
    }
    engine::Services* services = AppServices::current().services;
    if (services == nullptr ||
        !services->urlOpener().open(donationRequest(strDonate).url(), "_top")) {
        return;
    }
    setVisible(false);
}

void mcPaypal_488::closeHandler(engine::Event&) {
    setVisible(false);
}

bool mcPaypal_488::automationField(const std::string& field, std::string& value) const {
    if (field == "strDonate") {
        value = strDonate;
        return true;
    }
    return Clip::automationField(field, value);
}

engine::ClassNeeds mcPaypal_488::needs() {
    engine::ClassNeeds n;
    n.elements = {"submit", "btnClose"};
    return n;
}

}  // namespace lumivara
