// The snap grid through the main loop: Ctrl-G, the pointer the tools see
// rounded to world grid points (at the drawing area's edges too, and on
// another page), the menus' own reading of the pointer left as it is, and
// the measurement window in whole grid steps.
#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/document_status.h"
#include "platform/key_codes.h"
#include "shell/main_loop.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "tools/guides.h"

namespace {

class SnapGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartEditorMachine(false);
        SetFeedExhaustLimit(4000);
        SnapGrid = false;
    }
    void TearDown() override {
        SnapGrid = false;
        ReleaseEditorMachine();
    }
    static void GridKey() { FeedKey(ControlCode('G'), 34); }
};

TEST_F(SnapGridTest, CtrlGSwitchesItAndThePointerGoesToTheNearestGridPointInsideTheArea) {
    GridKey();
    ASSERT_EQ(RunMainLoopPasses(), -1);
    ASSERT_TRUE(SnapGrid);
    EXPECT_TRUE(Document.snapGrid) << "the window's title shows it";
    // Screen positions (the area is 2, 28 off) and the area point the tools see.
    struct Case { int sx, sy; int16_t x, y; const char* what; };
    const Case cases[] = {
        {ScreenXOf(14), ScreenYOf(7), 10, 5, "rounded down"},
        {ScreenXOf(15), ScreenYOf(8), 20, 10, "halfway goes up"},
        {2, 28, 0, 0, "the area's top-left corner"},
        {ScreenXOf(635), ScreenYOf(169), 630, 165, "the bottom-right corner: the grid point inside, not 640, 170"},
        {ScreenXOf(633), ScreenYOf(167), 630, 165, "near it"},
    };
    for (const Case& c : cases) {
        FeedMove(c.sx, c.sy);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(PointerX, c.x) << c.what;
        EXPECT_EQ(PointerY, c.y) << c.what;
    }
    FeedMove(301, 23);   // the menu bar: as it is
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(PointerX, 299);
    EXPECT_EQ(PointerY, -5);

    GridKey();
    FeedMove(ScreenXOf(14), ScreenYOf(7));
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_FALSE(SnapGrid);
    EXPECT_FALSE(Document.snapGrid);
    EXPECT_EQ(PointerX, 14) << "off again: the pointer as it is";
    EXPECT_EQ(PointerY, 7);
}

TEST_F(SnapGridTest, FiguresOnAnotherPageLandOnWorldGridPoints) {
    ToolMode = ReturnToolMode = ToolLine;
    GridKey();
    FeedKey(0, ScanRight);
    FeedKey(0, ScanDown);
    FeedClickAt(1, ScreenXOf(43), ScreenYOf(12));
    FeedMove(ScreenXOf(634), ScreenYOf(168));
    FeedClick(2);
    FeedKey(EscKey);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    ASSERT_EQ(PageCol, 2);
    ASSERT_EQ(PageRow, 2);
    ASSERT_EQ(UsedCount, 1);
    const VectorRecord r = *Drawing[1];
    EXPECT_EQ(+r.x1, 160 + 40);
    EXPECT_EQ(+r.y1, 50 + 10);
    EXPECT_EQ(+r.x2, 160 + 630);
    EXPECT_EQ(+r.y2, 50 + 165);
}

TEST_F(SnapGridTest, MenusSeeThePointerAsItIs) {
    ToolMode = ReturnToolMode = ToolRectangle;
    GridKey();
    // Area x 254 lies between the line tool (242..252) and the arc (270..):
    // rounded it would be 250, the line tool.
    FeedClickAt(1, 140, 23);
    FeedClickAt(1, 256, 38);
    FeedKey(EscKey);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(ToolMode, ToolRectangle);
}

TEST_F(SnapGridTest, TheMeasurementWindowReadsWholeGridSteps) {
    GridKey();
    FeedMove(ScreenXOf(101), ScreenYOf(52));
    FeedKey(0, AltKeyScan('T'));
    FeedMove(ScreenXOf(158), ScreenYOf(88));
    ASSERT_EQ(RunMainLoopPasses(), -1);
    ASSERT_TRUE(MeasureWindowShown);
    EXPECT_EQ(MeasureRefX, 100);
    EXPECT_EQ(MeasureRefY, 50);
    EXPECT_EQ(PointerX, 160);
    EXPECT_EQ(PointerY, 90);
    FeedKey(0, AltKeyScan('T'));
    ASSERT_EQ(RunMainLoopPasses(), -1);
}

}  // namespace
