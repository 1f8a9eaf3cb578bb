/*
 * Draws shapes, gradients, images and coverage masks on small canvases and reads single pixels
 * back to compare them with values worked out by hand. Colours are packed as 0xRRGGBBAA, and
 * channel() takes one of them apart. Tests that measure blending first clear to opaque white or
 * black, since the result depends on what lies beneath. Expected values go by pixel centres and by
 * the share of a pixel that a shape covers. Exact comparisons stand where a pixel is wholly
 * covered or untouched, tolerances where blending rounds.
 */
#include "engine/render/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Index 0 is red, 1 green, 2 blue and 3 alpha: for 0xff800080, index 1 shifts by 16 and gives
// 0x80.
int channel(Rgba c, int index) {
    return static_cast<int>((c >> (24 - 8 * index)) & 0xff);
}

/// Sum of ink (how far each pixel moved from white towards black), in pixels.
double inkArea(const Canvas& c) {
    double sum = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // One channel is enough because only black is drawn on white, where red, green and
            // blue stay equal. A half covered pixel adds about 0.5.
            sum += (255 - channel(c.pixelAt(x, y), 1)) / 255.0;
        }
    }
    return sum;
}

TEST(Canvas, ClearAndSolidRectCoverExactlyTheirPixels) {
    Canvas c(8, 8);
    c.clear(0xffffffff);
    c.fillRect({2, 2, 3, 3}, Paint::solid(0xff0000ff));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The far edges are exclusive: x = 2 with width 3 covers pixels 2, 3 and 4.
            const bool in = x >= 2 && x < 5 && y >= 2 && y < 5;
            EXPECT_EQ(c.pixelAt(x, y), in ? 0xff0000ffu : 0xffffffffu) << x << "," << y;
        }
    }
}

TEST(Canvas, FractionalEdgesBlendByCoverage) {
    Canvas c(4, 1);
    c.clear(0xffffffff);
    // The rectangle runs from x = 0.5 to 2.5, so it covers half of pixel 0, all of pixel 1 and
    // half of pixel 2.
    c.fillRect({0.5, 0, 2, 1}, Paint::solid(0x000000ff));
    EXPECT_NEAR(channel(c.pixelAt(0, 0), 0), 128, 2);
    EXPECT_EQ(channel(c.pixelAt(1, 0), 0), 0);
    EXPECT_NEAR(channel(c.pixelAt(2, 0), 0), 128, 2);
    EXPECT_EQ(channel(c.pixelAt(3, 0), 0), 255);
}

// Anti-aliased coverage adds up to the shape's true area, whatever its position on the grid.
TEST(Canvas, ShapeCoverageMatchesTheGeometricArea) {
    struct Case {
        const char* name;
        Rect r;
        int kind;  // 0 ellipse, 1 round rect, 2 stroked rect, 3 stroked ellipse
        double radius, line, area;
    };
    const double pi = M_PI;
    // Areas in square pixels. Rounding four corners of radius 6 removes (4 - pi) * 36, about 31. A
    // stroke lies half on each side of its outline: 3 wide on 30 x 20 gives 33 x 23 outside and 27
    // x 17 inside, so 759 - 459 = 300.
    const Case cases[] = {
        {"ellipse", {10.3, 12.7, 40, 24}, 0, 0, 0, pi * 20 * 12},
        {"circle", {5, 5, 50, 50}, 0, 0, 0, pi * 25 * 25},
        {"round rect", {8.25, 9.5, 44, 30}, 1, 6, 0, 44 * 30 - (4 - pi) * 36},
        {"stroked rect", {10.5, 10.5, 30, 20}, 2, 0, 3, 33 * 23 - 27 * 17},
        {"stroked ellipse", {10, 10, 40, 40}, 3, 0, 4, pi * (22 * 22 - 18 * 18)},
    };
    for (const Case& k : cases) {
        Canvas c(64, 64);
        c.clear(0xffffffff);
        switch (k.kind) {
            case 0:
                c.fillEllipse(k.r, Paint::solid(0x000000ff));
                break;
            case 1:
                c.fillRoundRect(k.r, k.radius, Paint::solid(0x000000ff));
                break;
            case 2:
                c.strokeRect(k.r, k.line, 0x000000ff);
                break;
            default:
                c.strokeEllipse(k.r, k.line, 0x000000ff);
                break;
        }
        // One percent plus one pixel leaves room for rounding at the edges, also for small shapes.
        EXPECT_NEAR(inkArea(c), k.area, k.area * 0.01 + 1) << k.name;
    }
}

TEST(Canvas, EllipseIsSolidInsideAndUntouchedOutside) {
    Canvas c(40, 40);
    c.clear(0xffffffff);
    c.fillEllipse({0, 0, 40, 40}, Paint::solid(0x000000ff));
    EXPECT_EQ(c.pixelAt(20, 20), 0x000000ffu);
    EXPECT_EQ(c.pixelAt(0, 0), 0xffffffffu);
    EXPECT_EQ(c.pixelAt(39, 39), 0xffffffffu);
    // Edge pixels are partly covered, neither white nor black.
    const int edge = channel(c.pixelAt(34, 5), 0);  // on the 45 degree diagonal
    // The circle's edge is 20 from (20, 20). This pixel's near corner (34, 6) is 19.8 away and its
    // far corner (35, 5) 21.2, so the edge passes through it.
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}

TEST(Canvas, StrokedRectLeavesItsInsideAndHasNoSeams) {
    Canvas c(40, 40);
    c.clear(0xffffffff);
    c.strokeRect({10.5, 10.5, 20, 20}, 2.0, 0x000000ff);
    EXPECT_EQ(c.pixelAt(20, 20), 0xffffffffu);
    // The stroke from 9.5 to 11.5 covers pixels 10 fully and 9, 11 by half, along every side,
    // including where the sides meet.
    for (int x : {10, 20, 30}) {
        EXPECT_EQ(c.pixelAt(x, 10), 0x000000ffu) << x;
    }
    EXPECT_NEAR(channel(c.pixelAt(20, 9), 0), 128, 3);
    EXPECT_NEAR(channel(c.pixelAt(20, 11), 0), 128, 3);
    EXPECT_EQ(c.pixelAt(10, 20), 0x000000ffu);
    EXPECT_EQ(c.pixelAt(30, 30), 0x000000ffu);
}

TEST(Canvas, LinearGradientFollowsItsAngleAndStops) {
    struct Case {
        double angle;
        int px, py;   // a probe pixel
        int r, g, b;  // its expected colour
    };
    const std::vector<GradientStop> stops = {{0, 0xff0000ff}, {0.5, 0x00ff00ff}, {1, 0x0000ffff}};
    // Angle 0 runs left to right and 90 top to bottom; 180 and 270 are their reverses. Pixel 50
    // has its centre at 0.505 of the way, just past the green stop, so blue is already about 3;
    // the tolerance of 8 allows for that.
    const Case cases[] = {
        {90, 50, 0, 255, 0, 0},   {90, 50, 50, 0, 255, 0}, {90, 50, 99, 0, 0, 255},
        {0, 0, 50, 255, 0, 0},    {0, 99, 50, 0, 0, 255},  {180, 0, 50, 0, 0, 255},
        {270, 50, 99, 255, 0, 0},
    };
    for (const Case& k : cases) {
        Canvas c(100, 100);
        c.fillRect({0, 0, 100, 100}, Paint::linear(stops, k.angle));
        const Rgba p = c.pixelAt(k.px, k.py);
        EXPECT_NEAR(channel(p, 0), k.r, 8) << k.angle << " at " << k.px << "," << k.py;
        EXPECT_NEAR(channel(p, 1), k.g, 8) << k.angle << " at " << k.px << "," << k.py;
        EXPECT_NEAR(channel(p, 2), k.b, 8) << k.angle << " at " << k.px << "," << k.py;
    }
}

TEST(Canvas, GradientSpansTheShapeNotTheCanvas) {
    Canvas c(100, 100);
    // Scale 2 and offset 10 put the 20 x 20 shape on device pixels 10 to 49. Row 10 is then about
    // 1 % along the gradient, a value near 3; spread over the whole canvas it would be about 27
    // and fail.
    c.setTransform({2, 2, 10, 10});
    c.fillRect({0, 0, 20, 20}, Paint::linear({{0, 0x000000ff}, {1, 0xffffffff}}, 90));
    EXPECT_LT(channel(c.pixelAt(20, 10), 0), 10);
    EXPECT_GT(channel(c.pixelAt(20, 49), 0), 245);
}

TEST(Canvas, TransformClipAndAlphaApply) {
    Canvas c(20, 20);
    c.clear(0xffffffff);
    c.save();
    c.setTransform({2, 2, 4, 4});  // local (0,0)-(4,4) -> device (4,4)-(12,12)
    c.clipDevice({0, 0, 8, 20});
    c.setAlpha(0.5);
    c.fillRect({0, 0, 4, 4}, Paint::solid(0x000000ff));
    c.restore();
    EXPECT_NEAR(channel(c.pixelAt(5, 5), 0), 128, 2);
    EXPECT_EQ(c.pixelAt(9, 5), 0xffffffffu);  // clipped away
    EXPECT_EQ(c.pixelAt(3, 5), 0xffffffffu);  // outside the shape
    // restore() brought back the full clip, no transform and full alpha.
    c.fillRect({18, 18, 2, 2}, Paint::solid(0x000000ff));
    // A clip still ending at x = 8, or a transform moving the square to (40, 40), would leave this
    // pixel white, and half alpha would leave it grey.
    EXPECT_EQ(c.pixelAt(19, 19), 0x000000ffu);
}

// Rows run from the top, with four bytes a pixel. The top right pixel keeps a green colour under
// zero alpha, so a blend that ignores alpha gives itself away.
BitmapData twoByTwo() {
    BitmapData b;
    b.width = 2;
    b.height = 2;
    // red, transparent green, blue, white
    b.rgba = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255};
    return b;
}

TEST(Canvas, ImageNearestKeepsPixelsAndSmoothingDoesNotBleedTransparentColour) {
    const CanvasImage img(twoByTwo());
    Canvas nearest(4, 4);
    nearest.clear(0x000000ff);
    nearest.drawImage(img, {0, 0, 4, 4}, false);
    EXPECT_EQ(nearest.pixelAt(0, 0), 0xff0000ffu);
    EXPECT_EQ(nearest.pixelAt(3, 0), 0x000000ffu);  // transparent: background shows
    EXPECT_EQ(nearest.pixelAt(0, 3), 0x0000ffffu);
    EXPECT_EQ(nearest.pixelAt(3, 3), 0xffffffffu);

    Canvas smooth(4, 4);
    smooth.clear(0x000000ff);
    smooth.drawImage(img, {0, 0, 4, 4}, true);
    // Between red and the transparent green pixel: a fainter red, never any green.
    const Rgba between = smooth.pixelAt(2, 0);
    // The centre of pixel 2 falls at 1.25 in the image, a quarter of the way back from the
    // transparent pixel to the red one. Weighted by alpha that leaves red at about 64 and green at
    // 0.
    EXPECT_GT(channel(between, 0), 40);
    EXPECT_EQ(channel(between, 1), 0);
    EXPECT_EQ(smooth.pixelAt(0, 0), 0xff0000ffu);  // clamped at the edge
}

TEST(Canvas, ImageFollowsTransformFlipAndAlpha) {
    const CanvasImage img(twoByTwo());
    Canvas c(4, 2);
    c.clear(0xffffffff);
    // Device x is 4 - local x, so the image covers device columns 2 and 3, and its left column,
    // the red one, lands in column 3.
    c.setTransform({-1, 1, 4, 0});  // mirrored
    c.setAlpha(0.5);
    c.drawImage(img, {0, 0, 2, 2}, false);
    EXPECT_NEAR(channel(c.pixelAt(3, 0), 1), 128, 2);  // red at half alpha over white
    EXPECT_EQ(channel(c.pixelAt(3, 0), 0), 255);
    EXPECT_EQ(c.pixelAt(1, 0), 0xffffffffu);  // untouched left of the image
}

TEST(Canvas, CoverageMaskBlendsInColourAndIsClipped) {
    const std::uint8_t mask[] = {255, 128, 0, 64};
    Canvas c(2, 2);
    c.clear(0xffffffff);
    // With x = -1 the mask's right column, 128 over 64, lands in canvas column 0. Blue over white
    // then lowers red to 255 - 128 = 127 and 255 - 64 = 191.
    c.drawCoverage(mask, 2, 2, 2, -1, 0, 0x0000ffff);  // left column falls off the canvas
    EXPECT_NEAR(channel(c.pixelAt(0, 0), 0), 127, 2);
    EXPECT_EQ(channel(c.pixelAt(0, 0), 2), 255);
    EXPECT_NEAR(channel(c.pixelAt(0, 1), 0), 191, 2);
    EXPECT_EQ(c.pixelAt(1, 0), 0xffffffffu);
}

TEST(Canvas, BitmapDataIsStraightAlpha) {
    Canvas c(1, 1);
    // The canvas is not cleared, so the fill lies on transparent ground and keeps its alpha of
    // 128. Colours multiplied by alpha would read about 128 and 64 here instead of 255 and 128.
    c.fillRect({0, 0, 1, 1}, Paint::solid(0xff800080));
    const BitmapData b = c.toBitmapData();
    ASSERT_EQ(b.rgba.size(), 4u);
    EXPECT_EQ(b.rgba[0], 255);
    EXPECT_NEAR(b.rgba[1], 128, 2);
    EXPECT_EQ(b.rgba[2], 0);
    EXPECT_EQ(b.rgba[3], 128);
}

}  // namespace
}  // namespace engine
