// The whole-sheet picture: records at their world positions whatever page
// they were drawn on, fills held by the sheet's edge instead of the screen's,
// and the crop to the drawn part.
#include "pictures/sheet_picture.h"

#include <gtest/gtest.h>

#include "frontends/export/export_machine.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/vector_store.h"

namespace {

// Each test starts the export machine on the VGA adapter, adds records to the global drawing and
// reads back what RenderSheet made of them. Coordinates in the tests are world pixels. RenderSheet
// crops, so a pixel is looked up through WorldPixel unless the test is about the crop itself.
class SheetPictureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartExportMachine(AdapterVga)); }
    void TearDown() override { ReleaseAll(); }

    // Expects InsertRecord to leave the new record at Drawing[UsedCount]. The reference is
    // returned so that a test can set what the arguments don't cover, such as radius, character or
    // another fillPattern.
    static VectorRecord& Add(uint8_t kind, int x1, int y1, int x2, int y2, uint16_t col, uint16_t row,
                             uint16_t colour) {
        EXPECT_TRUE(InsertRecord());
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
        // GetViewSettings reports the view port now selected, so the drawing area must be selected
        // first. The picture's left and top count from the screen's corner; taking off the area's
        // own corner leaves world pixels.
        SelectDrawingArea();
        ViewPortType area{};
        GetViewSettings(area);
        worldX = p.left - area.x1;
        worldY = p.top - area.y1;
    }

    // For a line starting at world column 1000 the crop begins at 1000 - SheetMarginX, so world
    // column 1000 is picture column SheetMarginX.
    static int WorldPixel(const Picture& p, int x, int y) {
        int ox = 0, oy = 0;
        PictureOrigin(p, ox, oy);
        return p.At(x - ox, y - oy);
    }
};

TEST_F(SheetPictureTest, TheSheetReachesTheLastPagesView) {
    // Pages step by 160 columns and 50 rows. The last one, (26, 81), starts at world (4000, 4000),
    // and its view of 636 by 170 pixels ends the sheet at 4636 by 4170.
    EXPECT_EQ(4636, SheetWidth());
    EXPECT_EQ(4170, SheetHeight());
}

TEST_F(SheetPictureTest, RecordsOfFarApartPagesStandAtTheirWorldPositions) {
    struct Mark {
        int x1, y1, x2, y2;
        uint16_t col, row, colour;
    };
    // Each mark lies within the view of the page it is stamped with: page (13, 40) starts at world
    // (1920, 1950), so its mark stands 80 columns and 50 rows into it. The last mark ends on the
    // sheet's last pixel.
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
    EXPECT_EQ(10 - SheetMarginX, ox);
    EXPECT_EQ(10 - SheetMarginY, oy);
    // The far corner's record touches the sheet's edge: no margin beyond it.
    EXPECT_EQ(4635, ox + p.width - 1);
    EXPECT_EQ(4169, oy + p.height - 1);
    for (const Mark& m : marks) {
        EXPECT_EQ(m.colour, WorldPixel(p, m.x1, m.y1)) << "corner of the record of page " << m.col << "," << m.row;
        EXPECT_EQ(m.colour, WorldPixel(p, m.x2, m.y2)) << "far corner of page " << m.col << "," << m.row;
        // A plain rectangle is an outline only, so the pixel diagonally inside its corner stays
        // ground.
        EXPECT_EQ(0, WorldPixel(p, m.x1 + 1, m.y1 + 1)) << "inside the record of page " << m.col << "," << m.row;
    }
}

TEST_F(SheetPictureTest, FilledCircleFarDownTheSheetIsFilled) {
    Add(KindFilledCircle, 2300, 3000, 0, 0, 15, 60, 11).radius = 20;
    Picture p;
    RenderSheet(p);
    EXPECT_EQ(11, WorldPixel(p, 2300, 3000)) << "centre";
    // Column 2319 is 19 from the centre, just within the radius of 20; 2322 is two columns past
    // it.
    EXPECT_EQ(11, WorldPixel(p, 2319, 3000)) << "right edge of the disc";
    EXPECT_EQ(0, WorldPixel(p, 2322, 3000)) << "beside it";
}

TEST_F(SheetPictureTest, CropKeepsAMarginAroundTheDrawing) {
    Add(KindLine, 1000, 500, 1100, 500, 20, 20, 15);
    Picture p;
    RenderSheet(p);
    // Both ends of the line are drawn, so columns 1000 to 1100 make 101 pixels, and its single row
    // makes the height 1 plus the two margins.
    EXPECT_EQ(101 + 2 * SheetMarginX, p.width);
    EXPECT_EQ(1 + 2 * SheetMarginY, p.height);
    EXPECT_EQ(15, p.At(SheetMarginX, SheetMarginY));
    EXPECT_EQ(0, p.At(SheetMarginX - 1, SheetMarginY));
}

TEST_F(SheetPictureTest, FilledBoxLargerThanAViewIsFilledWhole) {
    Add(KindFilledBox, 100, 100, 1500, 900, 1, 1, 4);
    Picture p;
    RenderSheet(p);
    EXPECT_EQ(4, WorldPixel(p, 1400, 800)) << "inside, far beyond the first page's view";
    EXPECT_EQ(4, WorldPixel(p, 101, 101));
    EXPECT_EQ(0, WorldPixel(p, 1502, 800)) << "right of the box";
}

TEST_F(SheetPictureTest, FloodFillStopsAtDrawingAndAtTheSheetsEdge) {
    Add(KindRectangle, 200, 200, 300, 260, 2, 4, 14);
    Add(KindFloodFill, 250, 230, 0, 0, 2, 4, 14);   // inside the rectangle, solid
    // In the open sheet, in pattern 2 (two rows lit, two blank): world rows
    // 0, 1 mod 4 are lit, as the pattern lies on the screen's rows.
    Add(KindFloodFill, 4000, 100, 0, 0, 26, 2, 14).fillPattern = 2;
    Picture p;
    RenderSheet(p);
    EXPECT_EQ(14, WorldPixel(p, 0, 0)) << "the sheet's first corner";
    EXPECT_EQ(0, WorldPixel(p, 0, 2)) << "a blank row of the pattern";
    // Row 4169 is 1 mod 4, a lit row. The fill reaches both far corners of the sheet, so nothing
    // is cropped and picture rows equal world rows.
    EXPECT_EQ(14, WorldPixel(p, 4635, 4169)) << "the sheet's far corner, pages from the seed";
    // Row 230 is 2 mod 4, blank in pattern 2. Colour 14 here can only come from the solid fill,
    // which shows that the second fill did not cross the outline.
    EXPECT_EQ(14, WorldPixel(p, 250, 230)) << "inside the rectangle (a blank pattern row): the first fill's, kept";
    EXPECT_EQ(0, WorldPixel(p, 150, 230)) << "the same row outside the rectangle";
}

TEST_F(SheetPictureTest, EmptyDrawingGivesTheFirstPagesBlankView) {
    Picture p;
    RenderSheet(p);
    EXPECT_EQ(636, p.width);
    EXPECT_EQ(170, p.height);
    // ASSERT rather than EXPECT ends the test at the first lit pixel instead of reporting
    // thousands.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) ASSERT_EQ(0, p.At(x, y)) << "at " << x << "," << y;
}

TEST_F(SheetPictureTest, RecordsRunningOffTheSheetAreClippedToIt) {
    Add(KindLine, -500, 100, 6000, 100, 1, 1, 13);
    Add(KindLine, 100, -500, 100, 6000, 1, 1, 13);
    Add(KindCharacter, -3, 40, 0, 0, 1, 1, 13).character = 'X';  // left of the sheet: not drawn
    Picture p;
    RenderSheet(p);
    int ox = 0, oy = 0;
    PictureOrigin(p, ox, oy);
    // The two lines cross the whole sheet, so the crop takes in all of it, and no margin is added
    // past its edges.
    EXPECT_EQ(0, ox);
    EXPECT_EQ(0, oy);
    EXPECT_EQ(SheetWidth(), p.width);
    EXPECT_EQ(SheetHeight(), p.height);
    EXPECT_EQ(13, WorldPixel(p, 0, 100));
    EXPECT_EQ(13, WorldPixel(p, 4635, 100));
    EXPECT_EQ(13, WorldPixel(p, 100, 4169));
    // An 8 pixel wide cell at column -3 would cover columns -3 to 4 and rows 40 to 47. Column 2
    // lies inside that cell and away from both lines, so a partly drawn character could show
    // there.
    for (int y = 40; y < 48; ++y) EXPECT_EQ(0, WorldPixel(p, 2, y)) << "row " << y;
}

TEST_F(SheetPictureTest, KernelDrawsOnTheScreenAgainAfterwards) {
    Add(KindRectangle, 10, 10, 20, 20, 1, 1, 14);
    Picture p;
    RenderSheet(p);
    // The limits must be those of the 640 by 200 screen again, not the sheet's; otherwise later
    // drawing would still go to the sheet.
    EXPECT_EQ(639, GetMaxX());
    EXPECT_EQ(199, GetMaxY());
    Picture v;
    RenderView(1, 1, v);
    // Page (1, 1) starts at world (0, 0), so view and world coordinates are the same here.
    EXPECT_EQ(14, v.At(10, 10));
}

}  // namespace
