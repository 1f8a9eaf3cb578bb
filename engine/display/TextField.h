#pragma once
// A text field as a model: its text, how it is set (font, size, colour, alignment, wrapping, a
// separate colour for vowel marks) and, for input fields, which characters it accepts. Layout
// and drawing belong to the text renderer, which plugs in through TextMeasurer.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/CharRestriction.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Shape.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextFieldType { Static, Dynamic, Input };

struct TextFormat {
    std::string font =
        "sans";  // a family the text renderer knows: "naskh", "quran", "nastaliq", "sans"
    double size = 32;
    Rgba color = 0x000000ff;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    bool wordWrap = false;
    double lineSpacing = 1.0;  // multiple of the font's natural line height
    /// When non-zero, combining marks (harakat, shadda, sukun, tanween...) draw in this colour.
    Rgba markColor = 0;

    bool operator==(const TextFormat&) const = default;
};

class TextField;

/// Measures laid-out text. The default guesses from the character count; the media layer
/// installs one that shapes the text for real.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    /// Width and height of the text as laid out in the field's box.
    virtual void measure(const TextField& field, double& width, double& height) = 0;
};

class TextField : public DisplayObject {
  public:
    const char* kind() const override { return "text"; }
    bool interactive() const override { return type_ != TextFieldType::Static; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    /// Adds at the end, as typing does; ignores the restriction (code may write what it likes).
    void appendText(const std::string& text) { setText(text_ + text); }

    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);

    TextFieldType type() const { return type_; }
    void setType(TextFieldType type) { type_ = type; }

    const CharRestriction& restriction() const { return restrict_; }
    void setRestrict(std::string_view pattern) { restrict_ = CharRestriction(pattern); }
    /// 0: no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n; }

    /// Applies one typed character as an input field does: backspace (8) deletes the last
    /// character, Enter (13) and other control codes change nothing, anything else is added if
    /// the restriction accepts it and the field has room. Returns true if the text changed.
    bool typeCharacter(char32_t code);

    /// The field's box in local units.
    void setBoxSize(double w, double h);
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    Rect localBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }

    /// Size of the laid-out text, for layout.
    double textWidth() const;
    double textHeight() const;

    /// Bumped whenever text or format changes, so a renderer can keep its layout until then.
    std::uint64_t version() const { return version_; }
    /// A slot for the renderer's cached layout of this field.
    std::shared_ptr<void>& layoutCache() const { return layoutCache_; }

    static void setMeasurer(std::shared_ptr<TextMeasurer> measurer);

    bool automationField(const std::string& field, std::string& value) const override;

  private:
    void changed();

    std::string text_;
    TextFormat format_;
    TextFieldType type_ = TextFieldType::Dynamic;
    CharRestriction restrict_;
    int maxChars_ = 0;
    double boxWidth_ = 100;
    double boxHeight_ = 40;
    std::uint64_t version_ = 1;
    mutable std::shared_ptr<void> layoutCache_;
};

}  // namespace engine
