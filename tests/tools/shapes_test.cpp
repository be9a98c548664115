// The rubber-band cycle of the rectangle, circle and line tools in both
// display classes: the band leaves no trace, the committed shape is on the
// screen exactly as a repaint draws it, and its record holds the right fields.
#include "tools/rubber_band.h"
#include "tools/shapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "platform/xor_draw.h"
#include "shell/main_loop.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"

namespace {

// Compares byte by byte with a new snapshot. The loop runs over the new one's length, so `before`
// must be at least as long, as a snapshot of the same screen is.
size_t PixelsChangedSince(const std::vector<uint8_t>& before) {
    auto now = Snapshot();
    size_t n = 0;
    for (size_t i = 0; i < now.size(); ++i) n += now[i] != before[i];
    return n;
}

// The hand on the mouse at drawing-area point (x, y), each gesture taken by
// the main loop's own passes: a left click, a movement, a right click.
void Press(int16_t x, int16_t y) {
    // A failed ASSERT inside a helper returns from the helper only; the calling test carries on,
    // so its own checks may then fail as well.
    FeedClickAt(LeftButton, ScreenXOf(x), ScreenYOf(y));
    ASSERT_EQ(RunMainLoopPasses(), -1);
}

void Drag(int16_t x, int16_t y) {
    FeedMove(ScreenXOf(x), ScreenYOf(y));
    ASSERT_EQ(RunMainLoopPasses(), -1);
}

void Commit(int16_t x, int16_t y) {
    FeedClickAt(RightButton, ScreenXOf(x), ScreenYOf(y));
    ASSERT_EQ(RunMainLoopPasses(), -1);
}

class ShapesTest : public ::testing::Test {
protected:
    void SetUp() override { StartGraphics(false); }
    void TearDown() override {
        // The cycle test sets FilledFigure for each case, and a failed ASSERT can leave it true;
        // clearing it keeps that out of the next test.
        ReleaseEditorMachine();
        FilledFigure = false;
    }

    // With the feed's limit off, no number of polls ends a run.
    static void StartGraphics(bool twoColour) {
        StartEditorMachine(twoColour);
        SetFeedExhaustLimit(0);
    }

    // A filled box across the band's path, so a band that leaves a trace
    // on the drawing shows up.
    static void DrawBackground() {
        ASSERT_TRUE(InsertRecord());
        // Records count from 1, so straight after an insert UsedCount is the index of the new
        // record.
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = KindFilledBox;
        // Records hold page coordinates: the drawing-area point plus the page offset. PageCol and
        // PageRow must therefore be set before this call, or the box lands away from the band.
        r.x1 = static_cast<int16_t>(PageXOffset() + 80);
        r.y1 = static_cast<int16_t>(PageYOffset() + 40);
        r.x2 = static_cast<int16_t>(PageXOffset() + 140);
        r.y2 = static_cast<int16_t>(PageYOffset() + 100);
        r.colour = 1;
        r.fillPattern = HatchFill;
        RedrawAll();
    }

    // The screen must be exactly what a repaint of the store draws.
    static void ExpectScreenIsStoredDrawing(const char* what) {
        auto shown = Snapshot();
        RedrawAll();
        EXPECT_EQ(PixelsChangedSince(shown), 0u) << what << ": pixels differ from a repaint of the store";
        // Puts back the pixels the tool left, so that the check itself does not repair the screen
        // and hide a stray pixel from later checks.
        std::memcpy(&Screen.pixels[0][0], shown.data(), shown.size());
    }
};

TEST_F(ShapesTest, ScaledRadius) {
    // The pairs are 2.2 times r, rounded to the nearest whole number: 3 gives 6.6 and so 7, 12
    // gives 26.4 and so 26, 72 gives 158.4 and so 158.
    const std::pair<int16_t, int16_t> cases[] = {{0, 0}, {1, 2}, {3, 7}, {10, 22}, {12, 26}, {13, 29}, {72, 158}};
    for (auto [r, scaled] : cases) EXPECT_EQ(ScaledRadius(r), scaled) << "r = " << r;
}

TEST_F(ShapesTest, FullCycleStoresAndDrawsEachShape) {
    struct Case { ToolNumber tool; bool filled; bool twoColour; uint8_t kind; };
    const Case cases[] = {
        {ToolRectangle, false, false, KindRectangle}, {ToolRectangle, true, false, KindFilledBox},
        {ToolCircle, false, false, KindCircle},       {ToolCircle, true, false, KindFilledCircle},
        {ToolLine, false, false, KindLine},           {ToolRectangle, false, true, KindRectangle},
        {ToolRectangle, true, true, KindFilledBox},   {ToolCircle, false, true, KindCircle},
        {ToolCircle, true, true, KindFilledCircle},   {ToolLine, false, true, KindLine},
    };
    for (const Case& c : cases) {
        // Each case starts the machine afresh, so this must come before the page, tool and
        // attribute settings, and the record count begins again from nothing.
        StartGraphics(c.twoColour);
        const std::string name = std::string("tool ") + std::to_string(c.tool) + (c.filled ? " filled" : "") +
                                 (c.twoColour ? " two-colour" : " 16-colour");
        PageCol = 2;
        PageRow = 3;
        DrawBackground();
        ToolMode = c.tool;
        FilledFigure = c.filled;
        CurrentColour = c.twoColour ? 1 : 4;
        LineStyle = 0x80;  // thick
        FillPattern = 7;
        ApplyDrawingAttributes();
        // Taken once the background is drawn, so that only the band's own pixels count as changes.
        auto before = Snapshot();

        Press(100, 50);
        Drag(130, 70);
        EXPECT_GT(PixelsChangedSince(before), 0u) << name << ": no rubber band on the screen";
        // The band grows past the final corner and then shrinks back to it. Pixels of the larger
        // figure that are not taken away show up in the repaint comparison at the end.
        Drag(200, 120);
        Drag(160, 90);
        Commit(160, 90);

        ASSERT_EQ(UsedCount, 2) << name;
        // Starts as all zeros because the memcmp below covers the whole record: fields a tool does
        // not use, such as x2 and y2 of a circle, must be stored as zero.
        VectorRecord expected{};
        expected.kind = c.kind;
        // Page column 2 and row 3 give offsets of 160 and 100, so the anchor (100, 50) is stored
        // as (260, 150).
        expected.x1 = 160 + 100;
        expected.y1 = 100 + 50;
        expected.pageCol = 2;
        expected.pageRow = 3;
        expected.colour = static_cast<uint16_t>(CurrentColour);
        expected.lineStyle = 0x80;
        int16_t radius = 0;
        if (c.tool == ToolCircle) {
            // The distance from the anchor is the root of 60 * 60 + 40 * 40 = 5200, about 72.1,
            // cut to 72. The record keeps 72 in two colours but the scaled 158 in 16 colours.
            EXPECT_EQ(CircleRadius, 72) << name;  // 60 across, 40 down
            radius = c.twoColour ? 72 : 158;
            expected.radius = static_cast<uint16_t>(radius);
            expected.fillPattern = 7;
        } else {
            expected.x2 = 160 + 160;
            expected.y2 = 100 + 90;
            // Rectangles and circles record the pattern even when drawn as outlines; a line leaves
            // the field at zero.
            if (c.tool == ToolRectangle) expected.fillPattern = 7;
        }
        VectorRecord& got = *Drawing[2];
        EXPECT_EQ(got.kind, expected.kind) << name;
        // The unary plus hands the macro a temporary int instead of a reference to the record's
        // field. Kind and radius are checked ahead of the memcmp so that a failure shows their
        // values.
        EXPECT_EQ(+got.radius, +expected.radius) << name;
        EXPECT_EQ(std::memcmp(&got, &expected, VectorRecordSize), 0) << name << ": record fields";

        EXPECT_EQ(RubberBandActive, c.tool == ToolLine) << name;
        if (c.tool == ToolLine) {
            // The polyline goes on from the end point; Esc drops the last segment.
            EXPECT_EQ(AnchorX, 160);
            EXPECT_EQ(AnchorY, 90);
            Drag(220, 40);
            Commit(220, 40);
            ASSERT_EQ(UsedCount, 3) << name;
            // The second segment runs from the first one's end, (160, 90), to (220, 40), stored as
            // (320, 190) and (380, 140).
            EXPECT_EQ(+Drawing[3]->x1, 160 + 160);
            EXPECT_EQ(+Drawing[3]->y2, 100 + 40);
            Drag(300, 150);
            CancelShape();
            EXPECT_FALSE(RubberBandActive);
            EXPECT_EQ(UsedCount, 3) << name;
            // Dropping the unfinished segment must not take away the committed end point from
            // which it was drawn.
            EXPECT_EQ(AreaPixel(220, 40), CurrentColour) << name;
        } else {
            EXPECT_TRUE(CursorShown) << name;
        }

        if (c.tool == ToolCircle) {
            // The rightmost point of the circle on the centre's row: x 258 in 16 colours, x 172 in
            // two.
            EXPECT_EQ(AreaPixel(100 + radius, 50), CurrentColour) << name;
            if (c.filled) {
                EXPECT_EQ(AreaPixel(100, 50), CurrentColour) << name;
            }
        } else {
            EXPECT_EQ(AreaPixel(100, 50), CurrentColour) << name;
            EXPECT_EQ(AreaPixel(160, 90), CurrentColour) << name;
        }
        ExpectScreenIsStoredDrawing(name.c_str());
    }
}

TEST_F(ShapesTest, RightClickWithoutMovingStoresAPoint) {
    for (ToolNumber tool : {ToolRectangle, ToolCircle, ToolLine}) {
        StartGraphics(false);
        ToolMode = tool;
        Press(50, 60);
        Commit(50, 60);
        ASSERT_EQ(UsedCount, 1) << "tool " << tool;
        const VectorRecord& r = *Drawing[1];
        // The page has not been moved in this test, so stored and drawing-area coordinates are the
        // same.
        EXPECT_EQ(+r.x1, 50);
        EXPECT_EQ(+r.y1, 60);
        EXPECT_EQ(+r.radius, 0);
        if (tool != ToolCircle) {
            EXPECT_EQ(+r.x2, 50);
            EXPECT_EQ(+r.y2, 60);
        }
        CancelShape();  // ends the line; the other tools have ended already
        // No colour is chosen here, so the point is expected in colour 1, the one in force after a
        // start.
        EXPECT_EQ(AreaPixel(50, 60), 1) << "tool " << tool;
        ExpectScreenIsStoredDrawing("point");
    }
}

TEST_F(ShapesTest, BandOverTheMenuBarStaysAtRowZero) {
    ToolMode = ToolRectangle;
    Press(100, 50);
    Drag(150, -5);
    // The band's end is held at row 0 both in the current position and in the previous one, while
    // the record below keeps -5; the repaint must still match the screen.
    EXPECT_EQ(PointerY, 0);
    EXPECT_EQ(PrevPointerY, 0);
    Commit(150, -5);  // the right click's own position is stored as read
    ASSERT_EQ(UsedCount, 1);
    EXPECT_EQ(+Drawing[1]->y2, -5);
    ExpectScreenIsStoredDrawing("band over the menu bar");
}

TEST_F(ShapesTest, FullStoreRefusesTheShapeAndLeavesTheScreen) {
    for (bool twoColour : {false, true}) {
        for (ToolNumber tool : {ToolRectangle, ToolCircle, ToolLine}) {
            StartGraphics(twoColour);
            DrawBackground();
            // The background already holds one record, so a capacity of 1 makes the store full and
            // the commit has to be refused.
            VectorCapacity = 1;
            ToolMode = tool;
            auto before = Snapshot();
            size_t tones = ToneHistory().size();
            Press(100, 50);
            Drag(160, 90);
            Commit(160, 90);
            EXPECT_EQ(UsedCount, 1) << "tool " << tool;
            // After a successful commit the line tool stays active for the next segment; a refusal
            // must end it like the other tools.
            EXPECT_FALSE(RubberBandActive) << "tool " << tool << " goes on adding after a refusal";
            EXPECT_GT(ToneHistory().size(), tones) << "tool " << tool;
            // The band crossed the filled box, so equality with `before` shows that the box's
            // pixels came back too.
            EXPECT_EQ(PixelsChangedSince(before), 0u) << "tool " << tool << (twoColour ? " two-colour" : " 16-colour");
        }
    }
}

}  // namespace
