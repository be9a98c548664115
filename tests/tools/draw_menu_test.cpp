// The Draw menu: what a left click in each row picks, the rows and gaps that
// pick nothing, when the menu refuses to open, and where its icons, samples,
// markers and highlight land on the screen.
#include "tools/draw_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "shell/editor_reset.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

// Interior (0, 0) of the menu window on the screen.
constexpr int WinX = 90;
constexpr int WinY = 28;

// Interior coordinates count from the window's inside corner, so interior (0, 4) reads screen
// pixel (90, 32).
int InteriorPixel(int x, int y) { return ScreenPixel(WinX + x, WinY + y); }

// Each test begins in the 16-colour class. The two-colour test starts the machine a second time in
// its own body, replacing that setup.
class DrawMenuTest : public ::testing::Test {
protected:
    void SetUp() override { StartEditorMachine(false); }

    // A left click at a pointer position (drawing-area coordinates), then
    // the right button to close the menu.
    static int ClickThenClose(int pointerX, int pointerY) {
        // The input is queued before the menu runs, so the order of the feed calls is the order in
        // which the menu receives the click and the close. The window's interior x is the pointer
        // x less 88, because the drawing area begins at screen x 2 and the interior at 90; both
        // begin at screen row 28, so y is the same in either.
        FeedClickAt(1, ScreenXOf(pointerX), ScreenYOf(pointerY));
        FeedClick(2);
        return RunFed(DrawMenu);
    }

    // Runs the menu and calls look while it is open, then closes it with Esc.
    static void WhileOpen(const std::function<void()>& look) {
        // The look has to be queued ahead of Esc: once the popup closes, the drawing is back on
        // the screen and the menu's pixels can no longer be read.
        FeedCall(look);
        FeedKey(27);
        ASSERT_EQ(RunFed(DrawMenu), -1);
    }
};

TEST_F(DrawMenuTest, ToolRowPicksByPointerX) {
    // The pointer x values map onto the icons by subtracting 88: 139 is interior x 51, the
    // rectangle icon's left edge, and 245 is interior x 157, on the line icon, whose dotted box
    // starts at 150.
    struct Case {
        int x, y;
        ToolNumber tool;
        bool filled;
        ArcPick pickState;
        int16_t highlightX;   // the left edge of the dotted box the menu leaves
        const char* what;
    };
    // Every case starts from the line tool with FilledFigure on and the arc
    // at its start angle.
    const Case cases[] = {
        {139, 9, ToolRectangle, false, PickStartAngle, 49, "rectangle, left end"},
        {152, 9, ToolRectangle, false, PickStartAngle, 49, "rectangle, right end"},
        {170, 9, ToolCircle, false, PickStartAngle, 69, "circle"},
        {195, 9, ToolRectangle, true, PickStartAngle, 99, "filled box"},
        {220, 9, ToolCircle, true, PickStartAngle, 119, "filled circle"},
        {245, 9, ToolLine, true, PickStartAngle, 150, "line keeps FilledFigure"},
        {280, 9, ToolArc, true, PickVerticalRadius, 180, "arc restarts in its radius phase"},
        {300, 9, ToolText, true, PickStartAngle, 207, "text"},
        {155, 9, ToolLine, true, PickStartAngle, 150, "gap between rectangle and circle"},
        {236, 9, ToolLine, true, PickStartAngle, 150, "gap between filled circle and line"},
        {145, 1, ToolLine, true, PickStartAngle, 150, "above the icons"},
        {145, 25, ToolLine, true, PickStartAngle, 150, "between icons and styles"},
    };
    for (const Case& c : cases) {
        // A choice outlives the menu, so without the reset the previous case's tool and highlight
        // would carry over into this one.
        ResetWholeEditor();
        ToolMode = ToolLine;
        // This differs from ToolMode on purpose of the check below: a click in a gap of the icon
        // row picks no tool, yet ReturnToolMode must still end up as the line tool.
        ReturnToolMode = ToolRectangle;
        FilledFigure = true;
        PickState = PickStartAngle;
        ASSERT_EQ(ClickThenClose(c.x, c.y), -1) << c.what;
        EXPECT_EQ(ToolMode, c.tool) << c.what;
        EXPECT_EQ(FilledFigure, c.filled) << c.what;
        EXPECT_EQ(PickState, c.pickState) << c.what;
        EXPECT_EQ(ToolHighlight.x1, c.highlightX) << c.what;
        // Rows 2 to 16 are the icon row. The cases at y 1 and y 25 fall outside it and make no
        // claim about ReturnToolMode.
        if (c.y >= 2 && c.y < 17) {
            EXPECT_EQ(ReturnToolMode, c.tool) << c.what << ": ReturnToolMode follows";
        }
        EXPECT_EQ(PopupDepth, 0) << c.what;
    }
}

// LineStyle holds the style in its low part and adds 128 for thick. Starting at 128, a click on
// the dashed row gives 128 + 3 = 131; a click on the thin row then takes the 128 away and leaves
// 3.
TEST_F(DrawMenuTest, StyleAndThicknessKeepEachOther) {
    struct Case {
        int16_t before;
        int y;
        int16_t after;
        int16_t styleMarker, thicknessMarker;
        const char* what;
    };
    const Case cases[] = {
        {128, 47, 131, 47, 67, "dashed keeps thick (marker of thickness untouched)"},
        {131, 35, 128, 35, 67, "solid keeps thick"},
        {0, 39, 1, 39, 67, "dotted"},
        {2, 37, 2, 35, 67, "gap row between samples changes nothing"},
        {131, 67, 3, 35, 67, "thin keeps dashed"},
        {3, 70, 131, 35, 71, "any lower row is thick"},
        {3, 65, 3, 35, 67, "row 65 does nothing"},
    };
    for (const Case& c : cases) {
        ResetWholeEditor();
        // Setting LineStyle directly does not move the markers; only a click does. That is why
        // starting from 131 and clicking thin leaves the style marker at 35, the solid row,
        // although the style is still dashed.
        LineStyle = c.before;
        // Pointer x 200 is interior x 112, across the samples, so only the row decides what is
        // picked.
        ASSERT_EQ(ClickThenClose(200, c.y), -1) << c.what;
        EXPECT_EQ(LineStyle, c.after) << c.what;
        EXPECT_EQ(StyleMarkerY, c.styleMarker) << c.what;
        EXPECT_EQ(ThicknessMarkerY, c.thicknessMarker) << c.what;
    }
}

TEST_F(DrawMenuTest, RefusesToOpenWhileAComponentOwnsThePointer) {
    const auto before = Snapshot();
    for (ToolNumber tool : {ToolPlacement, ToolPinMarking}) {
        ResetWholeEditor();
        ToolMode = tool;
        // No closing input is fed, because a menu that refuses to open has to return by itself.
        EXPECT_EQ(RunFed(DrawMenu), -1) << "tool " << tool;
    }
    ResetWholeEditor();
    CaptureFramePending = true;
    EXPECT_EQ(RunFed(DrawMenu), -1) << "capture frame pending";
    EXPECT_TRUE(Snapshot() == before) << "nothing was drawn";
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(DrawMenuTest, EscClosesAndRestoresTheDrawing) {
    const auto before = Snapshot();
    // Pointer (170, 9) is interior (82, 9), on the circle icon. The choice changes only editor
    // state, so the screen can still match the earlier image exactly.
    FeedClickAt(1, ScreenXOf(170), ScreenYOf(9));
    FeedKey(27);
    ASSERT_EQ(RunFed(DrawMenu), -1);
    EXPECT_EQ(ToolMode, ToolCircle) << "the choice stays after Esc";
    EXPECT_TRUE(Snapshot() == before) << "the popup put the screen back";
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(DrawMenuTest, IconsSamplesAndMarkersInColour) {
    WhileOpen([] {
        EXPECT_EQ(InteriorPixel(51, 4), 7) << "rectangle icon corner";
        EXPECT_EQ(InteriorPixel(56, 9), 0) << "rectangle icon is an outline";
        EXPECT_EQ(InteriorPixel(106, 9), 7) << "box icon is filled";
        EXPECT_EQ(InteriorPixel(131, 9), 7) << "filled circle centre";
        EXPECT_EQ(InteriorPixel(81, 9), 0) << "circle icon centre stays empty";
        EXPECT_EQ(InteriorPixel(157, 14), 7) << "line icon base";
        EXPECT_EQ(InteriorPixel(100, 35), 9) << "solid style sample";
        EXPECT_EQ(InteriorPixel(100, 67), 11) << "thin sample";
        EXPECT_EQ(InteriorPixel(100, 68), 0) << "below the thin sample";
        for (int y = 70; y <= 72; ++y) EXPECT_EQ(InteriorPixel(100, y), 11) << "thick sample, row " << y;
        // The markers stand at rows 35 and 67 because the editor starts with a solid, thin line.
        // Reading both the edge and the middle tells a ring from a filled dot.
        EXPECT_EQ(InteriorPixel(8, 35), 15) << "style marker's right edge";
        EXPECT_EQ(InteriorPixel(5, 35), 0) << "style marker is a ring";
        EXPECT_EQ(InteriorPixel(8, 67), 15) << "thickness marker";
        EXPECT_EQ(InteriorPixel(49, 2), 10) << "highlight on the rectangle, first dot";
        EXPECT_EQ(InteriorPixel(51, 2), 0) << "highlight is dotted";
        // With a width of zero the loop below would visit no pixels, so the width is checked
        // first.
        EXPECT_GT(TextIconWidth, 0);
        int lit = 0;
        for (int y = 2; y <= 16; ++y)
            for (int x = 209; x < 209 + TextIconWidth; ++x) lit += InteriorPixel(x, y) == 7;
        EXPECT_GT(lit, 5) << "the stroked T";
        EXPECT_EQ(InteriorPixel(0, 4), 5) << "label \"Tool\": top bar of its T at screen (90, 32)";
    });
}

TEST_F(DrawMenuTest, HighlightMovesToTheChosenTool) {
    FeedClickAt(1, ScreenXOf(245), ScreenYOf(9));
    // The look runs between the click and Esc, when the highlight has already moved but the menu
    // is still on the screen.
    FeedCall([] {
        EXPECT_EQ(InteriorPixel(49, 2), 0) << "old highlight erased";
        EXPECT_EQ(InteriorPixel(150, 2), 10) << "line tool's box";
        EXPECT_EQ(InteriorPixel(164, 10), 10) << "line tool's box, right side";
    });
    FeedKey(27);
    ASSERT_EQ(RunFed(DrawMenu), -1);
    // The highlight's position remains readable after the menu closes: 150 to 164 encloses
    // interior x 157, where the click landed.
    EXPECT_EQ(ToolHighlight.x1, 150);
    EXPECT_EQ(ToolHighlight.x2, 164);
}

TEST_F(DrawMenuTest, TwoColourModeDrawsInColourOne) {
    StartEditorMachine(true);
    // These points read 7, 9 and 15 in the 16-colour class; here all three must come out as 1.
    WhileOpen([] {
        EXPECT_EQ(InteriorPixel(51, 4), 1) << "rectangle icon";
        EXPECT_EQ(InteriorPixel(100, 35), 1) << "style sample";
        EXPECT_EQ(InteriorPixel(8, 67), 1) << "thickness marker";
    });
}

}  // namespace
