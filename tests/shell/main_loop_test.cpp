// The main loop's routing of mouse events, the pointer history and the arc
// tool's handle jumps.
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "tools/arc_tool.h"

namespace {

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartEditorMachine(false);
        SetFeedExhaustLimit(2000);
    }
    void TearDown() override { ReleaseAll(); }
};

TEST_F(MainLoopTest, LeftPressInTheAreaStartsAFigureAtThePointer) {
    FeedMove(102, 78);
    FeedClick(1);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_TRUE(RubberBandActive);
    EXPECT_EQ(AnchorX, 100);
    EXPECT_EQ(AnchorY, 50);
    EXPECT_EQ(UsedCount, 0) << "nothing is stored before the commit";
}

TEST_F(MainLoopTest, LastAreaPositionIsKeptOverTheMenuBar) {
    FeedMove(102, 78);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(LastAreaX, 100);
    EXPECT_EQ(LastAreaY, 50);
    FeedMove(300, 24);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(PointerY, -4);
    EXPECT_EQ(PrevPointerX, 298);
    EXPECT_EQ(PrevPointerY, -4);
    EXPECT_EQ(LastAreaX, 100) << "the menu bar does not move the guides' last position";
    EXPECT_EQ(LastAreaY, 50);
}

TEST_F(MainLoopTest, LeftPressOnTheMenuBarDuringADragGoesNowhere) {
    ToolMode = ToolLine;
    RubberBandActive = true;
    AnchorX = 40;
    AnchorY = 20;
    SelectedMenu = 3;
    MouseHostMove(300, 24);
    MouseHostButtons(1);
    PrevPointerX = 298;
    PrevPointerY = -4;
    ASSERT_EQ(RunFed(MainLoopPass), -1);
    // The drag step would have held the figure at row 0; the menu bar ignored the press.
    EXPECT_EQ(PointerY, -4);
    EXPECT_TRUE(RubberBandActive);
    EXPECT_EQ(SelectedMenu, 3);
    EXPECT_EQ(PopupDepth, 0);
    EXPECT_EQ(UsedCount, 0);
}

TEST_F(MainLoopTest, ButtonCombinationsDuringAFigure) {
    struct Case {
        uint16_t buttons;
        ToolNumber tool;
        ArcPick pickBefore;
        uint16_t stored;      // records after the pass
        ArcPick pickAfter;
        const char* what;
    };
    const Case cases[] = {
        {LeftButton | RightButton, ToolLine, PickStartAngle, 0, PickStartAngle, "left and right together only drag"},
        {RightButton, ToolLine, PickStartAngle, 1, PickStartAngle, "right commits"},
        {LeftButton | RightButton | MiddleButton, ToolRectangle, PickStartAngle, 0, PickStartAngle, "all three only drag"},
        {MiddleButton, ToolArc, PickStartAngle, 0, PickStartAngle, "middle at the start angle is a drag step"},
        {MiddleButton, ToolArc, PickEndAngle, 0, PickEndAngle, "middle at the end angle is a drag step"},
        {MiddleButton, ToolArc, PickHorizontalRadius, 0, PickStartAngle, "middle at a radius goes on to the angles"},
        {MiddleButton, ToolArc, PickVerticalRadius, 0, PickStartAngle, "middle at a radius goes on to the angles"},
        {LeftButton, ToolArc, PickHorizontalRadius, 0, PickVerticalRadius, "left in the arc tool jumps to the other handle"},
    };
    for (const Case& c : cases) {
        SetUp();
        ToolMode = c.tool;
        PickState = c.pickBefore;
        RubberBandActive = true;
        AnchorX = 40;
        AnchorY = 20;
        MouseHostMove(102, 78);
        MouseHostButtons(c.buttons);
        FeedUp(7);  // lets the handlers that wait for the buttons go on
        ASSERT_EQ(RunFed(MainLoopPass), -1) << c.what;
        EXPECT_EQ(UsedCount, c.stored) << c.what;
        EXPECT_EQ(PickState, c.pickAfter) << c.what;
        EXPECT_TRUE(RubberBandActive) << c.what << ": the figure (or the polyline) goes on";
    }
}

TEST_F(MainLoopTest, JumpPickPointMovesToTheOtherHandle) {
    // The angle pair: start (100, 45), end (105, 50); the radius pair around
    // the centre (300, 100): vertical handle at row 95, horizontal at column 305.
    ArcStartX = 100;
    ArcStartY = 45;
    ArcEndX = 105;
    ArcEndY = 50;
    ArcCentreX = 300;
    ArcCentreY = 100;
    ArcYHandle = 95;
    ArcXHandle = 305;
    struct Case { ArcPick before, after; int16_t x, y; };
    const auto outside = static_cast<ArcPick>(2);   // no pick pair: nothing moves
    const Case cases[] = {
        {PickStartAngle, PickEndAngle, 105, 50}, {PickEndAngle, PickStartAngle, 100, 45},
        {PickHorizontalRadius, PickVerticalRadius, 300, 95}, {PickVerticalRadius, PickHorizontalRadius, 305, 100},
        {outside, outside, 10, 10},
    };
    for (const Case& c : cases) {
        MouseHostMove(12, 38);
        PickState = c.before;
        JumpPickPoint();
        ASSERT_EQ(RunFed(ReadPointer), -1);
        EXPECT_EQ(PickState, c.after) << "from " << c.before;
        EXPECT_EQ(PointerX, c.x) << "from " << c.before;
        EXPECT_EQ(PointerY, c.y) << "from " << c.before;
    }
}

TEST_F(MainLoopTest, HeldLeftButtonSwapsTheArcHandleOnce) {
    ToolMode = ToolArc;
    PickState = PickVerticalRadius;
    RubberBandActive = true;
    ArcCentreX = 100;
    ArcCentreY = 50;
    ArcYHandle = 45;
    ArcXHandle = 105;
    MouseHostMove(102, 73);
    MouseHostButtons(1);
    for (int pass = 0; pass < 9; ++pass) ASSERT_EQ(RunFed(MainLoopPass), -1);
    EXPECT_EQ(PickState, PickHorizontalRadius) << "a press swaps once however long it is held";
    EXPECT_EQ(PointerX, 105);
    EXPECT_EQ(PointerY, 50);
    RubberBandActive = false;
}

TEST_F(MainLoopTest, MenuBarPressDuringADragLeavesNoMarks) {
    // A line dragged up into the menu bar strip is held at row 0; a left
    // press there, held for a few passes, must not move where the band is
    // taken off.
    const std::vector<uint8_t> before = Snapshot();
    ToolMode = ToolLine;
    FeedMove(102, 78);
    FeedClick(1);
    FeedMove(300, 40);
    FeedMove(300, 24);
    FeedDown(1);
    FeedIdle(30);
    FeedUp(1);
    FeedMove(320, 100);
    FeedKey(27);   // Esc takes the band off
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_FALSE(RubberBandActive);
    EXPECT_TRUE(Snapshot() == before) << "the band left XOR marks behind";
}

TEST_F(MainLoopTest, LoopEndsOnlyWhenQuitIsRequested) {
    // Alt-X and a yes: the loop leaves after the pass that asked.
    FeedMove(200, 100);
    FeedKey(0, 45);
    FeedIdle(20);  // the question's flush comes first
    FeedKey('y');
    ASSERT_EQ(RunFed(MainLoop), -1);
    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(FeedPending(), 0u);
}

}  // namespace
