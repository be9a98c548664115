// The Color menu: the pointer-to-index formula with its quirks at the swatch
// edges, which clicks are taken in each display class, and the two samples.
#include "tools/color_menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "shell/editor_reset.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

// Interior (0, 0) of the menu window on the screen.
constexpr int WinX = 100;
constexpr int WinY = 29;

int InteriorPixel(int x, int y) { return ScreenPixel(WinX + x, WinY + y); }

// Pixels of an interior rectangle (ends included) that have the colour.
int CountColour(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += InteriorPixel(x, y) == colour;
    return n;
}

TEST(ColorMenuIndexTest, FormulaAtTheSwatchEdges) {
    struct Case {
        int16_t x, y, index;
        const char* what;
    };
    const Case cases[] = {
        {173, 6, 0, "first swatch, left edge"},
        {181, 6, 0, "first swatch, right edge"},
        {173, 19, 8, "second row, first swatch"},
        {181, 19, 8, "second row, first swatch, right edge"},
        {271, 6, 7, "swatch 7, left edge"},
        {276, 6, 7, "swatch 7"},
        {277, 6, 6, "swatch 7 at x 277: the divisor steps to 15"},
        {278, 6, 7, "swatch 7 after the step"},
        {279, 6, 7, "swatch 7, right edge"},
        {293, 6, 8, "right of the first row"},
        {297, 6, 8, "pointer limit, first row"},
        {293, 19, 16, "right of the second row"},
        {99, 6, 0, "left of the first column, first row"},
        {172, 19, 8, "left of the first column, second row"},
        {99, 30, 0, "left of the first column, top pattern row"},
        {150, 45, 6, "left of the first column, bottom pattern row"},
        {233, 30, 3, "pattern 3"},
        {233, 45, 9, "pattern 9"},
        {263, 30, 5, "right of 262, top pattern row"},
        {297, 30, 5, "pointer limit, top pattern row"},
        {263, 45, 11, "right of 262, bottom pattern row"},
        {297, 45, 11, "pointer limit, bottom pattern row"},
        {297, 38, 6, "between the pattern rows: unadjusted"},
        {173, 38, 0, "between the pattern rows, first column"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorMenuIndex(c.x, c.y), c.index) << c.what << " (x " << c.x << ", y " << c.y << ")";
    }
}

TEST(ColorMenuIndexTest, FarOutsideTheWindowStaysInRange) {
    // The pointer is confined to the window, but the formula must not divide
    // by zero for any position it is given.
    for (int16_t x : {int16_t(-32768), int16_t(-700), int16_t(-500), int16_t(0), int16_t(32767)}) {
        for (int16_t y : {int16_t(6), int16_t(30)}) {
            EXPECT_GE(ColorMenuIndex(x, y), 0) << "x " << x << ", y " << y;
        }
    }
}

class ColorMenuTest : public ::testing::Test {
protected:
    void SetUp() override { StartEditorMachine(false); }

    // A left click at a pointer position (drawing-area coordinates).
    static void Click(int x, int y) { FeedClickAt(1, ScreenXOf(x), ScreenYOf(y)); }

    // Runs the menu with the fed clicks, calls look while it is still
    // open, then closes it with the right button.
    static void Run(const std::function<void()>& look = nullptr) {
        if (look) FeedCall(look);
        FeedClick(2);
        ASSERT_EQ(RunFed(ColorMenu), -1);
        EXPECT_EQ(PopupDepth, 0);
    }
};

TEST_F(ColorMenuTest, ClicksChooseColourAndPattern) {
    struct Case {
        int x, y;
        int16_t colour, pattern;
        const char* what;
    };
    // Each case starts from colour 1 and pattern 1.
    const Case cases[] = {
        {247, 6, 5, 1, "colour 5"},
        {177, 19, 8, 1, "colour 8"},
        {295, 6, 8, 1, "right of the first row: colour 8"},
        {295, 19, 1, 1, "right of the second row: 16 is refused"},
        {233, 30, 1, 3, "pattern 3"},
        {233, 45, 1, 9, "pattern 9"},
        {297, 38, 1, 6, "between the pattern rows"},
        {200, 25, 1, 1, "between swatches and patterns"},
        {200, 55, 1, 1, "below the patterns"},
    };
    for (const Case& c : cases) {
        ResetWholeEditor();
        Click(c.x, c.y);
        Run();
        EXPECT_EQ(CurrentColour, c.colour) << c.what;
        EXPECT_EQ(FillPattern, c.pattern) << c.what;
    }
}

TEST_F(ColorMenuTest, SamplesFollowTheChoice) {
    // Colour sample interior (6..12, 14..20), fill sample interior (6..16, 41..49).
    Click(247, 6);   // colour 5 (from colour 1: the sample is cleared first)
    Run([] {
        EXPECT_EQ(CountColour(6, 14, 12, 20, 5), 49) << "colour sample all colour 5";
        EXPECT_EQ(CountColour(6, 41, 16, 49, 5), 99) << "solid fill sample in the new colour";
    });

    Click(191, 6);   // colour 1 again
    Click(233, 30);  // pattern 3, the diagonal
    Run([] {
        EXPECT_EQ(CountColour(6, 14, 12, 20, 1), 49) << "colour sample back to colour 1";
        const int lit = CountColour(6, 41, 16, 49, 1);
        EXPECT_GT(lit, 0) << "pattern 3 in colour 1";
        EXPECT_LT(lit, 99) << "pattern 3 is not solid";
    });

    Click(191, 6);   // colour 1 while colour 1 is current
    Run([] { EXPECT_EQ(CountColour(6, 14, 12, 20, 1), 49) << "sample still filled"; });
    EXPECT_EQ(CurrentColour, 1);
    EXPECT_EQ(FillPattern, 3);
}

TEST_F(ColorMenuTest, SwatchesAndPatternBoxes) {
    Run([] {
        EXPECT_EQ(CountColour(76 + 14 * 4, 3, 82 + 14 * 4, 9, 4), 49) << "swatch 4 solid colour 4";
        EXPECT_EQ(CountColour(76 + 14 * 7, 16, 82 + 14 * 7, 22, 15), 49) << "swatch 15 solid colour 15";
        EXPECT_EQ(InteriorPixel(75, 2), 1) << "swatch outline";
        EXPECT_EQ(CountColour(76, 27, 86, 35, 0), 99) << "pattern 0 box empty";
        EXPECT_EQ(CountColour(76 + 18, 27, 86 + 18, 35, 1), 99) << "pattern 1 box solid";
    });
}

TEST_F(ColorMenuTest, TwoColourModeHatchesAndRefusesColoursAboveOne) {
    StartEditorMachine(true);
    Click(247, 6);   // colour 5
    Click(177, 19);  // colour 8
    Run([] {
        EXPECT_EQ(CountColour(76 + 14, 3, 82 + 14, 9, 1), 49) << "swatch 1 solid";
        const int hatch = CountColour(76 + 14 * 5, 3, 82 + 14 * 5, 9, 1);
        EXPECT_GT(hatch, 0) << "swatch 5 hatched";
        EXPECT_LT(hatch, 49) << "swatch 5 hatched, not solid";
    });
    EXPECT_EQ(CurrentColour, 1) << "hatched colours are refused";

    Click(177, 6);   // colour 0 is offered
    Run();
    EXPECT_EQ(CurrentColour, 0);
}

TEST_F(ColorMenuTest, EscClosesTheMenu) {
    Click(247, 6);
    FeedKey(27);
    ASSERT_EQ(RunFed(ColorMenu), -1);
    EXPECT_EQ(CurrentColour, 5);
    EXPECT_EQ(PopupDepth, 0);
}

}  // namespace
