/*
 * Lets a strip of content be dragged sideways behind a mask. The frame script applies the mask and
 * sets up a kinetic scroller; from then on a pointer down begins a drag, moves feed it and an up
 * releases it. The handlers share _mouseOver, which is true from an accepted down until the next
 * up and so marks a drag, not hovering.
 */
#include "app/timeline/about/mcAppWithMask_9.h"

#include "app/Constants.h"
#include "engine/input/InputEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scroll/KineticScroller.h"

namespace lumivara {

namespace {
constexpr double kScrollSeconds = 0.5;
constexpr double kHoldDistance = 10;
constexpr double kStartPercent = 25;
}  // namespace

mcAppWithMask_9::mcAppWithMask_9() {
    addFrameScript(1, [this] { frame1(); });
}

mcAppWithMask_9::~mcAppWithMask_9() = default;

void mcAppWithMask_9::frame1() {
    stop();
    setVisible(Constants::isGooglePlayStore);
    MASK_WIDTH = Constants::STAGE_WIDTH;
    MASK_HEIGHT = 158;
    _mouseOver = false;
    _content1 = childByName("mcApps");
    if (_content1 != nullptr) {
        _content1->setMask(childByName("mcMask"));
    }
    // Runs last because it needs the mask size and _content1 set above.
    setScroller1();
}

void mcAppWithMask_9::setScroller1() {
    if (_content1 == nullptr) {
        return;
    }
    _content1->on(engine::PointerEvent::DOWN, this, &mcAppWithMask_9::onTouch1Down);
    _content1->on(engine::PointerEvent::MOVE, this, &mcAppWithMask_9::onTouch1Move);
    // Listens on the stage, so a release outside the strip still ends the drag. Otherwise
    // _mouseOver would stay true and block later downs.
    engine::Runtime::current().stage().on(engine::PointerEvent::UP, this,
                                          &mcAppWithMask_9::onTouch1Up);
    // A scroller that already exists is reused, but the settings below are applied again, which
    // puts the strip back at 25 percent.
    if (!_scroller1) {
        _scroller1 = std::make_unique<engine::KineticScroller>();
    }
    _scroller1->setViewportSize(MASK_WIDTH, MASK_HEIGHT);
    _scroller1->setContent(_content1);
    _scroller1->setAxis(engine::ScrollAxis::Horizontal);
    _scroller1->setEase(engine::ease::expoOut);
    _scroller1->setDuration(kScrollSeconds);
    _scroller1->setHoldDistance(kHoldDistance);
    _scroller1->setSticky(false);
    _scroller1->setScrollPercent(kStartPercent);
}

void mcAppWithMask_9::onTouch1Down(engine::Event& e) {
    auto* pointer = dynamic_cast<engine::PointerEvent*>(&e);
    // A second down during a drag is ignored, so the drag keeps its starting point.
    if (pointer == nullptr || _mouseOver || !_scroller1) {
        return;
    }
    _scroller1->beginDrag(pointer->stagePoint());
    _mouseOver = true;
}

void mcAppWithMask_9::onTouch1Move(engine::Event& e) {
    auto* pointer = dynamic_cast<engine::PointerEvent*>(&e);
    if (pointer != nullptr && _mouseOver && _scroller1) {
        _scroller1->dragTo(pointer->stagePoint());
    }
}

void mcAppWithMask_9::onTouch1Up(engine::Event&) {
    // The stage also reports releases of presses that began elsewhere.
    if (!_mouseOver) {
        return;
    }
    _mouseOver = false;
    if (_scroller1) {
        _scroller1->release();
    }
}

bool mcAppWithMask_9::automationField(const std::string& field, std::string& value) const {
    if (field == "_mouseOver") {
        value = _mouseOver ? "true" : "false";
    } else {
        return Clip::automationField(field, value);
    }
    return true;
}

engine::ClassNeeds mcAppWithMask_9::needs() {
    engine::ClassNeeds n;
    n.elements = {"mcApps", "mcMask"};
    return n;
}

}  // namespace lumivara
