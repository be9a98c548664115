// The whole-sheet picture: records at their world positions whatever page
// they were drawn on, fills held to their own page's view, the work budget
// and the crop to the drawn part.
#include "pictures/sheet_picture.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/machine.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "support/store_machine.h"

namespace {

// Checks the whole-sheet renderer by putting records into the global drawing store, rendering them
// with RenderSheet and reading back single pixels. Expected positions are world coordinates, while
// the picture is cropped to what was drawn, so WorldPixel first asks PictureOrigin where the crop
// begins. The store is started before each test and released after it, and the empty-drawing test
// depends on that. Records are drawn in the order they are added, so a later one can cover an
// earlier one.
class SheetPictureTest : public ::testing::Test {
protected:
    void SetUp() override { StartStoreMachine(false); }
    void TearDown() override { ReleaseAll(); }

    // Returns a reference to the stored record, so a caller can set what the parameters leave out,
    // such as radius, character or a fill pattern other than solid.
    static VectorRecord& Add(uint8_t kind, int x1, int y1, int x2, int y2, uint16_t col, uint16_t row,
                             uint16_t colour) {
        EXPECT_TRUE(InsertRecord());
        // InsertRecord must come first: the new record is then the one at index UsedCount.
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = kind;
        r.x1 = static_cast<int16_t>(x1);
        r.y1 = static_cast<int16_t>(y1);
        r.x2 = static_cast<int16_t>(x2);
        r.y2 = static_cast<int16_t>(y2);
        r.pageCol = col;
        r.pageRow = row;
        r.colour = colour;
        r.fillPattern = SolidFill;
        return r;
    }

    // The world position of the picture's top-left pixel.
    static void PictureOrigin(const Picture& p, int& worldX, int& worldY) {
        // The picture's left and top count from the screen's corner, not the drawing area's. The
        // area has to be selected before its settings are read, and subtracting its corner gives
        // world coordinates.
        SelectDrawingArea();
        ViewPortType area{};
        GetViewSettings(area);
        worldX = p.left - area.x1;
        worldY = p.top - area.y1;
    }

    static int WorldPixel(const Picture& p, int x, int y) {
        int ox = 0, oy = 0;
        PictureOrigin(p, ox, oy);
        return p.At(x - ox, y - oy);
    }
};

TEST_F(SheetPictureTest, TheSheetReachesTheLastPagesView) {
    // Pages step by 160 across and 50 down, and each shows 636 by 170. The last page, (26, 81),
    // therefore starts at 4000, 4000 and ends the sheet at 4000 + 636 and 4000 + 170.
    EXPECT_EQ(4636, SheetWidth());
    EXPECT_EQ(4170, SheetHeight());
}

TEST_F(SheetPictureTest, RecordsOfFarApartPagesStandAtTheirWorldPositions) {
    struct Mark {
        int x1, y1, x2, y2;
        uint16_t col, row, colour;
    };
    // Each mark lies within the view of the page it names; page (13, 40), for instance, shows
    // world 1920..2555 by 1950..2119.
    const Mark marks[] = {
        {10, 10, 30, 20, 1, 1, 14},
        {2000, 2000, 2050, 2020, 13, 40, 12},
        {4600, 4150, 4635, 4169, 26, 81, 9},
    };
    for (const Mark& m : marks) Add(KindRectangle, m.x1, m.y1, m.x2, m.y2, m.col, m.row, m.colour);
    Picture p;
    RenderSheet(p);

    int ox = 0, oy = 0;
    PictureOrigin(p, ox, oy);
    // The crop starts one margin before the leftmost and topmost record, whose corner is at 10,
    // 10.
    EXPECT_EQ(10 - SheetMarginX, ox);
    EXPECT_EQ(10 - SheetMarginY, oy);
    // The far corner's record touches the sheet's edge: no margin beyond it.
    EXPECT_EQ(4635, ox + p.width - 1);
    EXPECT_EQ(4169, oy + p.height - 1);
    for (const Mark& m : marks) {
        EXPECT_EQ(m.colour, WorldPixel(p, m.x1, m.y1)) << "corner of the record of page " << m.col << "," << m.row;
        EXPECT_EQ(m.colour, WorldPixel(p, m.x2, m.y2)) << "far corner of page " << m.col << "," << m.row;
        EXPECT_EQ(0, WorldPixel(p, m.x1 + 1, m.y1 + 1)) << "inside the record of page " << m.col << "," << m.row;
    }
}

TEST_F(SheetPictureTest, FilledCircleFarDownTheSheetIsFilled) {
    // Page (15, 60) shows world 2240..2875 by 2950..3119, so the whole disc lies in its own page's
    // view and no part of the fill is held back.
    Add(KindFilledCircle, 2300, 3000, 0, 0, 15, 60, 11).radius = 20;
    Picture p;
    RenderSheet(p);
    EXPECT_EQ(11, WorldPixel(p, 2300, 3000)) << "centre";
    EXPECT_EQ(11, WorldPixel(p, 2319, 3000)) << "right edge of the disc";
    EXPECT_EQ(0, WorldPixel(p, 2322, 3000)) << "beside it";
}

TEST_F(SheetPictureTest, CropKeepsAMarginAroundTheDrawing) {
    Add(KindLine, 1000, 500, 1100, 500, 20, 20, 15);
    Picture p;
    RenderSheet(p);
    // Both end points are drawn, so 1000..1100 is 101 pixels wide and the line is one pixel high;
    // a margin is added on each side.
    EXPECT_EQ(101 + 2 * SheetMarginX, p.width);
    EXPECT_EQ(1 + 2 * SheetMarginY, p.height);
    EXPECT_EQ(15, p.At(SheetMarginX, SheetMarginY));
    EXPECT_EQ(0, p.At(SheetMarginX - 1, SheetMarginY));
}

TEST_F(SheetPictureTest, FilledBoxIsFilledOnlyInItsOwnPagesViewItsOutlineWhole) {
    // Page (1, 1) shows world 0..635 by 0..169, so only 101..635 by 101..169 of this box's inside
    // is filled.
    Add(KindFilledBox, 100, 100, 1500, 900, 1, 1, 4);
    // Page (3, 2) shows world 320..955 by 50..219.
    Add(KindFilledBox, 300, 1000, 1000, 1100, 3, 2, 5);
    // Drawn last, this box covers part of the first one's fill. Its own fill is held to 320..955
    // by 50..219, although its outline starts at 300, 40.
    Add(KindFilledBox, 300, 40, 1000, 300, 3, 2, 6);
    Picture p;
    RenderSheet(p);
    EXPECT_EQ(4, WorldPixel(p, 101, 101)) << "inside, on the first page's view";
    // Column 299 is the last one before the third box's left side at 300, so the colour here can
    // only come from the first box.
    EXPECT_EQ(4, WorldPixel(p, 299, 169)) << "the view's last row";
    EXPECT_EQ(0, WorldPixel(p, 299, 170)) << "inside the box, below the view";
    EXPECT_EQ(0, WorldPixel(p, 1100, 150)) << "inside the box, right of the view";
    EXPECT_EQ(0, WorldPixel(p, 1400, 800)) << "inside, far beyond the first page's view";
    EXPECT_EQ(4, WorldPixel(p, 1500, 800)) << "the outline's right side, pages away";
    EXPECT_EQ(4, WorldPixel(p, 1400, 900)) << "the outline's foot";
    EXPECT_EQ(5, WorldPixel(p, 300, 1050)) << "a box wholly off its page: its outline";
    EXPECT_EQ(0, WorldPixel(p, 600, 1050)) << "and nothing inside";
    EXPECT_EQ(6, WorldPixel(p, 330, 60)) << "inside, on its page's view";
    EXPECT_EQ(0, WorldPixel(p, 310, 45)) << "inside, left of and above its page's view";
    EXPECT_EQ(0, WorldPixel(p, 600, 250)) << "inside, below its page's view";
}

TEST_F(SheetPictureTest, FloodFillStopsAtDrawingAndAtItsOwnPagesView) {
    // Page (2, 4) shows world 160..795 by 150..319, which holds the whole rectangle, so it is the
    // outline and not the view that stops the fill.
    Add(KindRectangle, 200, 200, 300, 260, 2, 4, 14);
    Add(KindFloodFill, 250, 230, 0, 0, 2, 4, 14);   // inside the rectangle, solid
    // In the open sheet on page (1, 1): its view, world 0..635 by 0..169.
    Add(KindFloodFill, 100, 100, 0, 0, 1, 1, 9);
    // On page (26, 2) (world 4000..4635 by 50..219), in pattern 2 (two rows
    // lit, two blank): world rows 0, 1 mod 4 are lit, as the pattern lies on
    // the screen's rows.
    Add(KindFloodFill, 4300, 100, 0, 0, 26, 2, 14).fillPattern = 2;
    Picture p;
    RenderSheet(p);
    EXPECT_EQ(9, WorldPixel(p, 0, 0)) << "the sheet's first corner";
    EXPECT_EQ(9, WorldPixel(p, 635, 169)) << "the first page's view's far corner";
    EXPECT_EQ(0, WorldPixel(p, 636, 100)) << "right of the first page's view";
    EXPECT_EQ(0, WorldPixel(p, 100, 170)) << "below it";
    EXPECT_EQ(14, WorldPixel(p, 250, 230)) << "inside the rectangle: the first fill's";
    EXPECT_EQ(0, WorldPixel(p, 150, 230)) << "the same row outside the rectangle";
    // Row 217 is 1 mod 4 and lit, 218 is 2 mod 4 and blank. Row 221 is again 1 mod 4, so its blank
    // pixel shows the view's end at row 219 and not a gap in the pattern.
    EXPECT_EQ(14, WorldPixel(p, 4635, 217)) << "the far page's view's last column, a lit row";
    EXPECT_EQ(0, WorldPixel(p, 4635, 218)) << "a blank row of the pattern";
    EXPECT_EQ(0, WorldPixel(p, 4635, 221)) << "below that page's view, a lit row";
    EXPECT_EQ(0, WorldPixel(p, 3999, 102)) << "left of it";
}

TEST_F(SheetPictureTest, OverTheBudgetCostlyRecordsAreDrawnPlainly) {
    // The order matters, since the budget is spent record by record: this fill alone costs 636 *
    // 170 = 108120.
    Add(KindFloodFill, 100, 100, 0, 0, 1, 1, 9);                   // a whole view: 636 x 170
    Add(KindLine, 700, 10, 800, 10, 5, 1, 12);                     // cheap: always drawn
    Add(KindFilledBox, 700, 20, 800, 60, 5, 1, 4);                 // over the budget
    Add(KindFilledCircle, 1000, 100, 0, 0, 7, 2, 11).radius = 20;   // after it
    Add(KindFloodFill, 50, 50, 0, 0, 1, 1, 2);                     // likewise
    // With no budget the last fill recolours the open page from 9 to 2. A budget of exactly 108120
    // still pays for the first fill and leaves the other three costly records plain. One less
    // makes all four plain, even the small box that would have fitted: after the first overrun
    // nothing costly is drawn in full. A plain box or circle keeps its outline, a plain flood fill
    // leaves nothing.
    const struct {
        long budget;
        int plain;
        int boxInside, circleCentre, firstFill;
    } cases[] = {
        {NoBudget, 0, 4, 11, 2},
        {636 * 170, 3, 0, 0, 9},
        {636 * 170 - 1, 4, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Picture p;
        RenderSheet(p, nullptr, c.budget);
        EXPECT_EQ(c.plain, p.plainRecords) << "budget " << c.budget;
        EXPECT_EQ(12, WorldPixel(p, 750, 10)) << "the line, budget " << c.budget;
        EXPECT_EQ(4, WorldPixel(p, 700, 40)) << "the box's outline, budget " << c.budget;
        EXPECT_EQ(c.boxInside, WorldPixel(p, 750, 40)) << "inside the box, budget " << c.budget;
        EXPECT_EQ(11, WorldPixel(p, 1020, 100)) << "the circle's outline, budget " << c.budget;
        EXPECT_EQ(c.circleCentre, WorldPixel(p, 1000, 100)) << "the circle's centre, budget " << c.budget;
        EXPECT_EQ(c.firstFill, WorldPixel(p, 300, 150)) << "the open part of page (1, 1), budget " << c.budget;
    }
}

TEST_F(SheetPictureTest, EmptyDrawingGivesTheFirstPagesBlankView) {
    Picture p;
    RenderSheet(p);
    // With nothing to crop to, the size falls back to one page's view instead of zero.
    EXPECT_EQ(636, p.width);
    EXPECT_EQ(170, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) ASSERT_EQ(0, p.At(x, y)) << "at " << x << "," << y;
}

TEST_F(SheetPictureTest, RecordsRunningOffTheSheetAreClippedToIt) {
    // The two lines cross the sheet from edge to edge, so the crop must be the entire sheet with
    // its origin at 0, 0 and no margins.
    Add(KindLine, -500, 100, 6000, 100, 1, 1, 13);
    Add(KindLine, 100, -500, 100, 6000, 1, 1, 13);
    Add(KindCharacter, -3, 40, 0, 0, 1, 1, 13).character = 'X';  // left of the sheet: not drawn
    Picture p;
    RenderSheet(p);
    int ox = 0, oy = 0;
    PictureOrigin(p, ox, oy);
    EXPECT_EQ(0, ox);
    EXPECT_EQ(0, oy);
    EXPECT_EQ(SheetWidth(), p.width);
    EXPECT_EQ(SheetHeight(), p.height);
    EXPECT_EQ(13, WorldPixel(p, 0, 100));
    EXPECT_EQ(13, WorldPixel(p, 4635, 100));
    EXPECT_EQ(13, WorldPixel(p, 100, 4169));
    // An 8-pixel cell starting at -3 would reach column 4, so column 2 would lie inside it. A
    // character that begins off the sheet is dropped whole, not clipped as the lines are.
    for (int y = 40; y < 48; ++y) EXPECT_EQ(0, WorldPixel(p, 2, y)) << "row " << y;
}

TEST_F(SheetPictureTest, KernelDrawsOnTheScreenAgainAfterwards) {
    Add(KindRectangle, 10, 10, 20, 20, 1, 1, 14);
    Picture p;
    RenderSheet(p);
    // Rendering the sheet must leave the 640 by 200 screen as the drawing target, or RenderView
    // afterwards would draw with the wrong bounds.
    EXPECT_EQ(639, GetMaxX());
    EXPECT_EQ(199, GetMaxY());
    Picture v;
    RenderView(1, 1, v);
    // The view of page (1, 1) starts at world 0, 0, so world and picture coordinates agree here
    // without conversion.
    EXPECT_EQ(14, v.At(10, 10));
}

}  // namespace
