#pragma once
// Where a text's ink falls, measured with the app's own fonts and shaper, so that generated art
// can keep every letter, mark and descender inside its tile. A text box's origin is its top-left
// corner; the app draws the text from there, lines from the top, aligned in the box's width.

#include <map>
#include <memory>
#include <string>

#include "engine/display/TextField.h"

namespace engine {
class FontLibrary;
class TextShaper;
}  // namespace engine

namespace contentbuild {

struct InkBox {
    double left = 0, top = 0, right = 0, bottom = 0;  // in the box's units
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

class TextInk {
  public:
    /// Loads the standard fonts the app loads (from the system's font folders).
    TextInk();
    ~TextInk();
    TextInk(const TextInk&) = delete;
    TextInk& operator=(const TextInk&) = delete;

    /// Whether any font loaded; without fonts the measures are estimates from the size.
    bool measures() const { return faces_ > 0; }
    /// The ink of `text` laid out in a box `boxWidth` wide (unwrapped unless the format wraps).
    InkBox ink(const std::string& text, const engine::TextFormat& format, double boxWidth);

  private:
    InkBox measure(const std::string& text, const engine::TextFormat& format, double boxWidth);

    /// Layouts repeat while a page tries sizes and columns; rasterising is the costly part.
    std::map<std::string, InkBox> measured_;
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<engine::TextShaper> shaper_;
    int faces_ = 0;
};

}  // namespace contentbuild
