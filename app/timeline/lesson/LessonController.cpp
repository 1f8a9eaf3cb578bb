/*
 * Runs a lesson page from entry to highlight. The script on frame 1 silences old sound, plays the
 * intro, wires the buttons and then starts the highlight. A tap turns the button's name into a
 * key, plays the matching segment of the page's clip and remembers its label. The highlight goes
 * the other way, from the playing segment's label back to a button. Variants change single steps
 * through the virtual methods and keep this order.
 */
#include "app/timeline/lesson/LessonController.h"

#include "app/Lumivara.h"
#include "app/timeline/lesson/ItemTap.h"
#include "engine/display/Button.h"
#include "engine/runtime/Runtime.h"

namespace lumivara {

engine::ClassNeeds ControllerRecord::needs() const {
    engine::ClassNeeds n;
    if (!container.empty()) {
        n.elements.push_back(container);
    }
    n.elements.insert(n.elements.end(), moreElements.begin(), moreElements.end());
    if (!intro.empty()) {
        n.soundAssets.push_back(intro);
    }
    for (const std::string& asset : moreAssets) {
        // An asset that is also the intro was added above; skipping it avoids listing it twice.
        if (asset != intro) {
            n.soundAssets.push_back(asset);
        }
    }
    return n;
}

LessonController::LessonController(const ControllerRecord& record) : record_(record) {
    // The work waits for the frame script because a constructor could neither reach the overrides
    // of enter() and enterMore() nor get a usable weak_from_this().
    addFrameScript(1, [this] {
        enter();
        enterMore();
        startHighlight();
    });
}

// ----- entry -----

void LessonController::enter() {
    // Must precede the intro, which the stop would otherwise cut off.
    beginEntry();
    playIntro();
    wireItemButtons();
}

void LessonController::beginEntry() {
    Lumivara::stopAllSound();
    // Becomes null when the parent is not a clip; pageElement() then searches the parent itself.
    parents = dynamic_cast<engine::Clip*>(parent());
}

void LessonController::playIntro() {
    if (record_.intro.empty()) {
        return;
    }
    _introSound = lesson::soundAsset(record_.intro);
    lesson::playOneShot(_introSound);
}

void LessonController::wireItemButtons() {
    engine::Container* buttons = itemContainer();
    if (buttons == nullptr) {
        return;
    }
    const auto handler = record_.secondHandlerName ? &LessonController::play2BtnHandler
                                                   : &LessonController::playBtnHandler;
    for (const auto& child : buttons->children()) {
        // Children of other kinds, such as decoration, get no listener.
        if (dynamic_cast<engine::Button*>(child.get()) != nullptr) {
            child->on(engine::PointerEvent::TAP, this, handler);
        }
    }
}

void LessonController::startHighlight() {
    // Both lambdas call virtual methods, so a variant's own clip and elements are highlighted
    // without further wiring.
    highlight_ = std::make_unique<lesson::ItemHighlight>(
        *this, [this] { return speakingClip(); },
        [this](const std::string& label) { return speakingElement(label); });
    engine::Runtime::current().addEnterFrame(
        [this] {
            if (highlight_) {
                highlight_->update();
            }
        },
        weak_from_this());
}

// ----- taps -----

void LessonController::playBtnHandler(engine::Event& e) {
    itemTapOf(e);
}

void LessonController::play2BtnHandler(engine::Event& e) {
    itemTapOf(e);
}

void LessonController::itemTapOf(engine::Event& e) {
    // The current target is the object the handler was attached to, so its name identifies the
    // item.
    auto* button = dynamic_cast<engine::DisplayObject*>(e.currentTarget());
    if (button == nullptr || !tapCounts()) {
        return;
    }
    tapItem(lesson::keyOfButton(button->name()));
}

void LessonController::tapItem(const std::string& key) {
    // The hook runs once the segment has started; if it returns false, the tap does not count and
    // the label is not noted.
    if (lesson::tapItem(pageClip("mcSound1"), key,
                        [this](const std::string& label) { return afterItemPlayed(label); })) {
        noteSpokenItem(lesson::segmentLabel(key));
    }
}

LessonController::SpokenItem LessonController::lastSpokenItem() const {
    engine::Clip* clip = lastSpokenLabel_.empty() ? nullptr : speakingClip();
    // The label is checked against the clip found now, so a caller never gets a label that this
    // clip cannot play.
    if (clip == nullptr || !clip->hasLabel(lastSpokenLabel_)) {
        return {};
    }
    return {clip, lastSpokenLabel_};
}

// ----- the page's elements -----

engine::DisplayObject* LessonController::pageElement(const std::string& name) const {
    // Sound clips and other page elements are siblings of this controller, hence the search in the
    // parent rather than here.
    engine::Container* page = parents != nullptr ? parents : parent();
    return page != nullptr ? page->childByName(name) : nullptr;
}

engine::Clip* LessonController::pageClip(const std::string& name) const {
    return dynamic_cast<engine::Clip*>(pageElement(name));
}

engine::DisplayObject* LessonController::ownElement(const std::string& name) const {
    return childByName(name);
}

engine::Container* LessonController::itemContainer() const {
    return record_.container.empty()
               ? nullptr
               : dynamic_cast<engine::Container*>(childByName(record_.container));
}

// ----- the highlight -----

engine::Clip* LessonController::speakingClip() const {
    return pageClip("mcSound1");
}

engine::DisplayObject* LessonController::speakingElement(const std::string& label) const {
    engine::Container* buttons = itemContainer();
    // A usable label is "_" plus at least one character: "_12" leads to "btn12", while "_" alone
    // or a label without the underscore stands for no button.
    if (buttons == nullptr || label.size() < 2 || label[0] != '_') {
        return nullptr;
    }
    return buttons->childByName("btn" + label.substr(1));
}

std::string LessonController::highlighted() const {
    return highlight_ ? highlight_->targetName() : "none";
}

bool LessonController::automationField(const std::string& field, std::string& value) const {
    if (field == "highlighted") {
        value = highlighted();
        return true;
    }
    // Unknown fields pass to the base class, so its own fields stay readable.
    return Clip::automationField(field, value);
}

}  // namespace lumivara
