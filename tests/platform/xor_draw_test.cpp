// XOR lines, rectangles and circles on the 16-colour adapter and the square
// root of the circle walk.
#include "platform/xor_draw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "state/drawing_area.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"

namespace {

// Draws XOR shapes on the emulated screen and judges them by comparing it with a snapshot taken
// just before. The drawing tests clear the screen, may set a coloured pixel, take the snapshot,
// draw, and check the pixels that differ. Drawing the same shape again must bring the snapshot
// back, which catches stray or doubled pixels that a single pass could hide. The square root test
// needs no pixels and checks returned values alone.
class XorDrawTest : public ::testing::Test {
protected:
    // False selects the sixteen-colour screen, which the tests need because they read back colours
    // such as 4, 5 and 6.
    void SetUp() override { StartEditorMachine(false); }

    // Screen pixels that differ from the snapshot.
    static std::vector<std::pair<int, int>> Changed(const std::vector<uint8_t>& before) {
        std::vector<std::pair<int, int>> out;
        // The snapshot is one row-major array, so pixel (x, y) sits at y * ScreenWidth + x. A
        // pixel XORed twice with the same colour is not reported.
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if (Screen.pixels[y][x] != before[y * ScreenWidth + x]) out.push_back({x, y});
        return out;
    }
};

TEST_F(XorDrawTest, LineFromOriginToTenThreeHitsTheStatedRows) {
    // Each row is 3x / 10 rounded to nearest: x = 4 gives 1.2, row 1. At x = 5 the tie 1.5 goes to
    // row 2, in both drawing directions.
    const int rows[11] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3};
    for (bool swapped : {false, true}) {
        // Clearing inside the loop matters: the swapped line would otherwise cancel the forward
        // one.
        ClearDevice();
        auto before = Snapshot();
        if (swapped) XorLine(10, 3, 0, 0, 1);
        else XorLine(0, 0, 10, 3, 1);
        auto changed = Changed(before);
        EXPECT_EQ(changed.size(), 11u) << (swapped ? "swapped" : "forward");
        for (int x = 0; x <= 10; ++x) {
            EXPECT_EQ(ScreenPixel(x, rows[x]), 1) << "x " << x << (swapped ? " swapped" : "");
        }
    }
}

TEST_F(XorDrawTest, LinesXorEachPixelOnceAndCancelWhenRepeated) {
    struct Case { int16_t x1, y1, x2, y2; };
    // The horizontal cases vary how the ends fall in the 8-pixel bytes: 3 to 20 is partial at both
    // ends, 8 to 23 fills two whole bytes, and 2 to 5 stays inside one.
    const Case cases[] = {
        {5, 5, 5, 5},        {3, 10, 20, 10},   {8, 10, 23, 10},   {2, 10, 5, 10},   {0, 10, 639, 10},
        {300, 0, 300, 199},  {300, 150, 300, 20}, {10, 190, 60, 170}, {20, 20, 40, 120}, {40, 120, 20, 20},
        {100, 100, 150, 150}, {639, 0, 0, 199},  {7, 50, 9, 51},
    };
    for (const Case& c : cases) {
        ClearDevice();
        SetScreenPixel(c.x1, c.y1, 5);  // XOR, not replace: 5 ^ 1 = 4 at the first end
        auto before = Snapshot();
        XorLine(c.x1, c.y1, c.x2, c.y2, 1);
        auto changed = Changed(before);
        int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
        int major = dx > dy ? dx : dy;
        EXPECT_EQ(static_cast<int>(changed.size()), major + 1)
            << "line " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        EXPECT_EQ(ScreenPixel(c.x1, c.y1), 4) << "first end of " << c.x1 << "," << c.y1;
        // A one-point line has no separate second end; its pixel has already been checked as 4.
        if (c.x1 != c.x2 || c.y1 != c.y2) {
            EXPECT_EQ(ScreenPixel(c.x2, c.y2), 1) << "second end";
        }
        // One pixel per step along the major axis.
        std::vector<int> perStep(major + 1, 0);
        for (auto [x, y] : changed) {
            int step = dx >= dy ? std::abs(x - c.x1) : std::abs(y - c.y1);
            // Stops the test before a stray pixel could index past the end of perStep.
            ASSERT_LE(step, major);
            ++perStep[step];
        }
        // The total alone would accept a gap at one step made up by two pixels at another.
        for (int s = 0; s <= major; ++s) EXPECT_EQ(perStep[s], 1) << "step " << s << " of " << c.x1 << "," << c.y1;
        XorLine(c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_TRUE(Changed(before).empty()) << "second XOR did not restore";
    }
    // The controller is back to plain replace for the kernel.
    EXPECT_EQ(Gc.setReset, 0);
    EXPECT_EQ(Gc.enableSetReset, 0);
    EXPECT_EQ(Gc.functionSelect, 0);
}

TEST_F(XorDrawTest, RectangleCornersCancelAndFlatRectangleShowsItsEnds) {
    ClearDevice();
    auto before = Snapshot();
    XorRectangle(10, 10, 30, 20, DrawingAreaLeft, DrawingAreaTop);
    for (auto [x, y] : {std::pair{12, 38}, {32, 38}, {12, 48}, {32, 48}}) {
        EXPECT_EQ(ScreenPixel(x, y), 0) << "corner " << x << "," << y;
    }
    EXPECT_EQ(ScreenPixel(20, 38), 1);
    EXPECT_EQ(ScreenPixel(12, 43), 1);
    // The sides span 21 and 11 pixels. Each corner belongs to two sides and cancels, leaving 19
    // and 9 per side, 56 in all.
    EXPECT_EQ(Changed(before).size(), 2u * 19 + 2u * 9);
    XorRectangle(10, 10, 30, 20, DrawingAreaLeft, DrawingAreaTop);
    EXPECT_TRUE(Changed(before).empty());

    XorRectangle(10, 10, 30, 10, DrawingAreaLeft, DrawingAreaTop);  // zero height: top and bottom cancel
    auto flat = Changed(before);
    // The one-pixel left and right sides are what remains once the two rows cancel.
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(ScreenPixel(12, 38), 1);
    EXPECT_EQ(ScreenPixel(32, 38), 1);
}

TEST_F(XorDrawTest, DottedRectangleLightsTwoOfEveryFourPixelsOnceAndCancelsWhenRepeated) {
    ClearDevice();
    SetScreenPixel(13, 40, 5);   // XORed, not replaced: 5 ^ 1 = 4
    auto before = Snapshot();
    // These are screen coordinates, without the drawing area offset that XorRectangle is given.
    XorDottedRectangle(30, 48, 13, 40);   // corners in any order
    for (auto [x, y] : Changed(before)) {
        const bool side = x == 13 || x == 30 || y == 40 || y == 48;
        EXPECT_TRUE(side) << "inside or outside the frame: " << x << "," << y;
        // Corners count as part of the rows, so x decides: (30, 40) must stay dark because 30 & 2
        // is 2, although 40 & 2 is 0.
        const int along = (y == 40 || y == 48) ? x : y;
        EXPECT_EQ(along & 2, 0) << "a gap of the dots lit at " << x << "," << y;
    }
    // Rows: x 13..30 with (x & 2) == 0 is 13, 16, 17, 20, 21, 24, 25, 28,
    // 29: 9 each; the columns between them: y 41..47 gives 41, 44, 45.
    EXPECT_EQ(Changed(before).size(), 2u * 9 + 2u * 3);
    EXPECT_EQ(ScreenPixel(16, 40), 1);
    EXPECT_EQ(ScreenPixel(14, 40), 0);
    EXPECT_EQ(ScreenPixel(13, 44), 1);
    EXPECT_EQ(ScreenPixel(30, 45), 1);
    EXPECT_EQ(ScreenPixel(13, 40), 4) << "the corner, XORed once";
    // Starting from the opposite corner still cancels, so the dots must follow absolute
    // coordinates, not the distance from the first corner.
    XorDottedRectangle(13, 40, 30, 48);
    EXPECT_TRUE(Changed(before).empty());

    XorDottedRectangle(16, 40, 16, 40);   // a point: one pixel, once
    EXPECT_EQ(Changed(before).size(), 1u);
    EXPECT_EQ(ScreenPixel(16, 40), 1);
}

TEST_F(XorDrawTest, CircleHidesItsExtremesAndCancelsWhenRepeated) {
    ClearDevice();
    SetScreenPixel(200, 100, 6);
    auto before = Snapshot();
    AspectCircle(200, 80, 20);  // centre at screen (202, 108)
    auto changed = Changed(before);
    EXPECT_GT(changed.size(), 40u);
    // (r, 0) is plotted twice in every direction.
    EXPECT_EQ(ScreenPixel(202 + 45, 108), 0);
    // The horizontal radius is stretched to 225 * 20 / 100 = 45, while the vertical one stays 20.
    EXPECT_EQ(ScreenPixel(202 - 45, 108), 0);
    EXPECT_EQ(ScreenPixel(202, 108 - 20), 0);
    EXPECT_EQ(ScreenPixel(202, 108 + 20), 0);
    // Next row in: u = 19, v = 1, horizontal offset 225 * 19 / 100 = 42.
    EXPECT_EQ(ScreenPixel(202 + 42, 109), 1);
    EXPECT_EQ(ScreenPixel(202 - 42, 107), 1);
    AspectCircle(200, 80, 20);
    EXPECT_TRUE(Changed(before).empty());
}

TEST_F(XorDrawTest, LargeCircleUsesWideArithmetic) {
    // u = 299, v = 1 of a radius-300 circle: (cx + 225 / 100, cy + 299).
    ClearDevice();
    auto before = Snapshot();
    // 299 * 225 = 67275 does not fit in 16 bits. With the centre at y = -150, the lower edge still
    // reaches the drawing area, at -150 + 299 = 149.
    AspectCircle(300, -150, 300);
    EXPECT_EQ(AreaPixel(302, 149), 1);
    EXPECT_EQ(AreaPixel(298, 149), 1);
    AspectCircle(300, -150, 300);
    EXPECT_TRUE(Changed(before).empty());
}

TEST_F(XorDrawTest, RoundSqrt) {
    // The pairs put the step to root k at k * (k - 1): 5 gives 2, but 6 = 2 * 3 gives 3, although
    // its true root is about 2.45. Likewise 0 gives 1. The last two straddle 46340 * 46341 =
    // 2147441940, where squaring the root 46341 would overflow int32_t.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 1}, {1, 1}, {2, 2}, {3, 2}, {5, 2}, {6, 3}, {7, 3}, {11, 3}, {12, 4},
        {99, 10}, {110, 11}, {1000000, 1000}, {1001000, 1001}, {2147441939, 46340}, {2147441940, 46341},
    };
    for (auto [a, root] : cases) EXPECT_EQ(RoundSqrt(a), root) << "a = " << a;
}

}  // namespace
