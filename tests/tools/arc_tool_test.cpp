// The elliptic arc tool driven through the main loop as a user would: the
// press, the handle swaps, the middle button to the angle handles and the
// right click, in both display classes; the angle rule; and the handle line
// at the screen's right edge.
#include "tools/arc_tool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "shell/main_loop.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "tools/rubber_band.h"

namespace {

class ArcToolTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseEditorMachine(); }

    static void Start(bool twoColour) {
        StartEditorMachine(twoColour);
        SetFeedExhaustLimit(2000);
        ToolMode = ReturnToolMode = ToolArc;
        PickState = PickVerticalRadius;
    }

    // A patterned box under the handles, so a line that leaves a trace shows.
    static void DrawBackground() {
        ASSERT_TRUE(InsertRecord());
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = KindFilledBox;
        r.x1 = static_cast<int16_t>(PageXOffset() + 250);
        r.y1 = static_cast<int16_t>(PageYOffset() + 40);
        r.x2 = static_cast<int16_t>(PageXOffset() + 360);
        r.y2 = static_cast<int16_t>(PageYOffset() + 130);
        r.colour = 1;
        r.fillPattern = HatchFill;
        RedrawAll();
    }

    static size_t Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }
};

TEST_F(ArcToolTest, AngleOfAHandleAroundTheCentre) {
    ArcCentreX = 100;
    ArcCentreY = 50;
    struct Case { int16_t dx, dy, angle; const char* where; };
    const Case cases[] = {
        {30, 0, 360, "straight right"},  {0, -30, 90, "straight above"}, {-30, 0, 180, "straight left"},
        {0, 30, 270, "straight below"},  {20, -20, 60, "45 up right"},   {-20, -20, 115, "45 up left"},
        {-20, 20, 245, "45 down left"},  {20, 20, 295, "45 down right"}, {0, 0, 0, "on the centre"},
        {30, -1, 17, "just above right"}, {1, 30, 252, "just right of below"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArcAngle(static_cast<int16_t>(100 + c.dx), static_cast<int16_t>(50 + c.dy)), c.angle) << c.where;
    }
}

TEST_F(ArcToolTest, ArcBuiltFromItsHandlesLeavesOnlyTheArc) {
    for (bool twoColour : {false, true}) {
        const std::string name = twoColour ? "two-colour" : "16-colour";
        Start(twoColour);
        PageCol = 2;
        PageRow = 3;
        DrawBackground();
        CurrentColour = twoColour ? 1 : 4;
        ApplyDrawingAttributes();
        const auto before = Snapshot();

        // The press puts the centre at the pointer and the pointer on the
        // vertical handle, 5 rows up.
        FeedClickAt(1, 302, 108);   // drawing area (300, 80)
        ASSERT_EQ(RunMainLoopPasses(), -1);
        ASSERT_TRUE(RubberBandActive) << name;
        EXPECT_EQ(ArcCentreX, 300);
        EXPECT_EQ(ArcCentreY, 80);
        EXPECT_EQ(PointerX, 300) << name << ": pointer on the vertical handle";
        EXPECT_EQ(PointerY, 75) << name;
        EXPECT_EQ(ArcXHandle, 305);

        FeedMove(302, 88);           // vertical radius 20
        FeedClick(1);                // onto the horizontal handle, once
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(PickState, PickHorizontalRadius) << name;
        EXPECT_EQ(PointerX, 305) << name << ": pointer on the horizontal handle";
        EXPECT_EQ(PointerY, 80) << name;
        EXPECT_NE(AreaPixel(300, 70), AreaPixelOf(before, 300, 70)) << name << ": vertical handle line shown";

        FeedMove(342, 108);          // horizontal radius 40
        FeedClick(4);                // on to the angle handles
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(PickState, PickStartAngle) << name;
        EXPECT_EQ(PointerX, 340) << name << ": pointer on the start handle, 5 rows above";
        EXPECT_EQ(PointerY, 75) << name;
        EXPECT_EQ(ArcEndX, 345);
        EXPECT_EQ(ArcEndY, 80);

        FeedMove(342, 68);           // start 45 degrees up and right: 60
        FeedClick(1);                // onto the end handle
        FeedMove(262, 108);          // end straight left: 180
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(PickState, PickEndAngle) << name;
        EXPECT_NE(Differences(Snapshot(), before), 0u) << name << ": no handle lines on the screen";

        FeedClick(2);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_FALSE(RubberBandActive) << name;
        EXPECT_EQ(PickState, PickVerticalRadius) << name << ": the next press starts a new arc";
        ASSERT_EQ(UsedCount, 2) << name;
        VectorRecord want{};
        want.kind = KindArc;
        want.x1 = 160 + 300;
        want.y1 = 100 + 80;
        want.pageCol = 2;
        want.pageRow = 3;
        want.colour = static_cast<uint16_t>(CurrentColour);
        want.startAngle = 60;
        want.endAngle = 180;
        want.radius = 20;
        want.radiusX = 40;
        EXPECT_EQ(std::memcmp(Drawing[2], &want, VectorRecordSize), 0) << name << ": record fields";

        // The arc's end at 180 degrees and its top are drawn; the bottom and
        // the right end (0 degrees) are not part of it.
        EXPECT_EQ(AreaPixel(260, 80), CurrentColour) << name;
        EXPECT_EQ(AreaPixel(300, 60), CurrentColour) << name;
        EXPECT_EQ(AreaPixel(300, 100), AreaPixelOf(before, 300, 100)) << name;
        // The screen is the stored drawing: no handle line is left.
        const auto shown = Snapshot();
        RedrawAll();
        EXPECT_EQ(Differences(Snapshot(), shown), 0u) << name << ": pixels differ from a repaint of the store";
    }
}

TEST_F(ArcToolTest, HandleLineAtTheRightEdgeStopsAtTheScreenEdge) {
    Start(false);
    const auto before = Snapshot();
    RubberBandActive = true;
    PointerX = AnchorX = 634;   // screen x 636: the horizontal handle lies at 641
    PointerY = AnchorY = 100;
    StartShape();
    EXPECT_EQ(ScreenPixel(639, 128), 1) << "the handle line runs to the screen's edge";
    for (int x = 0; x < 8; ++x) EXPECT_EQ(ScreenPixel(x, 129), 0) << "nothing wraps into the next row at x " << x;
    EraseRubberBand(true);
    EXPECT_EQ(Differences(Snapshot(), before), 0u) << "both handle lines are taken off again";
    RubberBandActive = false;
}

TEST_F(ArcToolTest, FullStoreStoresAndDrawsNoArc) {
    Start(false);
    VectorCapacity = 0;
    const auto before = Snapshot();
    const int beeps = Beeps();
    FeedClickAt(1, 302, 108);
    FeedMove(302, 88);
    FeedClick(2);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(UsedCount, 0);
    EXPECT_GT(Beeps(), beeps);
    EXPECT_FALSE(RubberBandActive);
    EXPECT_EQ(Differences(Snapshot(), before), 0u);
}

}  // namespace
