#pragma once
// A lesson page as its author writes it: content/pages/pNN.page (docs/PAGE_FORMAT.md). The
// parser only reads and checks the statements; PageVoice makes its voice scripts and
// PageLibraryText its symbols.

#include <string>
#include <vector>

#include "tools/content_build/VoiceScript.h"

namespace contentbuild {

/// One segment of a sound section, in written order.
struct PageSegment {
    enum class Kind { LeadIn, Heading, Item, Note, Segment };
    Kind kind = Kind::Segment;
    /// What an item's button shows (items only).
    std::string printed;
    std::vector<VoicePart> parts;
    int line = 0;
    /// The segment's label: "" (a lead-in), "_takhti1_head", or "_" + its number.
    std::string label;
};

/// `sound ELEMENT CLASS` and the segments below it.
struct PageSound {
    std::string element;  // mcSound1, mcSound2, mcHeadSnd, no1, mcSubTitle
    std::string className;
    std::vector<PageSegment> segments;
    int line = 0;

    bool hasLeadIn() const;
};

/// `button NAME TEXT`: a named button of the controller.
struct PageButton {
    std::string name;
    std::string text;
    int line = 0;
};

/// An item of the page's grid: its printed text and the segment number it plays.
struct PageItem {
    std::string printed;
    int number = 0;
    int line = 0;
};

struct PageSource {
    std::string file;  // "pages/p18.page"
    int page = 0;
    int line = 0;  // of the `page` statement
    std::string controller;
    int controllerLine = 0;
    std::string container = "btnCon1";
    bool random = false;
    bool isLong = false;
    std::string title;
    std::string instruction;
    int columns = 0;        // 0: chosen from the items
    double cellHeight = 0;  // 0: from the page
    double size = 0;        // 0: from the cell
    int layoutLine = 0;     // the first of columns/cell-height/size, for layout errors
    std::vector<PageSound> sounds;
    /// Items written before any sound section: printed only, spoken by a clip of the code.
    std::vector<PageItem> freeItems;
    std::string subtitle;
    int subtitleLine = 0;
    std::vector<PageButton> buttons;
    bool icon = false;
    bool indicator = false;
    std::string introClass;
    int introFrames = 0;
    int introLine = 0;

    /// "p18": the prefix of every symbol and recording the page makes.
    std::string prefix() const;
    /// The symbol of one of the page's elements: "p18_mcSound1".
    std::string symbolOf(const std::string& element) const { return prefix() + "_" + element; }
    const PageSound* sound(const std::string& element) const;
    /// The grid's items: mcSound1's items, or the items written outside a sound section.
    std::vector<PageItem> items() const;
};

/// Parses a page file shown as `file` ("pages/p18.page"). Every fault is appended to `errors` as
/// "FILE:LINE: fault".
PageSource parsePageSource(const std::string& text, const std::string& file,
                           std::vector<std::string>& errors);

/// The segment label of the heading.
inline constexpr const char* kHeadingLabel = "_takhti1_head";

}  // namespace contentbuild
