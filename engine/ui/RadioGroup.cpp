/*
 * Keeps at most one button of a named group selected and tells listeners about clicks and changes.
 * Buttons enter and leave through RadioButton::joinGroup(), which calls join() and leave() here. A
 * new choice, whether from a click, from code or from a button that joins selected, goes through
 * setSelection(), which switches the old button off, the new one on, and then sends the change
 * event.
 */
#include "engine/ui/RadioGroup.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/ui/RadioButton.h"

namespace engine {

std::shared_ptr<RadioGroup> RadioGroup::named(const std::string& name) {
    static std::unordered_map<std::string, std::weak_ptr<RadioGroup>> registry;
    // A group that has died leaves an expired entry behind; each lookup sweeps these out so old
    // names do not pile up.
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    if (auto live = registry[name].lock()) {
        return live;
    }
    auto group = std::make_shared<RadioGroup>(name);
    registry[name] = group;
    return group;
}

void RadioGroup::addRadioButton(RadioButton& button) {
    // Null for a group that no shared_ptr owns, such as one on the stack; a button needs shared
    // ownership of its group.
    std::shared_ptr<EventDispatcher> self = weak_from_this().lock();
    if (!self) {
        logLine("RadioGroup '" + name_ +
                "': a group not owned by a shared_ptr cannot take buttons; use RadioGroup::named");
        return;
    }
    button.joinGroup(std::static_pointer_cast<RadioGroup>(self));
}

void RadioGroup::removeRadioButton(RadioButton& button) {
    if (button.group() == this) {
        button.joinGroup(nullptr);
    }
}

void RadioGroup::join(RadioButton& button) {
    if (std::find(members_.begin(), members_.end(), &button) != members_.end()) {
        return;
    }
    members_.push_back(&button);
    // A button that arrives selected becomes the group's choice.
    if (button.selected()) {
        setSelection(&button);
    }
}

void RadioGroup::leave(RadioButton& button) {
    std::erase(members_, &button);
    if (selected_ == &button) {
        // Cleared without a change event or a redraw: the button keeps its dot, and may be in its
        // destructor.
        selected_ = nullptr;
    }
}

void RadioGroup::setSelection(RadioButton* button) {
    if (button != nullptr && button->group() != this) {
        logLine("RadioGroup '" + name_ + "': the button '" + button->name() +
                "' is not in this group; selection unchanged");
        return;
    }
    if (button == selected_) {
        return;
    }
    RadioButton* previous = selected_;
    // Updated before the event goes out, so a listener that reads selection() sees the new choice.
    selected_ = button;
    if (previous != nullptr) {
        previous->showSelected(false);
    }
    if (button != nullptr) {
        button->showSelected(true);
    }
    dispatchSimple(CHANGE);
}

std::string RadioGroup::selectedValue() const {
    return selected_ != nullptr ? selected_->value() : std::string();
}

bool RadioGroup::setSelectedValue(const std::string& value) {
    for (RadioButton* b : members_) {
        if (b->value() == value) {
            setSelection(b);
            // Leaves the loop at once, since a change listener may have altered members_.
            return true;
        }
    }
    return false;
}

void RadioGroup::clicked(RadioButton& button) {
    setSelection(&button);
    dispatchSimple(CLICK);
}

void RadioGroup::dispatchSimple(const char* type) {
    // A listener may drop the last reference to this group (by destroying the form).
    std::shared_ptr<EventDispatcher> keep = weak_from_this().lock();
    Event event(type, false, false);
    dispatchEvent(event);
}

}  // namespace engine
