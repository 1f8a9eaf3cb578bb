#pragma once
// The donation form on the donation page: six amounts as radio buttons in the group
// "colorGrp", a send button and a close button. Sending opens the checkout's GET request for
// the chosen amount ("10 USD" until one is chosen) in the window "_top" and hides the form; when
// the address cannot be opened the form stays, as it was.
//
// The radio buttons are made with the form, each with the label and value of its `data rbN
// "LABEL|VALUE"` line in the library.

#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"
#include "engine/net/GetRequest.h"

namespace engine {
class RadioButton;
class RadioGroup;
}  // namespace engine

namespace lumivara {

class mcPaypal_488 : public engine::Clip {
  public:
    static constexpr int kAmounts = 6;
    static constexpr const char* kGroupName = "colorGrp";
    static constexpr const char* kStartAmount = "10 USD";

    mcPaypal_488();
    ~mcPaypal_488() override;

    std::shared_ptr<engine::RadioGroup> rbGrp;
    std::string strDonate;

    void clickHandler(engine::Event& e);
    void submitHandler(engine::Event& e);
    void closeHandler(engine::Event& e);

    /// The checkout request for an amount, from the configured host and hosted button.
    static engine::GetRequest donationRequest(const std::string& amount);

    bool automationField(const std::string& field, std::string& value) const override;
    static engine::ClassNeeds needs();

  private:
    void frame1();
};

}  // namespace lumivara
