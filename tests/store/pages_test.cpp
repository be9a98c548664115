// Page lookup, the drawing-area viewport and the four scroll steps.
#include "store/pages.h"

#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "tools/guides.h"
#include "support/viewport_check.h"

namespace {

// The scroll factor and the measure window flag are globals that outlive a test, so TearDown puts
// them back; the later scroll tests count on a factor of 1.
class PagesTest : public ::testing::Test {
protected:
    void SetUp() override { StartEditorMachine(false); }
    void TearDown() override {
        ReleaseAll();
        ScrollFactor = 1;
        MeasureWindowShown = false;
    }
};

TEST_F(PagesTest, ColumnAndRowLookup) {
    struct Case { int16_t coordinate; int16_t column; int16_t row; };
    // Columns are 160 wide and rows 50 high, counted from 1 and held to 26 and 81. Each coordinate
    // is looked up both ways: 1199 is in column 1199 / 160 + 1 = 8 and row 1199 / 50 + 1 = 24.
    const Case cases[] = {
        {-1, 1, 1}, {-32768, 1, 1}, {0, 1, 1}, {49, 1, 1}, {50, 1, 2}, {159, 1, 4}, {160, 2, 4},
        {1199, 8, 24}, {1200, 8, 25}, {4000, 26, 81}, {4049, 26, 81}, {5000, 26, 81}, {32767, 26, 81},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnOfX(c.coordinate), c.column) << "x " << c.coordinate;
        EXPECT_EQ(RowOfY(c.coordinate), c.row) << "y " << c.coordinate;
    }
}

TEST_F(PagesTest, PageOffsetsAndDrawingArea) {
    PageCol = 3;
    PageRow = 2;
    EXPECT_EQ(PageXOffset(), 320);
    EXPECT_EQ(PageYOffset(), 50);
    EXPECT_EQ(PageXTable[26], 4000);
    EXPECT_EQ(PageYTable[81], 4000);
    // Starts from an unclipped full-screen viewport, so the check passes only if SelectDrawingArea
    // sets both the bounds and the clipping.
    SetViewPort(0, 0, 639, 199, false);
    SelectDrawingArea();
    EXPECT_TRUE(ViewportIs(2, 28, 637, 197, true));
}

TEST_F(PagesTest, ScrollStepsByFactorAndStopsAtTheEdge) {
    enum Op { Left, Right, Up, Down };
    struct Case { Op op; int16_t factor; int16_t start; int16_t end; int16_t refChange; };
    // The reference point shifts against the pages really moved, not against the factor. From
    // column 10 by 3 it gains 3 x 160 = 480; from column 2 the edge allows one page, so it gains
    // 160.
    const Case cases[] = {
        {Left, 3, 10, 7, 480},  {Left, 3, 2, 1, 160},    {Right, 1, 25, 26, -160}, {Right, 5, 24, 26, -320},
        {Up, 2, 5, 3, 100},     {Up, 5, 3, 1, 100},      {Down, 5, 79, 81, -100},  {Down, 1, 1, 2, -50},
    };
    for (const Case& c : cases) {
        ScrollFactor = c.factor;
        PageCol = 1;
        PageRow = 1;
        // An alias for the one page number this case scrolls. Both are set to 1 first so that the
        // other axis starts from a known page.
        int16_t& page = (c.op == Left || c.op == Right) ? PageCol : PageRow;
        page = c.start;
        MeasureWindowShown = true;
        MeasureRefX = 100;
        MeasureRefY = 100;
        switch (c.op) {
        case Left: ScrollLeft(); break;
        case Right: ScrollRight(); break;
        case Up: ScrollUp(); break;
        case Down: ScrollDown(); break;
        }
        EXPECT_EQ(page, c.end) << "case starting at page " << c.start << " with factor " << c.factor;
        bool across = c.op == Left || c.op == Right;
        EXPECT_EQ(MeasureRefX, across ? 100 + c.refChange : 100) << "from page " << c.start;
        EXPECT_EQ(MeasureRefY, across ? 100 : 100 + c.refChange) << "from page " << c.start;
    }
}

TEST_F(PagesTest, ScrollRepaintsButNotAtTheEdgePage) {
    // A stray pixel in the drawing area is wiped by a repaint.
    struct Case { void (*scroll)(); int16_t col; int16_t row; bool repaints; };
    const Case cases[] = {
        {ScrollRight, 26, 1, false}, {ScrollLeft, 1, 1, false}, {ScrollUp, 1, 1, false},
        {ScrollDown, 1, 81, false},  {ScrollRight, 1, 1, true},
    };
    for (const Case& c : cases) {
        PageCol = c.col;
        PageRow = c.row;
        SetScreenPixel(300, 100, 9);
        c.scroll();
        EXPECT_EQ(ScreenPixel(300, 100), c.repaints ? 0 : 9) << "page " << c.col << "," << c.row;
    }
    // Checks the last case in the table, the one that scrolls, so that case has to stay last.
    EXPECT_EQ(PageCol, 2);
}

// The window flag is not set here, so the reference must stay at 7, where a shown window would
// have moved it by 160.
TEST_F(PagesTest, ScrollWithoutMeasureWindowLeavesReferenceAlone) {
    MeasureRefX = 7;
    PageCol = 5;
    ScrollLeft();
    EXPECT_EQ(PageCol, 4);
    EXPECT_EQ(MeasureRefX, 7);
}

}  // namespace

