#pragma once
// Splits a paragraph into runs that can each be shaped in one go: one bidirectional level
// (FriBidi), one script and one font. The font is chosen per cluster (a character with the
// marks and joiners that follow it) as the first face of the fallback chain that has every
// character of the cluster, so a mark is always drawn and placed by the font of its letter.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class FontFace;

/// The fallback chains for one format: for Arabic-script characters and for the rest. Both
/// start with the format's own face.
struct FontChains {
    std::vector<FontFace*> arabic;
    std::vector<FontFace*> other;
};

struct TextRun {
    std::uint32_t start = 0;  // paragraph indices [start, end)
    std::uint32_t end = 0;
    int level = 0;  // odd: right to left
    FontFace* face = nullptr;
    std::uint32_t script = 0;  // an hb_script_t
};

/// Splits paragraphs into runs. Keeps its working buffers between paragraphs, which saves
/// allocations when many texts are laid out.
class ParagraphItemizer {
  public:
    /// The runs of `para`, in logical order, covering it without gaps. `missing` receives each
    /// character no face has (shown as the first face's box). The result stays valid until the
    /// next call.
    const std::vector<TextRun>& itemize(std::u32string_view para, const FontChains& chains,
                                        std::vector<char32_t>* missing = nullptr);

  private:
    void bidiLevels(std::u32string_view para);
    void scripts(std::u32string_view para);
    void faces(std::u32string_view para, const FontChains& chains, std::vector<char32_t>* missing);

    std::vector<std::uint32_t> types_;  // FriBidiCharType
    std::vector<std::uint32_t> brackets_;
    std::vector<std::int8_t> fribidiLevels_;  // FriBidiLevel
    std::vector<int> levels_;
    std::vector<std::uint32_t> scripts_;  // hb_script_t
    std::vector<FontFace*> faces_;
    std::vector<TextRun> runs_;
};

/// The order in which to lay out items of the given levels from left to right (the
/// bidirectional algorithm's rule L2: from the highest level down to the lowest odd one,
/// reverse every stretch at that level or above).
std::vector<std::size_t> visualOrder(const std::vector<int>& levels);

}  // namespace engine
