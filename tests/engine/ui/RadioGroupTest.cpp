// Radio buttons in a named group: exclusive, clicks reported by the group with the selected
// button, and groups that live as long as the buttons that use them.

#include "engine/ui/RadioGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/RadioButton.h"

namespace {

using engine::RadioButton;
using engine::RadioGroup;
using engine::Runtime;

// Six buttons, one every 100 units down the stage, all in one group. Clicks go through the
// runtime's input, and the two listeners keep the reported values and the number of changes for
// the tests to compare.
struct DonationForm : ::testing::Test {
    void SetUp() override {
        runtime.start();
        const char* amounts[] = {"5 USD", "10 USD", "20 USD", "50 USD", "100 USD", "500 USD"};
        // The fixture's pointer keeps the group alive; the lookup by name alone does not, as the
        // last test shows.
        group = RadioGroup::named("colorGrp");
        for (int i = 0; i < 6; ++i) {
            auto b = std::make_shared<RadioButton>();
            b->setName("rb" + std::to_string(i + 1));
            b->setLabel(amounts[i]);
            b->setValue(amounts[i]);
            b->setY(100.0 * i);
            runtime.stage().addChild(b);
            // The group refers to the button without owning it; the stage and the buttons vector
            // are the owners.
            group->addRadioButton(*b);
            buttons.push_back(b);
        }
        group->addEventListener(RadioGroup::CLICK,
                                engine::Listener::keyed(this, "click", [this](engine::Event&) {
                                    // Reads the value during the event, so the group must have
                                    // updated its selection before it reports the click.
                                    clicks.push_back(group->selectedValue());
                                }));
        group->addEventListener(
            RadioGroup::CHANGE,
            engine::Listener::keyed(this, "change", [this](engine::Event&) { ++changes; }));
    }

    // Presses and releases at one point, dx from the button's left edge and half way down. The
    // bounds are read at each click, so the helper follows a button that has moved or grown.
    void clickOn(const RadioButton& b, double dx = 10) {
        const engine::Rect r = b.stageBounds();
        runtime.input().pointerDown({r.x + dx, r.y + r.height / 2}, false);
        runtime.input().pointerUp({r.x + dx, r.y + r.height / 2}, false);
    }
    std::vector<bool> selection() const {
        std::vector<bool> out;
        for (const auto& b : buttons) {
            out.push_back(b->selected());
        }
        return out;
    }

    Runtime runtime{Runtime::Options{true, 1}};
    std::shared_ptr<RadioGroup> group;
    std::vector<std::shared_ptr<RadioButton>> buttons;
    std::vector<std::string> clicks;
    int changes = 0;
};

TEST_F(DonationForm, AClickSelectsThatButtonAloneAndTheGroupReportsIt) {
    EXPECT_EQ(group->selection(), nullptr);
    EXPECT_EQ(group->numRadioButtons(), 6);
    // With no selection the value is an empty string, not an error.
    EXPECT_EQ(group->selectedValue(), "");

    clickOn(*buttons[2]);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true, false, false, false}));
    // Five units inside the right edge, so the label has to be part of the area that takes clicks.
    clickOn(*buttons[4], buttons[4]->width() - 5);  // on the label's far end
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, false, false, true, false}));
    clickOn(*buttons[4]);  // again: still a click, no change
    EXPECT_EQ(group->selection(), buttons[4].get());
    EXPECT_EQ(clicks, (std::vector<std::string>{"20 USD", "100 USD", "100 USD"}));
    // One change for the third button and one for the fifth; the repeated click adds to clicks
    // only.
    EXPECT_EQ(changes, 2);

    // Selecting by code changes the choice but is no click.
    buttons[0]->setSelected(true);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(group->setSelectedValue("50 USD"));
    // A value that no button has returns false and leaves the choice on "50 USD".
    EXPECT_FALSE(group->setSelectedValue("7 USD"));
    EXPECT_EQ(group->selection(), buttons[3].get());
}

TEST_F(DonationForm, DisabledButtonsAndButtonsOfOtherGroupsStayOutOfIt) {
    clickOn(*buttons[1]);
    buttons[5]->setEnabled(false);
    // A disabled button neither takes the selection nor makes the group report a click.
    clickOn(*buttons[5]);
    EXPECT_EQ(group->selection(), buttons[1].get());
    EXPECT_EQ(clicks.size(), 1u);

    auto other = std::make_shared<RadioButton>();
    other->setGroupName("otherGrp");
    // Exclusion works within a group, so this must not clear the button chosen in colorGrp.
    other->setSelected(true);
    EXPECT_TRUE(other->selected());
    EXPECT_EQ(group->selection(), buttons[1].get());
    EXPECT_TRUE(buttons[1]->selected());
    group->setSelection(other.get());  // refused: not in this group
    EXPECT_EQ(group->selection(), buttons[1].get());
}

TEST_F(DonationForm, TheNamedGroupIsSharedWhileUsedAndFreshAfterTheFormIsGone) {
    EXPECT_EQ(RadioGroup::named("colorGrp"), group);
    auto late = std::make_shared<RadioButton>();
    // Joining by name is enough: this button is never added to the stage or passed to
    // addRadioButton.
    late->setGroupName("colorGrp");
    EXPECT_EQ(late->group(), group.get());
    clickOn(*buttons[0]);
    late->setSelected(true);
    EXPECT_FALSE(buttons[0]->selected());
    late.reset();  // a destroyed button leaves the group and its selection
    EXPECT_EQ(group->numRadioButtons(), 6);
    // The selection becomes empty; it does not go back to the first button, which was chosen
    // before.
    EXPECT_EQ(group->selection(), nullptr);

    // A button is selected first so that the later checks can tell a new group from the old one
    // with its state kept.
    clickOn(*buttons[3]);
    std::weak_ptr<RadioGroup> old = group;
    group.reset();
    runtime.stage().removeAllChildren();
    // The stage and this vector both own the buttons, so both must let go, along with the
    // fixture's group pointer, before the group can expire.
    buttons.clear();
    EXPECT_TRUE(old.expired());
    auto fresh = RadioGroup::named("colorGrp");
    EXPECT_EQ(fresh->selection(), nullptr);
    EXPECT_EQ(fresh->numRadioButtons(), 0);
}

}  // namespace
