#pragma once
// A radio button: a ring with a dot when selected, a label beside it, and a value that its
// group reports when it is chosen. It answers a click anywhere on itself (ring, label or the
// space between) and takes input as a whole. Its hit area is at least 88 units tall so that a
// finger finds it.
//
// A button is in at most one group, given by name (see RadioGroup). Without a group it toggles
// on alone and no other button is affected.

#include <memory>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/input/InputEvents.h"

namespace engine {

class RadioGroup;

class RadioButton : public Container {
  public:
    /// The smallest height of the area that takes presses, in stage units.
    static constexpr double kMinHitHeight = 88;
    /// Diameter of the ring.
    static constexpr double kRingSize = 44;
    /// Space between the ring and the label.
    static constexpr double kLabelGap = 16;

    RadioButton();
    ~RadioButton() override;
    const char* kind() const override { return "button"; }

    const std::string& label() const { return label_->text(); }
    void setLabel(std::string text);
    /// The label's text field, for its format.
    TextField& labelField() { return *label_; }
    /// Lays the art out again after a change to the label's format.
    void relayout() { layout(); }

    /// What the group reports when this button is selected.
    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

    /// Joins the group of that name (created on first use); an empty name leaves any group.
    void setGroupName(const std::string& name);
    const std::string& groupName() const;
    /// The group, or null.
    RadioGroup* group() const { return group_.get(); }

    bool selected() const { return selected_; }
    /// Selecting a grouped button deselects the others of its group.
    void setSelected(bool selected);

    /// A disabled button ignores clicks and draws faded.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    bool automationField(const std::string& field, std::string& value) const override;

  private:
    friend class RadioGroup;
    void onClick(PointerEvent& event);
    void joinGroup(std::shared_ptr<RadioGroup> group);
    void layout();
    /// Sets the drawn state only; the group keeps the rule that one is selected.
    void showSelected(bool selected);

    std::shared_ptr<Shape> hitArea_;
    std::shared_ptr<Shape> ring_;
    std::shared_ptr<Shape> dot_;
    std::shared_ptr<TextField> label_;
    std::string value_;
    std::shared_ptr<RadioGroup> group_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
