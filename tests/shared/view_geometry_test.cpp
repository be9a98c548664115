// The window's letterbox and pointer arithmetic: the 4:3 box at any output
// size, the whole-number scale inside it, and window points and screen pixels
// mapping onto each other, high-DPI outputs included.
#include "frontends/shared/view_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewGeometry, LetterboxKeepsFourByThreeCentred) {
    const struct { int ow, oh; ViewBox want; } cases[] = {
        {1280, 960, {0, 0, 1280, 960}},      // exactly 4:3
        {1600, 960, {160, 0, 1280, 960}},    // wide: bars left and right
        {1280, 1200, {0, 120, 1280, 960}},   // tall: bars above and below
        {2560, 1440, {320, 0, 1920, 1440}},  // a 16:9 full screen
        {641, 480, {0, 0, 640, 480}},        // odd pixel left over on the right
        {0, 0, {0, 0, 1, 1}},                // a minimised window still has a box
    };
    for (const auto& c : cases) {
        const ViewBox r = LetterboxIn(c.ow, c.oh);
        EXPECT_EQ(r.x, c.want.x) << c.ow << "x" << c.oh;
        EXPECT_EQ(r.y, c.want.y) << c.ow << "x" << c.oh;
        EXPECT_EQ(r.w, c.want.w) << c.ow << "x" << c.oh;
        EXPECT_EQ(r.h, c.want.h) << c.ow << "x" << c.oh;
    }
}

TEST(ViewGeometry, WholeScaleIsTheLargestMultipleThatFits) {
    const struct { ViewBox box; int maxW, maxH, w, h; } cases[] = {
        {{0, 0, 1280, 960}, 0, 0, 1280, 800},
        {{0, 0, 1920, 1440}, 0, 0, 1920, 1400},
        {{0, 0, 400, 300}, 0, 0, 640, 200},           // smaller than 1x: still 1x
        {{0, 0, 1920, 1440}, 1280, 1000, 1280, 1000}, // held to the largest texture
        {{0, 0, 1280, 960}, 600, 0, 0, 800},          // not even 1x across fits
    };
    for (const auto& c : cases) {
        int w = -1, h = -1;
        WholeScaleSize(c.box, c.maxW, c.maxH, w, h);
        EXPECT_EQ(w, c.w) << c.box.w << "x" << c.box.h << " max " << c.maxW;
        EXPECT_EQ(h, c.h) << c.box.w << "x" << c.box.h << " max " << c.maxH;
    }
}

TEST(ViewGeometry, PointerMapsBackToTheSamePixel) {
    // Window points -> output pixels: plain, high-DPI (2 output pixels a
    // point) and letterboxed both ways.
    const struct { const char* what; int ww, wh, ow, oh; } windows[] = {
        {"1280x960", 1280, 960, 1280, 960},
        {"high-DPI 2x", 800, 600, 1600, 1200},
        {"wide", 1600, 900, 1600, 900},
        {"tall", 700, 900, 700, 900},
        {"small", 320, 240, 320, 240},
    };
    const struct { int x, y; } pixels[] = {{0, 0}, {639, 199}, {0, 199}, {639, 0}, {320, 100}, {2, 28}};
    for (const auto& win : windows) {
        const ViewBox box = LetterboxIn(win.ow, win.oh);
        const PointScale scale = PointScaleOf(win.ww, win.wh, win.ow, win.oh);
        for (const auto& p : pixels) {
            int wx = 0, wy = 0, x = -1, y = -1;
            ScreenToWindowPoint(box, scale, p.x, p.y, wx, wy);
            WindowPointToScreen(box, scale, wx, wy, x, y);
            if (win.ww >= 640) {
                EXPECT_EQ(x, p.x) << win.what << ": pixel (" << p.x << "," << p.y << ") at point " << wx;
            }
            EXPECT_EQ(y, p.y) << win.what << ": pixel (" << p.x << "," << p.y << ") at point " << wy;
        }
    }
}

TEST(ViewGeometry, PointsOutsideTheScreenAreHeldAtItsEdges) {
    // 1600x900: the box is 1200x900 at x 200.
    const ViewBox box = LetterboxIn(1600, 900);
    const PointScale scale = PointScaleOf(1600, 900, 1600, 900);
    const struct { int wx, wy, x, y; } cases[] = {
        {0, 450, 0, 100},        // in the left bar
        {199, 0, 0, 0},          // just left of the box, top row
        {1599, 899, 639, 199},   // in the right bar, bottom row
        {-50, -50, 0, 0},        // a drag left the window
        {5000, 5000, 639, 199},
        {200, 0, 0, 0},          // the box's first point
        {1399, 899, 639, 199},   // its last
    };
    for (const auto& c : cases) {
        int x = -1, y = -1;
        WindowPointToScreen(box, scale, c.wx, c.wy, x, y);
        EXPECT_EQ(x, c.x) << "point (" << c.wx << "," << c.wy << ")";
        EXPECT_EQ(y, c.y) << "point (" << c.wx << "," << c.wy << ")";
    }
}

}  // namespace
