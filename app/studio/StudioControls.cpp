/*
 * Builds the studio's buttons and chips as containers holding a rounded face and centred text.
 * makeControl() adds two named text fields and fills them through setControlFace(), which finds
 * them again by name, so the same call can later change the words without rebuilding. Sizes are
 * fractions of the given place, with upper bounds on a control's type and on the corners.
 */
#include "app/studio/StudioControls.h"

#include "engine/display/TextField.h"

namespace lumivara::studio {

namespace {
constexpr const char* kUrdu = "txtUrdu";
constexpr const char* kEnglish = "txtEnglish";

// The box is drawn from the container's own origin, because the container carries place.x and
// place.y. A height of 92 gives corners of 30 (92 / 3 is over the cap); a chip 39 high gives 13.
std::shared_ptr<engine::Shape> face(const ControlPlace& place, engine::Rgba fill,
                                    engine::Rgba stroke, double strokeWidth) {
    auto shape = std::make_shared<engine::Shape>();
    engine::ShapeCommand box;
    box.kind = engine::ShapeCommand::Kind::RoundRect;
    box.rect = {0, 0, place.w, place.h};
    box.cornerRadius = std::min(place.h / 3, 30.0);
    box.fill = engine::Paint::solid(fill);
    box.strokeColor = stroke;
    box.strokeWidth = strokeWidth;
    shape->add(box);
    return shape;
}

std::shared_ptr<engine::TextField> label(const std::string& name, const std::string& font,
                                         double size, double y, double w, double h,
                                         engine::Rgba color) {
    auto text = std::make_shared<engine::TextField>();
    text->setName(name);
    text->setType(engine::TextFieldType::Static);  // the press goes to the control
    engine::TextFormat format;
    format.font = font;
    format.size = size;
    format.color = color;
    format.align = engine::TextAlign::Center;
    text->setFormat(format);
    text->setBoxSize(w, h);
    text->setY(y);
    return text;
}
}  // namespace

std::shared_ptr<engine::Container> makeControl(const std::string& name, const ControlFace& words,
                                               const ControlPlace& place) {
    auto control = std::make_shared<engine::Container>();
    control->setName(name);
    control->setX(place.x);
    control->setY(place.y);
    // With its children out of pointer handling, a tap belongs to the container, which is where
    // the screen attaches its handler.
    control->setMouseChildren(false);
    control->addChild(face(place, place.fill, 0xe8c46aff, 3));
    // The Urdu word over the upper part, its gloss in the lower third.
    control->addChild(label(kUrdu, "nastaliq", std::min(30.0, place.h * 0.3), place.h * 0.04,
                            place.w, place.h * 0.6, 0xffffffff));
    control->addChild(label(kEnglish, "sans", std::min(18.0, place.h * 0.2), place.h * 0.7, place.w,
                            place.h * 0.28, 0xe4f1eaff));
    // Comes after both labels are added, since it looks them up among the children.
    setControlFace(*control, words);
    return control;
}

void setControlFace(engine::Container& control, const ControlFace& words) {
    if (auto* urdu = control.childAs<engine::TextField>(kUrdu)) {
        urdu->setText(words.urdu);
    }
    if (auto* english = control.childAs<engine::TextField>(kEnglish)) {
        english->setText(words.english);
    }
}

// The two settings go together: alpha changes only the look, and the mouse setting is what stops
// taps.
void setControlEnabled(engine::Container& control, bool enabled) {
    control.setAlpha(enabled ? 1.0 : 0.35);
    control.setMouseEnabled(enabled);
}

std::shared_ptr<engine::Container> makeChip(const std::string& name, int number,
                                            const ControlPlace& place, ChipState state,
                                            bool current) {
    // Both tables are indexed by the value of ChipState, so their order must follow Synthesised,
    // Recorded, Unsaved.
    static constexpr engine::Rgba kFill[] = {0xd9d2c3ff, 0x3aa56aff, 0xe8a33aff};
    static constexpr engine::Rgba kInk[] = {0x5b5346ff, 0xffffffff, 0xffffffff};
    const auto index = static_cast<std::size_t>(state);
    auto chip = std::make_shared<engine::Container>();
    chip->setName(name);
    chip->setX(place.x);
    chip->setY(place.y);
    chip->setMouseChildren(false);
    // A chip that is not current gets a fully transparent stroke of width 0.
    chip->addChild(face(place, kFill[index], current ? 0x1b4a46ff : 0x00000000, current ? 4 : 0));
    auto text = label("txtNumber", "sans", place.h * 0.5, place.h * 0.2, place.w, place.h * 0.6,
                      kInk[index]);
    text->setText(std::to_string(number));
    chip->addChild(text);
    return chip;
}

}  // namespace lumivara::studio
