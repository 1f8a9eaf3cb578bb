#pragma once
// A text laid out for drawing: glyphs with their positions, line by line, in the text box's
// local units (origin at the box's top-left corner, y down). Positions do not depend on the
// scale the text is later drawn at.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FontFace;

struct PlacedGlyph {
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    double x = 0;  // pen position on the baseline
    double y = 0;
    /// Index of the source character (in code points) this glyph was made from.
    std::uint32_t cluster = 0;
    /// Made from a combining mark, so drawn in the mark colour when the format has one.
    bool mark = false;
};

struct TextLine {
    double left = 0;   // x of the line's first glyph after alignment
    double width = 0;  // without trailing spaces
    double top = 0;
    double baseline = 0;
    double height = 0;
    int firstGlyph = 0;
    int glyphCount = 0;
    std::uint32_t start = 0;  // source characters [start, end)
    std::uint32_t end = 0;
};

struct TextLayout {
    std::u32string text;              // the source, decoded
    double size = 0;                  // em size in local units
    std::vector<PlacedGlyph> glyphs;  // in visual order, line after line
    std::vector<TextLine> lines;
    double width = 0;   // widest line
    double height = 0;  // all lines
};

}  // namespace engine
