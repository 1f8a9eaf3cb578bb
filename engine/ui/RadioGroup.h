#pragma once
// A named set of radio buttons of which at most one is selected.
//
// Groups are found by name: named("colorGrp") returns the live group of that name, or makes one.
// The registry holds groups weakly; the buttons in a group (and whoever else keeps the pointer)
// hold it, so a group lives as long as a form that uses it and a form made anew starts with a
// fresh, empty selection. The group knows its buttons in the order they joined; a button leaves
// its group when it is destroyed, so the group never points at a dead one.
//
// Events on the group (plain engine Events, not bubbling):
// - "click" each time the user clicks one of its buttons, after the selection has been updated
//   (also when the clicked button was selected already);
// - "change" each time the selected button changes, by a click or by code.

#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"

namespace engine {

class RadioButton;

class RadioGroup : public EventDispatcher {
  public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* CHANGE = "change";

    /// The group with this name, created on first use.
    static std::shared_ptr<RadioGroup> named(const std::string& name);

    explicit RadioGroup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    /// Puts a button in this group (taking it out of any other). Same as
    /// button.setGroupName(name()).
    void addRadioButton(RadioButton& button);
    /// Takes a button out of this group; a selected button stays selected on its own and the
    /// group is left with no selection.
    void removeRadioButton(RadioButton& button);

    /// The buttons, in the order they joined.
    const std::vector<RadioButton*>& buttons() const { return members_; }
    int numRadioButtons() const { return static_cast<int>(members_.size()); }

    /// The selected button, or null.
    RadioButton* selection() const { return selected_; }
    /// Selects a button of this group (null clears the selection); a button of another group is
    /// refused with a log line.
    void setSelection(RadioButton* button);
    /// The selected button's value, or an empty text when none is selected.
    std::string selectedValue() const;
    /// Selects the first button with this value; false (and nothing changes) if none has it.
    bool setSelectedValue(const std::string& value);

  private:
    friend class RadioButton;
    void join(RadioButton& button);
    void leave(RadioButton& button);
    /// A button of this group was clicked by the user.
    void clicked(RadioButton& button);
    void dispatchSimple(const char* type);

    std::string name_;
    std::vector<RadioButton*> members_;
    RadioButton* selected_ = nullptr;
};

}  // namespace engine
