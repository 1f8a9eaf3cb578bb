/*
 * Edits to text, format or box bump a version and mark the display changed, which tells a renderer
 * its cached layout is stale. Typing filters one character, then passes the whole new string to
 * setText. Sizes come from one measurer shared by all fields.
 */
#include "engine/display/TextField.h"

#include <algorithm>

namespace engine {

namespace {

class EstimatingMeasurer final : public TextMeasurer {
  public:
    void measure(const TextField& f, double& w, double& h) override {
        const double chars = static_cast<double>(decodeUtf8(f.text()).size());
        // Ten code points at size 32 give 160 wide; wrapping is ignored and height is that of one
        // line.
        w = chars * f.format().size * 0.5;
        h = f.text().empty() ? 0 : f.format().size * 1.2 * f.format().lineSpacing;
    }
};

std::shared_ptr<TextMeasurer>& measurer() {
    static std::shared_ptr<TextMeasurer> m = std::make_shared<EstimatingMeasurer>();
    return m;
}

}  // namespace

void TextField::setMeasurer(std::shared_ptr<TextMeasurer> m) {
    // Null brings back the estimator, so measuring never meets a null pointer.
    measurer() = m ? std::move(m) : std::make_shared<EstimatingMeasurer>();
}

void TextField::changed() {
    ++version_;
    markDisplayChanged();
}

void TextField::setText(std::string text) {
    // Equal text keeps the version, and with it any layout cached against it.
    if (text != text_) {
        text_ = std::move(text);
        changed();
    }
}

void TextField::setFormat(const TextFormat& format) {
    if (!(format == format_)) {
        format_ = format;
        changed();
    }
}

void TextField::setBoxSize(double w, double h) {
    boxWidth_ = std::max(0.0, w);
    boxHeight_ = std::max(0.0, h);
    changed();
}

bool TextField::typeCharacter(char32_t code) {
    if (code == 8) {
        std::u32string chars = decodeUtf8(text_);
        if (chars.empty()) {
            return false;
        }
        // Removes a whole code point, never part of a UTF-8 sequence; a combining mark goes before
        // its base letter.
        chars.pop_back();
        setText(encodeUtf8(chars));
        return true;
    }
    // Surrogates and values above 0x10FFFF are not valid code points to encode.
    if (code < 0x20 || code == 0x7F || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
    }
    if (!restrict_.accepts(code)) {
        return false;
    }
    // The limit counts code points, not bytes.
    if (maxChars_ > 0 && static_cast<int>(decodeUtf8(text_).size()) >= maxChars_) {
        return false;
    }
    std::string next = text_;
    appendUtf8(next, code);
    setText(std::move(next));
    return true;
}

double TextField::textWidth() const {
    double w = 0, h = 0;
    measurer()->measure(*this, w, h);
    return w;
}

double TextField::textHeight() const {
    double w = 0, h = 0;
    measurer()->measure(*this, w, h);
    return h;
}

bool TextField::automationField(const std::string& field, std::string& value) const {
    if (field == "restrict") {
        value = restrict_.pattern();
        return true;
    }
    if (field == "maxChars") {
        value = std::to_string(maxChars_);
        return true;
    }
    return false;
}

}  // namespace engine
