/*
 * Builds a radio button from an unpainted hit rectangle, a ring, a dot and a text field, and keeps
 * its selection in step with an optional group. In a group, clicks and setSelected() go to the
 * group, which calls showSelected() back on the buttons it changes; without one the button sets
 * its own state. joinGroup() is the one place where group_ changes, and layout() recomputes the
 * art from the label's measured size.
 */
#include "engine/ui/RadioButton.h"

#include <algorithm>

#include "engine/ui/RadioGroup.h"

namespace engine {

namespace {
constexpr Rgba kRingColor = 0x555555ff;
constexpr Rgba kDotColor = 0x1a73e8ff;
constexpr double kDotSize = 22;
constexpr double kDisabledAlpha = 0.5;
}  // namespace

RadioButton::RadioButton()
    : hitArea_(std::make_shared<Shape>()),
      ring_(std::make_shared<Shape>()),
      dot_(std::make_shared<Shape>()),
      label_(std::make_shared<TextField>()) {
    setClassName("RadioButton");
    setMouseChildren(false);
    label_->setName("label");
    label_->setType(TextFieldType::Static);
    addChild(hitArea_);
    addChild(ring_);
    addChild(dot_);
    addChild(label_);
    // The button listens on itself, so the listener cannot outlive it.
    on(PointerEvent::CLICK, this, &RadioButton::onClick);
    layout();
    // selected_ is already false here, so this call only hides the dot.
    showSelected(false);
}

RadioButton::~RadioButton() {
    if (group_) {
        // The group keeps raw pointers to its buttons, so this one must be taken out before it is
        // gone.
        group_->leave(*this);
    }
}

void RadioButton::setLabel(std::string text) {
    label_->setText(std::move(text));
    layout();
}

void RadioButton::setGroupName(const std::string& name) {
    if (name.empty()) {
        joinGroup(nullptr);
        return;
    }
    if (group_ && group_->name() == name) {
        return;
    }
    joinGroup(RadioGroup::named(name));
}

const std::string& RadioButton::groupName() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string none;
    return group_ ? group_->name() : none;
}

void RadioButton::joinGroup(std::shared_ptr<RadioGroup> group) {
    if (group == group_) {
        return;
    }
    if (group_) {
        group_->leave(*this);
    }
    // Set before join(), because a selected button makes join() call setSelection(), which refuses
    // a button whose group() is another. The old group is left first, since this assignment may
    // drop its last reference.
    group_ = std::move(group);
    if (group_) {
        group_->join(*this);
    }
}

void RadioButton::setSelected(bool selected) {
    if (!group_) {
        showSelected(selected);
        return;
    }
    if (selected) {
        group_->setSelection(this);
    } else if (group_->selection() == this) {
        // Only the group's current choice can clear the selection; passing false to another member
        // changes nothing.
        group_->setSelection(nullptr);
    }
}

void RadioButton::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    setAlpha(enabled ? 1.0 : kDisabledAlpha);
}

void RadioButton::onClick(PointerEvent&) {
    if (!enabled_) {
        return;
    }
    if (group_) {
        group_->clicked(*this);
    } else {
        // A second click leaves the button on; without a group only setSelected(false) turns it
        // off.
        showSelected(true);
    }
}

void RadioButton::showSelected(bool selected) {
    if (selected_ != selected) {
        selected_ = selected;
        markDisplayChanged();
    }
    dot_->setVisible(selected_);
}

void RadioButton::layout() {
    const double textW = label_->text().empty() ? 0 : label_->textWidth() + 4;
    const double textH = label_->text().empty() ? 0 : label_->textHeight() + 4;
    const double height = std::max({kRingSize, textH, kMinHitHeight});
    // With text measuring 100 by 30, textW is 104, textH 34, height 88 and width 44 + 16 + 104 =
    // 164; ringTop is then 22 and the dot lands at (11, 33). An empty label drops the gap too,
    // leaving a width of 44.
    const double width = kRingSize + (textW > 0 ? kLabelGap + textW : 0);

    hitArea_->clear();
    hitArea_->add({ShapeCommand::Kind::Rect, {0, 0, width, height}, 0, Paint::none(), 0, 0});

    const double ringTop = (height - kRingSize) / 2;
    ring_->clear();
    ring_->add({ShapeCommand::Kind::Ellipse,
                {0, ringTop, kRingSize, kRingSize},
                0,
                Paint::solid(0xffffffff),
                kRingColor,
                3});

    const double inset = (kRingSize - kDotSize) / 2;
    dot_->clear();
    dot_->add({ShapeCommand::Kind::Ellipse,
               {inset, ringTop + inset, kDotSize, kDotSize},
               0,
               Paint::solid(kDotColor),
               0,
               0});

    label_->setBoxSize(textW, textH);
    label_->setX(kRingSize + kLabelGap);
    label_->setY((height - textH) / 2);
    markDisplayChanged();
}

bool RadioButton::automationField(const std::string& field, std::string& value) const {
    if (field == "label") {
        value = label();
    } else if (field == "value") {
        value = value_;
    } else if (field == "selected") {
        value = selected_ ? "true" : "false";
    } else if (field == "group") {
        value = groupName();
    } else if (field == "enabled") {
        value = enabled_ ? "true" : "false";
    } else {
        return Container::automationField(field, value);
    }
    return true;
}

}  // namespace engine
