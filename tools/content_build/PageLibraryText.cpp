/*
 * Turns one lesson page's description into library text: the symbols the page is drawn from and
 * the lines that place them in the book. PageWriter first lays the page out from top to bottom,
 * each step starting at the cursor the one before it left, and then writes the symbols from the
 * positions kept in its members. Text is placed by the measured extent of its ink, so nearly every
 * position starts from a TextInk measurement. Faults are collected with a file and line, and a
 * single one makes the result empty.
 */
#include "tools/content_build/PageLibraryText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "tools/content_build/PageGrid.h"

namespace contentbuild {

namespace {

// The book's own colours (content/library/book.lib, the card of its other pages).
constexpr const char* kCardFill = "#fffdf7";
constexpr const char* kInk = "#1b4a46";
constexpr const char* kMarks = "#c0392b";
constexpr const char* kMarksOnDark = "#ffa28f";  // the marks' red, light enough for the dark badge
constexpr const char* kCream = "#fff3d6";
constexpr const char* kTile = "fill=#fbf1dc stroke=#e2c98f strokeWidth=2";
constexpr const char* kTilePressed = "fill=#f3e6c8 stroke=#d8b46a strokeWidth=2";
constexpr const char* kTeal = "#2d7f76";

// writeController draws the band and rule with literal numbers: the band from 14 for 132, to 146,
// then a rule 4 high, to 150. Change them together with this.
constexpr double kBandBottom = 150;  // the header band and its gold rule
constexpr double kContentLeft = 40;
constexpr double kContentWidth = 670;
/// The lowest a page that does not scroll may draw: its card ends at 1010.
constexpr double kLastRow = 990;
// writeIcon draws its disc with literal numbers for this size (88 across, centre at 44), so a
// change here must be carried there too.
constexpr double kSlotSize = 88;
constexpr double kSlotGap = 12;
constexpr double kBadgePadding = 7;    // between a badge's edge and its text's ink
constexpr double kTallestBadge = 120;  // the indicator's, for items with marks above and below

// Rounds to one decimal and drops it for whole numbers: 12.34 gives "12.3" and 12.04 gives "12".
// For -0.04 the rounding gives a negative zero, which adding 0.0 turns into a plain one.
std::string num(double v) {
    const double r = std::round(v * 10) / 10 + 0.0;  // no "-0"
    char text[32];
    if (r == std::floor(r)) {
        std::snprintf(text, sizeof text, "%.0f", r);
    } else {
        std::snprintf(text, sizeof text, "%.1f", r);
    }
    return text;
}

// A line break becomes a backslash and an n, so a text of several lines stays on one line of the
// library. Backslashes already in the text are doubled, which keeps them distinct from that
// escape.
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

/// Whether a text is Arabic to be read (set in the Quranic face) rather than Urdu (Nastaliq): a
/// vocalised text carries a vowel sign on most letters, Urdu only now and then (an izafat zer).
bool readAsArabic(const std::string& text) {
    int letters = 0, marks = 0;
    // Looks at the UTF-8 bytes in pairs and steps over both when they form a mark or a letter,
    // otherwise over one. An empty text never enters the loop.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(text[i + 1]);
        // U+064B..U+0652 and U+0670 are D9 8B..D9 92 and D9 B0; letters are the rest of D8..DB.
        if (a == 0xd9 && ((b >= 0x8b && b <= 0x92) || b == 0xb0)) {
            // This test has to come before the one for letters, since the marks' lead byte D9 also
            // lies in D8..DB and they would be counted as letters.
            ++marks;
            ++i;
        } else if (a >= 0xd8 && a <= 0xdb) {
            ++letters;
            ++i;
        }
    }
    // At least four marks to ten letters: 2 marks on 5 letters pass (20 >= 20), 1 mark on 5 does
    // not (10 < 20). A bare letter without a mark therefore counts as Urdu.
    return letters > 0 && marks * 10 >= letters * 4;
}

engine::TextFormat format(const std::string& font, double size,
                          engine::TextAlign align = engine::TextAlign::Center) {
    engine::TextFormat f;
    f.font = font;
    f.size = size;
    f.align = align;
    if (font == "quran") {
        f.markColor = 0xc0392bff;  // as drawn, marks in their colour (the shaper splits آ so)
    }
    return f;
}

/// Where a one-line text goes: its box and its size, the ink inside.
struct PlacedText {
    double x = 0, y = 0, w = 0, h = 0, size = 0;
    // Top and bottom count from the box's own y. After fitLine, left and right count from the x it
    // was given, because its shift has been added to them.
    InkBox ink;
};

/// The text at `size`, made smaller (down to `smallest`) until its ink is no wider than
/// `width`; its box `width` wide at x (moved by what ink a swash puts outside it), its ink's
/// top at `inkTop`.
bool fitLine(TextInk& ink, const std::string& text, const std::string& font, double size,
             double smallest, double x, double width, double inkTop, engine::TextAlign align,
             PlacedText& out) {
    // The first size that fits wins, and `smallest` itself is still tried. Passing the same value
    // for both sizes measures exactly once, which layOutButtons uses to shrink a board step by
    // step. When nothing fits, `out` is left as it was.
    for (double s = size; s >= smallest; s -= 1) {
        const InkBox box = ink.ink(text, format(font, s, align), width);
        if (box.width() <= width) {
            // At most one of the two terms is non-zero, as the ink is no wider than the box. In a
            // box 450 wide, ink from -5 to 440 moves right by 5, and ink from 10 to 455 moves left
            // by 5.
            const double shift = std::max(0.0, -box.left) - std::max(0.0, box.right - width);
            // The box goes up by the ink's own top, so that the ink and not the box starts at
            // `inkTop`: with inkTop 162 and ink starting 12 down, y is 150.
            out = {std::round(x + shift), std::round(inkTop - box.top), width, 0, s, box};
            out.ink.left += shift;
            out.ink.right += shift;
            out.h = std::ceil(std::max(box.bottom, 0.0) + 4);
            return true;
        }
    }
    return false;
}

// `extra` follows the name directly and must bring its own leading space, as in " frames=3". The
// marks' colour is written for the Quranic face and left out for others.
std::string textLine(const std::string& name, const PlacedText& t, const std::string& font,
                     const std::string& color, const char* align, const std::string& text,
                     const std::string& extra = "", const char* markColor = kMarks) {
    std::string marks = font == "quran" ? std::string(" marks=") + markColor : "";
    return "  text " + name + extra + " x=" + num(t.x) + " y=" + num(t.y) + " w=" + num(t.w) +
           " h=" + num(t.h) + " font=" + font + " size=" + num(t.size) + " color=" + color + marks +
           " align=" + align + " " + quote(text) + "\n";
}

class PageWriter {
  public:
    PageWriter(const PageSource& page, const engine::SymbolDef* mainClip, TextInk& ink,
               std::vector<std::string>& errors)
        : page_(page), main_(mainClip), ink_(ink), errors_(errors), p_(page.prefix()) {}

    // The four layout steps must run in this order, since each reads the cursor_ left by the last.
    // They all run even after a fault, so the author gets the faults of the whole page at once.
    // The check comes before any symbol is written from a layout that failed.
    std::string write() {
        out_ = "# Made by the content build from " + page_.file +
               "; edit that file, not this "
               "one.\n";
        layOutHeader();
        layOutButtons();
        layOutSubtitle();
        layOutGrid();
        if (!ok_) {
            return {};
        }
        writeItems();
        writeNamedButtons();
        writeIcon();
        writeIndicator();
        writeIntro();
        writeController();
        writeSubtitle();
        writePlacement();
        return out_;
    }

  private:
    // A line of zero or less means that none is known, and the page's own line is given instead.
    // ok_ is not set back to true, so a later step that succeeds does not hide an earlier fault.
    void fail(int line, const std::string& fault) {
        errors_.push_back(page_.file + ":" + std::to_string(line > 0 ? line : page_.line) + ": " +
                          fault);
        ok_ = false;
    }

    // ----- layout, top to bottom -----

    void layOutHeader() {
        // Badges of the controller and the intro clip sit left of the instruction.
        double slotX = kContentLeft;
        // Hands out the next free x and moves on by the width and a gap. With an icon and an intro
        // clip the icon gets 40, the intro 140, and slotX ends at 240.
        auto slot = [&](double width) {
            const double x = slotX;
            slotX += width + kSlotGap;
            return x;
        };
        if (page_.icon) {
            iconX_ = slot(kSlotSize);
        }
        if (page_.indicator) {
            // This call also sets indicatorHeight_, which the row's height below depends on.
            indicatorWidth_ = indicatorBadgeWidth();
            indicatorX_ = slot(indicatorWidth_);
        }
        if (!page_.introClass.empty()) {
            introX_ = slot(kSlotSize);
        }
        const bool slots = slotX > kContentLeft;
        const double slotY = kBandBottom + 8;

        if (!page_.title.empty() && !fitLine(ink_, page_.title, "nastaliq", 46, 30, 250, 450, 0,
                                             engine::TextAlign::Right, title_)) {
            fail(page_.line, "the title does not fit the header band even at size 30");
        }
        // The title's ink centred in the band (y 14..146).
        title_.y = std::round(14 + (132 - title_.ink.height()) / 2 - title_.ink.top);
        title_.h = std::ceil(title_.ink.bottom + 4);

        // Without an indicator its height is still 0, and the row is as high as the other badges,
        // 88.
        const double slotHeight = std::max(kSlotSize, indicatorHeight_);
        double rowBottom = slots ? slotY + slotHeight : kBandBottom;
        if (!page_.instruction.empty()) {
            // The line ends at x=690 either way. Beside a single icon it starts at 144 and has 546
            // to fill; without badges it starts at 60 and has 630.
            const double left = slots ? slotX + 4 : 60;
            const double width = 690 - left;
            if (!fitLine(ink_, page_.instruction, "nastaliq", 28, 20, left, width, slotY + 4,
                         engine::TextAlign::Center, instruction_)) {
                fail(page_.line,
                     "the instruction is longer than one line even at size 20; "
                     "shorten it");
            }
            if (slots) {  // level with the badges beside it
                // fitLine has already put the ink 4 below the row's top, hence the -4. In a row 88
                // high, ink 40 high moves down by 20 and so has 24 above and below it. Ink too
                // tall for this is not moved up.
                instruction_.y +=
                    std::round(std::max(0.0, (slotHeight - instruction_.ink.height()) / 2 - 4));
            }
            rowBottom = std::max(rowBottom, slotY + 4 + instruction_.ink.height());
        }
        slotY_ = slotY;
        drawnBottom_ = rowBottom;
        cursor_ = rowBottom + 16;
    }

    /// Sets the indicator's item size and height; returns its width.
    double indicatorBadgeWidth() {
        // An empty list to refer to when the page has no mcSound1. The badge then takes its least
        // size, 120 by 88.
        static const std::vector<PageSegment> none;
        const PageSound* main = page_.sound("mcSound1");
        const std::vector<PageSegment>& segments = main != nullptr ? main->segments : none;
        // The items as large as a badge somewhat taller than the row's others holds them all,
        // marks included; the badge grows to hold the tallest.
        double tallest = 0;
        // Tries 66, 64 and so on. badgeSize reads indicatorItemSize_, so each turn measures the
        // items at the new size, and the value at the break is the one writeIndicator draws with.
        for (;; indicatorItemSize_ -= 2) {
            tallest = 0;
            for (const PageSegment& s : segments) {
                if (s.kind == PageSegment::Kind::Item) {
                    tallest = std::max(
                        tallest, ink_.ink(s.printed, format("quran", badgeSize(s)), 0).height());
                }
            }
            // The ink may be 120 - 2 * 7 = 106 high. At 36 the search ends whatever the height,
            // and the badge grows instead.
            if (indicatorItemSize_ <= 36 || tallest <= kTallestBadge - 2 * kBadgePadding) {
                break;
            }
        }
        // Ink 90 high makes a badge of 104; ink 60 high would need 74 and gets the row's 88.
        indicatorHeight_ = std::max(kSlotSize, std::ceil(tallest + 2 * kBadgePadding));
        double widest = 0;
        for (const PageSegment& s : segments) {
            if (const std::string text = badgeText(s); !text.empty()) {
                widest =
                    std::max(widest, ink_.ink(text, format(badgeFont(s), badgeSize(s)), 0).width());
            }
        }
        return std::clamp(std::ceil(widest + 40), 120.0, 300.0);
    }

    static std::string fontOf(const std::string& text) {
        return readAsArabic(text) ? "quran" : "nastaliq";
    }

    void layOutButtons() {
        if (page_.buttons.empty()) {
            return;
        }
        // x is the right edge of the next button. Buttons are placed leftwards from 710, and
        // rowTop and rowHeight describe the row being filled.
        double x = kContentLeft + kContentWidth;  // right to left
        double rowTop = cursor_, rowHeight = 0;
        // Closes the row. An empty row adds neither height nor gap, so a board that comes first
        // starts right at the cursor.
        auto newRow = [&] {
            x = kContentLeft + kContentWidth;
            rowTop += rowHeight + (rowHeight > 0 ? kTileGap : 0);
            rowHeight = 0;
        };
        for (const PageButton& b : page_.buttons) {
            // A button of several lines is a board: a row of its own, centred, square-cornered.
            const bool board = b.text.find('\n') != std::string::npos;
            const std::string font = fontOf(b.text);
            PlacedText t;
            if (!fitLine(ink_, b.text, font, font == "quran" ? 48 : 34, 22, 0, kContentWidth - 48,
                         0, engine::TextAlign::Center, t)) {
                fail(b.line, "button " + b.name + "'s text is wider than the page; shorten it");
                // The other buttons are still laid out, so that their faults are reported in the
                // same run.
                continue;
            }
            if (board && !page_.isLong) {
                // A board takes what room the page has left below it.
                const double room = kLastRow - (rowTop + rowHeight + kTileGap);
                // Shrinks the text by 2 at a time until its ink, the padding and 8 more fit the
                // room, or the size is down to 24. With a row 96 high at y=400 the room is 990 -
                // (400 + 96 + 14) = 480, which leaves 444 for the ink.
                while (t.size > 24 && t.ink.height() + 2 * kTilePadding + 8 > room) {
                    fitLine(ink_, b.text, font, t.size - 2, t.size - 2, 0, kContentWidth - 48, 0,
                            engine::TextAlign::Center, t);
                }
            }
            const double w = std::max(board ? 420 : kMinTarget * 2, std::ceil(t.ink.width() + 64));
            const double h = std::max(96.0, std::ceil(t.ink.height() + 2 * kTilePadding + 8));
            // A board closes the row before it and, further down, its own, so nothing shares its
            // row. Any other button starts a new row when it would pass the left edge of the
            // content.
            if (board || x - w < kContentLeft) {
                newRow();
            }
            NamedButton nb{b,      font, t, board ? std::round(kPageWidth / 2 - w / 2) : x - w,
                           rowTop, w,    h, board ? 28 : h / 2};
            // Text box as wide as the button, the ink centred in it.
            nb.text.w = w;
            // Measured again because the box is now as wide as the button, and where centred ink
            // lies depends on the width of its box.
            const InkBox box = ink_.ink(b.text, format(font, t.size), w);
            // Moves the box by the distance between the two centres: ink from 40 to 140 in a
            // button 194 wide has its centre at 90 instead of 97, so x is 7.
            nb.text.x = std::round(w / 2 - (box.left + box.right) / 2);
            nb.text.y = std::round((h - box.height()) / 2 - box.top);
            nb.text.h = std::ceil(std::max(box.bottom, h - nb.text.y));
            named_.push_back(nb);
            x -= w + 16;
            rowHeight = std::max(rowHeight, h);
            if (board) {
                newRow();
            }
        }
        // A board at the end has already opened an empty row below itself. Taking its gap back
        // makes the bottom that of the board: from y=200 and 100 high, rowTop went to 314 and
        // returns to 300.
        if (rowHeight == 0 && rowTop > cursor_) {
            rowTop -= kTileGap;
        }
        drawnBottom_ = rowTop + rowHeight;
        cursor_ = drawnBottom_ + 24;
    }

    void layOutSubtitle() {
        if (page_.subtitle.empty()) {
            return;
        }
        const std::string font = fontOf(page_.subtitle);
        if (!fitLine(ink_, page_.subtitle, font, 32, 22, kContentLeft, kContentWidth, 0,
                     engine::TextAlign::Center, subtitle_)) {
            fail(page_.subtitleLine, "the subtitle is longer than one line even at size 22");
            return;
        }
        subtitleFont_ = font;
        subtitleTop_ = cursor_;
        // The plate takes taps, so it is at least kMinTarget high even around a small line.
        subtitleHeight_ =
            std::max(kMinTarget, std::ceil(subtitle_.ink.height() + 2 * kTilePadding));
        // Centres the ink, not the box. For a plate 88 high at y=300 and ink 40 high starting 6
        // down, y is 300 + 24 - 6 = 318, and the ink runs from 324 to 364.
        subtitle_.y = std::round(cursor_ + (subtitleHeight_ - subtitle_.ink.height()) / 2 -
                                 subtitle_.ink.top);
        subtitle_.h = std::ceil(subtitleTop_ + subtitleHeight_ - subtitle_.y);
        drawnBottom_ = cursor_ + subtitleHeight_;
        cursor_ = drawnBottom_ + 24;
    }

    void layOutGrid() {
        // items_ and the texts handed to the grid keep one order, so that tile k belongs to
        // items_[k] in all that is written later.
        for (const PageItem& item : page_.items()) {
            items_.push_back(item);
        }
        GridRequest r;
        for (const PageItem& item : items_) {
            r.texts.push_back(item.printed);
        }
        r.format = format("quran", 0);
        r.columns = page_.columns;
        r.cellHeight = page_.cellHeight;
        r.size = page_.size;
        r.top = cursor_;
        r.left = kContentLeft;
        r.width = kContentWidth;
        // A long page scrolls, so its grid has no lower limit; 0 says so to the grid.
        r.maxBottom = page_.isLong ? 0 : kLastRow;
        std::string error;
        // The namespace has to be named: inside the class, the plain name finds this method and
        // not the free function.
        if (!contentbuild::layOutGrid(r, ink_, grid_, error)) {
            fail(page_.layoutLine > 0 ? page_.layoutLine
                                      : (items_.empty() ? page_.line : items_.front().line),
                 error);
            return;
        }
        // Without items the content ends with whatever the header, buttons or subtitle drew last.
        // The check below then also catches a page that these alone make too tall.
        contentBottom_ = items_.empty() ? drawnBottom_ : grid_.bottom;
        if (!page_.isLong && contentBottom_ > kLastRow) {
            fail(page_.line, "the page's content reaches y=" + num(contentBottom_) +
                                 ", below the page's " + num(kLastRow) +
                                 ": make the page `long` (it then scrolls), or shorten it");
        }
    }

    // ----- symbols -----

    std::string tileText(const GridTile& t, const std::string& text, const std::string& extra) {
        // The text's position is relative to the tile, which suits a symbol whose origin is the
        // tile's corner. Where the tile stands on the page is given by the child lines in
        // writeItems.
        PlacedText placed{t.textX, t.textY, t.textW, t.textH, t.size, {}};
        return textLine("-", placed, "quran", kInk, "center", text, extra);
    }

    std::string tileShape(const std::string& paint, const std::string& extra) const {
        return "  roundrect -" + extra + " w=" + num(grid_.cellWidth) +
               " h=" + num(grid_.cellHeight) + " r=22 " + paint + "\n";
    }

    void writeItems() {
        if (items_.empty()) {
            return;
        }
        if (page_.random) {
            // One picture clip for all: frame k shows item k; the controller picks the frames.
            const std::string picture = p_ + "_picture";
            out_ += "\nsymbol " + picture + " frames=" + std::to_string(items_.size()) + "\n";
            out_ += tileShape(kTile, "");
            for (std::size_t k = 0; k < items_.size(); ++k) {
                // Items count from 0 and frames from 1. Each frame uses its own item's text box
                // and size, and since all tiles measure the same, a picture can show any item in
                // any place.
                out_ +=
                    tileText(grid_.tiles[k], items_[k].printed, " frames=" + std::to_string(k + 1));
            }
            out_ += "  stop 1\nend\n";
            out_ += "\nsymbol " + p_ + "_pictures frames=1\n";
            for (std::size_t k = 0; k < items_.size(); ++k) {
                out_ += "  child pic" + std::to_string(k + 1) + " " + picture +
                        " x=" + num(grid_.tiles[k].x) + " y=" + num(grid_.tiles[k].y) + "\n";
            }
            out_ += "end\n";
            return;
        }
        for (std::size_t k = 0; k < items_.size(); ++k) {
            // Named by the item's own number and not its place in the list. The child line below
            // builds the same name and must change along with it.
            out_ += "\nsymbol " + p_ + "_btn" + std::to_string(items_[k].number) +
                    " kind=button frames=2\n";
            out_ += tileShape(kTile, " frames=1");
            out_ += tileShape(kTilePressed, " frames=2");
            out_ += tileText(grid_.tiles[k], items_[k].printed, "");
            out_ += "end\n";
        }
        out_ += "\nsymbol " + p_ + "_items frames=1\n";
        for (std::size_t k = 0; k < items_.size(); ++k) {
            const std::string key = std::to_string(items_[k].number);
            out_ += "  child btn" + key + " " + p_ + "_btn" + key + " x=" + num(grid_.tiles[k].x) +
                    " y=" + num(grid_.tiles[k].y) + "\n";
        }
        out_ += "end\n";
    }

    void writeNamedButtons() {
        for (const NamedButton& b : named_) {
            out_ += "\nsymbol " + p_ + "_" + b.source.name + " kind=button frames=2\n";
            const std::string shape =
                "  roundrect - w=" + num(b.w) + " h=" + num(b.h) + " r=" + num(b.radius);
            out_ += shape + " frames=1 fill=" + kTeal + " stroke=#e8c46a strokeWidth=3\n";
            out_ += shape + " frames=2 fill=" + kInk + " stroke=#e8c46a strokeWidth=3\n";
            out_ += textLine("-", b.text, b.font, kCream, "center", b.source.text);
            out_ += "end\n";
        }
    }

    void writeIcon() {
        if (!page_.icon) {
            return;
        }
        // A ring swells and fades around a gold disc, once; the clip rests on its last frame.
        constexpr int frames = 12;
        out_ += "\nsymbol " + p_ + "_icon frames=" + std::to_string(frames) + "\n";
        // The ring grows from radius 47 on frame 1 to 77 on frame 11, while its alpha falls from
        // 0.9 to 0.1 as printed. Frame 12 has no ring, which leaves the bare disc to rest on. The
        // larger rings reach beyond the badge's own 88.
        for (int k = 1; k < frames; ++k) {
            const double radius = 44 + 3.0 * k;
            out_ += "  ellipse - frames=" + std::to_string(k) + " x=" + num(44 - radius) +
                    " y=" + num(44 - radius) + " w=" + num(2 * radius) + " h=" + num(2 * radius) +
                    " fill=#00000000 stroke=#e8c46a strokeWidth=5 alpha=" +
                    num(1.0 - static_cast<double>(k) / frames) + "\n";
        }
        out_ += "  ellipse - w=88 h=88 fill=#e8c46a stroke=#c99a3a strokeWidth=3\n";
        out_ += "  ellipse - x=14 y=14 w=60 h=60 fill=" + std::string(kTeal) + "\n";
        out_ += "  ellipse - x=32 y=32 w=24 h=24 fill=" + std::string(kCream) + "\n";
        out_ += "  stop " + std::to_string(frames) + "\nend\n";
    }

    /// An item is Arabic, a heading the Urdu name of the lesson.
    static std::string badgeFont(const PageSegment& s) {
        return s.kind == PageSegment::Kind::Item ? "quran" : "nastaliq";
    }
    // Items share the size that indicatorBadgeWidth settles, so that must have run before an item
    // is drawn; headings stay at 30.
    double badgeSize(const PageSegment& s) const {
        return s.kind == PageSegment::Kind::Item ? indicatorItemSize_ : 30;
    }

    // Gives an item's printed text or a heading's first part. For anything else the result is
    // empty, and both the measuring and the drawing of the badge pass over it.
    static std::string badgeText(const PageSegment& s) {
        if (s.kind == PageSegment::Kind::Item) {
            return s.printed;
        }
        if (s.kind == PageSegment::Kind::Heading && !s.parts.empty()) {
            return s.parts.front().text;
        }
        return {};
    }

    // Splits a list such as "12,30,58" into numbers, in the order written. A clip without the
    // entry gives an empty list, and then no label gets a badge.
    static std::vector<int> endFramesOf(const engine::SymbolDef& s) {
        std::vector<int> ends;
        auto it = s.data.find("endFrames");
        if (it == s.data.end()) {
            return ends;
        }
        std::stringstream in(it->second);
        std::string part;
        while (std::getline(in, part, ',')) {
            ends.push_back(std::atoi(part.c_str()));
        }
        return ends;
    }

    void writeIndicator() {
        if (!page_.indicator || main_ == nullptr) {
            return;
        }
        const PageSound* main = page_.sound("mcSound1");
        // The same class, labels and end frames as mcSound1, and no audio: it follows the voice.
        out_ += "\nsymbol " + p_ + "_indicator class=" + main->className +
                " frames=" + std::to_string(main_->frames) + "\n";
        const std::vector<int> ends = endFramesOf(*main_);
        for (const auto& [frame, label] : main_->labels) {
            out_ += "  label " + std::to_string(frame) + " " + label + "\n";
        }
        for (const auto& [frame, label] : main_->labels) {
            // A label's span ends at the first end frame not before it: with ends 12 and 30, a
            // label on frame 13 runs to 30. The search relies on the end frames being in ascending
            // order.
            const auto end = std::lower_bound(ends.begin(), ends.end(), frame);
            const auto segment =
                std::find_if(main->segments.begin(), main->segments.end(),
                             [&](const PageSegment& s) { return s.label == label; });
            // The label itself is already written above. What is skipped is its badge, when no end
            // frame follows or no segment bears that label.
            if (end == ends.end() || segment == main->segments.end()) {
                continue;
            }
            const std::string text = badgeText(*segment);
            if (text.empty()) {
                continue;
            }
            const std::string span =
                " frames=" + std::to_string(frame) + "-" + std::to_string(*end);
            const std::string font = badgeFont(*segment);
            const double size = badgeSize(*segment);
            const InkBox box = ink_.ink(text, format(font, size), indicatorWidth_);
            PlacedText t{std::round(indicatorWidth_ / 2 - (box.left + box.right) / 2),
                         std::round((indicatorHeight_ - box.height()) / 2 - box.top),
                         indicatorWidth_,
                         0,
                         size,
                         box};
            t.h = std::ceil(std::max(box.bottom, indicatorHeight_ - t.y));
            out_ += "  roundrect -" + span + " w=" + num(indicatorWidth_) +
                    " h=" + num(indicatorHeight_) + " r=24 fill=" + kInk +
                    " stroke=#e8c46a strokeWidth=3\n";
            out_ += textLine("-", t, font, kCream, "center", text, span, kMarksOnDark);
        }
        out_ += "  data endFrames " + main_->data.at("endFrames") + "\nend\n";
    }

    void writeIntro() {
        if (page_.introClass.empty()) {
            return;
        }
        // A speaker mark, not a button: no box and no word to tap, just the sign of a voice,
        // fading in while the clip runs up to its sound, its waves coming one after the other.
        const int frames = page_.introFrames;
        out_ += "\nsymbol " + p_ + "_intro class=" + page_.introClass +
                " frames=" + std::to_string(frames) + "\n";
        // A span that starts on the last frame is written as a single number: of 10 frames, from 5
        // gives "5-10" and from 10 gives "10".
        auto span = [&](int from) {
            return " frames=" + std::to_string(from) +
                   (from < frames ? "-" + std::to_string(frames) : std::string());
        };
        // Drawn from the speaker's left edge, 18 in: a box, a cone in small steps, and two
        // arcs around the cone's mouth (circles whose left part the card's colour covers).
        constexpr double left = 18, middle = kSlotSize / 2, mouth = left + 24, cover = mouth + 8;
        // The second wave starts about halfway: on frame 5 of 10, and on frame 1 when there is
        // just one frame.
        const int secondWave = std::max(1, (frames + 1) / 2);
        for (const auto& [radius, from] : {std::pair{16.0, 1}, std::pair{28.0, secondWave}}) {
            out_ += "  ellipse -" + span(from) + " x=" + num(mouth - radius) +
                    " y=" + num(middle - radius) + " w=" + num(2 * radius) +
                    " h=" + num(2 * radius) + " fill=#00000000 stroke=" + kTeal +
                    " strokeWidth=5\n";
        }
        // Must come after the circles and before the speaker. It hides the circles left of x=50,
        // which leaves the arcs, and would hide the speaker too if drawn later.
        out_ += "  rect - w=" + num(cover) + " h=" + num(kSlotSize) + " fill=" + kCardFill + "\n";
        const std::string teal = std::string(" fill=") + kTeal + "\n";
        out_ += "  rect - x=" + num(left) + " y=" + num(middle - 9) + " w=12 h=18" + teal;
        for (int step = 0; step < 6; ++step) {
            // Six strips, each 2 wide, run from x=30 to the mouth at 42, with half-heights growing
            // from 11 to 21.
            const double half = 11 + 2 * step;
            out_ += "  rect - x=" + num(left + 12 + 2 * step) + " y=" + num(middle - half) +
                    " w=2 h=" + num(2 * half) + teal;
        }
        // The fade is a sheet in the card's colour laid over the finished mark and thinning out:
        // with 10 frames its alpha goes from 0.9 to 0.1, and the last frame has none. It has to be
        // drawn last, and its colour must match the card behind the mark.
        for (int k = 1; k < frames; ++k) {  // the whole mark fades in
            out_ += "  rect - frames=" + std::to_string(k) + " w=" + num(kSlotSize) +
                    " h=" + num(kSlotSize) + " fill=" + kCardFill +
                    " alpha=" + num(1.0 - static_cast<double>(k) / frames) + "\n";
        }
        out_ += "end\n";
    }

    void writeController() {
        const double cardBottom = page_.isLong ? contentBottom_ + 40 : 1010;
        out_ += "\nsymbol " + p_ + "_lesson class=" + page_.controller + " frames=1\n";
        if (page_.isLong) {
            // The sheet's full height, margin included, so the scroller knows how far it goes.
            out_ += "  rect - w=" + num(kPageWidth) + " h=" + num(cardBottom + kLongPageMargin) +
                    " fill=#00000000\n";
        }
        // The card starts at y=14, so its height is 14 less than its bottom: 996 on a page that
        // does not scroll.
        out_ += "  roundrect - x=20 y=14 w=710 h=" + num(cardBottom - 14) +
                " r=34 fill=" + kCardFill + " stroke=#e2c98f strokeWidth=3\n";
        out_ += "  roundrect - x=20 y=14 w=710 h=132 r=34 gradient=#2d7f76,#1b4a46@90\n";
        // Squares off the band's lower corners, which the rounded rectangle above leaves curved.
        out_ += "  rect - x=20 y=100 w=710 h=46 gradient=#24675f,#1b4a46@90\n";
        out_ += "  rect - x=20 y=146 w=710 h=4 fill=#e8c46a\n";
        if (!page_.title.empty()) {
            out_ += textLine("-", title_, "nastaliq", kCream, "right", page_.title);
        }
        if (!page_.instruction.empty()) {
            out_ += textLine("-", instruction_, "nastaliq", "#8a7a5a", "center", page_.instruction);
        }
        for (const NamedButton& b : named_) {
            out_ += "  child " + b.source.name + " " + p_ + "_" + b.source.name + " x=" + num(b.x) +
                    " y=" + num(b.y) + "\n";
        }
        if (page_.icon) {
            out_ += "  child mcIcon " + p_ + "_icon x=" + num(iconX_) + " y=" + num(slotY_) + "\n";
        }
        // The same condition as in writeIndicator, so the child is not placed when its symbol was
        // not written.
        if (page_.indicator && main_ != nullptr) {
            out_ += "  child mcIndicator " + p_ + "_indicator x=" + num(indicatorX_) +
                    " y=" + num(slotY_) + "\n";
        }
        if (!items_.empty()) {
            out_ += "  child " + page_.container + " " + p_ +
                    (page_.random ? "_pictures" : "_items") + "\n";
        }
        out_ += "end\n";
    }

    void writeSubtitle() {
        if (page_.subtitle.empty()) {
            return;
        }
        // The caption is the sound clip's own art, so a tap on it reaches the clip.
        out_ += "\nextend " + page_.symbolOf("mcSubTitle") + "\n";
        // Drawn in page coordinates, since writePlacement puts the sound clips on the page without
        // an x or y.
        out_ += "  roundrect - x=" + num(kContentLeft) + " y=" + num(subtitleTop_) +
                " w=" + num(kContentWidth) + " h=" + num(subtitleHeight_) +
                " r=28 fill=#fff3d6 stroke=#e8c46a strokeWidth=3\n";
        out_ += textLine("-", subtitle_, subtitleFont_, kInk, "center", page_.subtitle);
        out_ += "end\n";
    }

    void writePlacement() {
        const std::string on = " frames=" + std::to_string(page_.page);
        out_ += "\n# Page " + std::to_string(page_.page) +
                " of the book, below the bookmark widget.\nextend mcCon_24 before mcBookMe\n";
        out_ += "  child " + std::string(page_.isLong ? "clip" : "mcLesson") + " " + p_ +
                "_lesson" + on + "\n";
        for (const PageSound& s : page_.sounds) {
            out_ += "  child " + s.element + " " + page_.symbolOf(s.element) + on + "\n";
        }
        // The intro clip stands beside the lesson on the page, not inside it, but at the x and row
        // that layOutHeader kept free for it.
        if (!page_.introClass.empty()) {
            out_ += "  child mcIntro " + p_ + "_intro" + on + " x=" + num(introX_) +
                    " y=" + num(slotY_) + "\n";
        }
        out_ += "end\n";
    }

    struct NamedButton {
        PageButton source;
        std::string font;
        PlacedText text;
        // layOutButtons fills this struct by position, so the order of the fields matters.
        double x, y, w, h, radius;
    };

    const PageSource& page_;
    const engine::SymbolDef* main_;
    TextInk& ink_;
    std::vector<std::string>& errors_;
    const std::string p_;
    std::string out_;
    bool ok_ = true;

    // The y where the next part of the layout may start, with the gap below the last part already
    // added.
    double cursor_ = kBandBottom;
    double slotY_ = 0;
    double iconX_ = 0, indicatorX_ = 0, introX_ = 0, indicatorWidth_ = 0;
    double indicatorItemSize_ = 66, indicatorHeight_ = 0;
    PlacedText title_, instruction_, subtitle_;
    std::string subtitleFont_;
    double subtitleTop_ = 0, subtitleHeight_ = 0;
    std::vector<NamedButton> named_;
    std::vector<PageItem> items_;
    PageGridLayout grid_;
    double contentBottom_ = 0;
    double drawnBottom_ = 0;  // of what is laid out so far
};

}  // namespace

// New faults are added to `errors`, and what is already there stays. Each call makes a fresh
// PageWriter, because the cursor, the indicator's size and the collected items are not reset
// between pages.
std::string pageLibraryText(const PageSource& page, const engine::SymbolDef* mainClip, TextInk& ink,
                            std::vector<std::string>& errors) {
    return PageWriter(page, mainClip, ink, errors).write();
}

}  // namespace contentbuild
