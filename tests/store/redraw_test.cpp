// Repainting from the store: each record kind, page culling, the two-colour
// colour rule, range and library repaints, and the filled box.
#include "store/redraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "support/store_machine.h"
#include "toolkit/mouse.h"

namespace {

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override { StartStoreMachine(false); }
    // The store, the library and the line-save pointers are globals that outlive the fixture, so
    // they are emptied here to keep one test's records out of the next.
    void TearDown() override {
        ReleaseAll();
        ReleaseLibrary();
        LibraryCount = 0;
        EvenLineSave = OddLineSave = nullptr;
    }

    // Appends a record and returns it by reference, so a case can go on to set a radius, angles or
    // a style. The store counts from 1, which makes UsedCount the index of the newest record.
    static VectorRecord& Add(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
        EXPECT_TRUE(InsertRecord());
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = kind;
        r.x1 = x1;
        r.y1 = y1;
        r.x2 = x2;
        r.y2 = y2;
        r.colour = colour;
        r.fillPattern = SolidFill;
        return r;
    }

    // The drawing area is 636 by 170 pixels; the comparison yields 0 or 1, so this counts lit
    // pixels whatever their colour.
    static int LitInArea() {
        int n = 0;
        for (int y = 0; y < 170; ++y)
            for (int x = 0; x < 636; ++x) n += AreaPixel(x, y) != 0;
        return n;
    }
};

TEST_F(RedrawTest, DrawsEachKindWithItsKernelCall) {
    struct Probe { int x, y, colour; };
    struct Case {
        const char* name;
        std::function<void()> make;
        // Most cases give two pixels that must be lit and one that must stay dark, so both a
        // missing figure and one filled by mistake are caught.
        Probe probes[3];
    };
    const Case cases[] = {
        {"rectangle", [] { Add(KindRectangle, 10, 10, 30, 20, 2); }, {{10, 15, 2}, {30, 20, 2}, {20, 15, 0}}},
        {"filled box", [] { Add(KindFilledBox, 10, 10, 30, 20, 3); }, {{20, 15, 3}, {10, 10, 3}, {31, 15, 0}}},
        {"circle", [] { Add(KindCircle, 100, 50, 0, 0, 4).radius = 20; }, {{120, 50, 4}, {80, 50, 4}, {100, 50, 0}}},
        {"filled circle", [] { Add(KindFilledCircle, 100, 50, 0, 0, 5).radius = 20; }, {{100, 50, 5}, {110, 50, 5}, {121, 50, 0}}},
        {"line", [] { Add(KindLine, 10, 10, 50, 10, 6); }, {{10, 10, 6}, {50, 10, 6}, {30, 11, 0}}},
        {"thick line", [] { Add(KindLine, 10, 10, 50, 10, 6).lineStyle = 0x80; }, {{30, 9, 6}, {30, 11, 6}, {30, 13, 0}}},
        {"dotted line", [] { Add(KindLine, 10, 10, 50, 10, 6).lineStyle = DottedLn; }, {{10, 10, 6}, {11, 10, 6}, {12, 10, 0}}},
        {"arc", [] {
             // Angles run anticlockwise from the right: 0 degrees is (200 + 40, 80) and 90 degrees
             // is (200, 80 - 20). The left end at (160, 80) lies outside the quarter and stays
             // dark.
             VectorRecord& r = Add(KindArc, 200, 80, 0, 0, 7);
             r.startAngle = 0;
             r.endAngle = 90;
             r.radiusX = 40;
             r.radius = 20;
         }, {{240, 80, 7}, {200, 60, 7}, {160, 80, 0}}},
        {"flood fill", [] { Add(KindFloodFill, 5, 5, 0, 0, 10); }, {{0, 0, 10}, {635, 169, 10}, {300, 100, 10}}},
        {"cleared record", [] { ASSERT_TRUE(InsertRecord()); }, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"unknown kind", [] { Add(200, 10, 10, 30, 20, 2); }, {{10, 10, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store, since an earlier flood fill would otherwise cover
        // the later probes.
        ReleaseAll();
        c.make();
        RedrawAll();
        for (const Probe& p : c.probes) {
            EXPECT_EQ(AreaPixel(p.x, p.y), +p.colour) << c.name << " at " << p.x << "," << p.y;
        }
        // Three dark probes do not prove that nothing was drawn, so for these two the whole area
        // is counted.
        if (std::string(c.name) == "cleared record" || std::string(c.name) == "unknown kind") {
            EXPECT_EQ(LitInArea(), 0) << c.name;
        }
    }
}

TEST_F(RedrawTest, CharacterRecordUsesDefaultFontAndIsLeftOutLeftOfTheArea) {
    PageCol = 2;  // world x 160 is the area's left edge
    Add(KindCharacter, 160 + 50, 40, 0, 0, 9).character = 'H';
    RedrawAll();
    const uint8_t* glyph = DefaultFontGlyph('H');
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // The glyph's top bit is its leftmost column, so column 0 reads bit 7. Unlit bits must
            // leave the background at 0.
            int lit = (glyph[row] >> (7 - col)) & 1;
            EXPECT_EQ(AreaPixel(50 + col, 40 + row), lit ? 9 : 0) << "glyph row " << row << " col " << col;
        }

    ReleaseAll();
    // At area x -1 seven of the glyph's eight columns would still be visible, yet the character is
    // dropped whole rather than clipped on the left.
    Add(KindCharacter, 160 - 1, 10, 0, 0, 9).character = 'H';
    RedrawAll();
    EXPECT_EQ(LitInArea(), 0) << "a character at x -1 is not drawn";

    ReleaseAll();
    // The cell covers area columns 630 to 637 and the area ends at 635, so on this side the
    // character is cut, not dropped; its last two columns must not show up at the right edge of
    // the screen.
    Add(KindCharacter, 160 + 630, 10, 0, 0, 9).character = 'H';
    RedrawAll();
    EXPECT_GT(LitInArea(), 0) << "a character at x 630 is drawn, clipped";
    for (int y = 28; y < 50; ++y) {
        EXPECT_EQ(ScreenPixel(638, y), 0) << "row " << y;
        EXPECT_EQ(ScreenPixel(639, y), 0) << "row " << y;
    }
}

TEST_F(RedrawTest, RecordsMoreThanThreePagesAwayAreSkipped) {
    // A flood fill seeded inside the view paints the whole area when drawn.
    struct Case { uint16_t stampCol, stampRow; int16_t pageCol, pageRow; bool drawn; };
    // The distance limit includes 3: stamp 5 is drawn on pages 2 to 8 and skipped on 1 and 9, and
    // rows follow the same rule.
    const Case cases[] = {
        {5, 1, 1, 1, false}, {5, 1, 2, 1, true}, {5, 1, 5, 1, true}, {5, 1, 8, 1, true}, {5, 1, 9, 1, false},
        {1, 10, 1, 6, false}, {1, 10, 1, 7, true}, {1, 10, 1, 13, true}, {1, 10, 1, 14, false},
        {0, 0, 2, 3, true},       // stamps read as unsigned: 0 is within 3 of page 2 or 3
        {65535, 1, 1, 1, false},  // not a small negative number
    };
    for (const Case& c : cases) {
        ReleaseAll();
        PageCol = c.pageCol;
        PageRow = c.pageRow;
        // The seed lies 10 pixels inside the current page whichever page that is, so the stamp
        // alone decides whether the fill appears.
        VectorRecord& r = Add(KindFloodFill, static_cast<int16_t>(PageXOffset() + 10),
                              static_cast<int16_t>(PageYOffset() + 10), 0, 0, 12);
        // The stamps are overwritten after the insert, so they disagree with the page the
        // coordinates lie on. Read as a signed value, 65535 would be -1, two pages from page 1,
        // and the record would be drawn.
        r.pageCol = c.stampCol;
        r.pageRow = c.stampRow;
        RedrawAll();
        EXPECT_EQ(AreaPixel(300, 100), c.drawn ? 12 : 0)
            << "stamp " << c.stampCol << "," << c.stampRow << " on page " << c.pageCol << "," << c.pageRow;
    }
}

TEST_F(RedrawTest, TwoColourModeDrawsColoursAboveOneAsOne) {
    // Starts the machine again in two-colour mode, over the sixteen-colour start in SetUp.
    StartStoreMachine(true);
    Add(KindRectangle, 10, 10, 30, 20, 1);
    Add(KindFloodFill, 20, 15, 0, 0, 14);  // bounded by the colour-1 rectangle
    Add(KindLine, 100, 50, 200, 50, 14);
    RedrawAll();
    // The fill's border colour has to be reduced from 14 to 1 along with its fill colour; a search
    // for a border of 14 would run through the colour-1 rectangle and light (40, 15).
    EXPECT_EQ(AreaPixel(20, 15), 1);
    EXPECT_EQ(AreaPixel(40, 15), 0) << "the fill leaked past the rectangle";
    EXPECT_EQ(AreaPixel(150, 50), 1);
}

TEST_F(RedrawTest, TwoColourRepaintRefreshesTheSaveArea) {
    StartStoreMachine(true);
    Add(KindLine, 100, 50, 200, 50, 1);
    RedrawAll();
    SetScreenPixel(300, 120, 1);  // a temporary figure drawn over the picture
    // Puts back the copy kept by the repaint. The temporary pixel goes and the line stays, so the
    // copy must have been taken after the records were drawn.
    RestoreDrawingArea();
    EXPECT_EQ(ScreenPixel(300, 120), 0);
    EXPECT_EQ(AreaPixel(150, 50), 1);
}

TEST_F(RedrawTest, RangeRepaintDrawsOnlyItsRecordsOverTheScreen) {
    Add(KindLine, 10, 10, 50, 10, 2);
    Add(KindLine, 10, 30, 50, 30, 3);
    // Set without a record behind it, so any clearing of the area would wipe it for good.
    SetScreenPixel(400, 150, 9);
    // The bounds count from 1 and both belong to the range, so 2 to 2 is exactly the second line.
    Redraw({.range = true, .first = 2, .last = 2});
    EXPECT_EQ(AreaPixel(30, 10), 0) << "record 1 is outside the range";
    EXPECT_EQ(AreaPixel(30, 30), 3);
    EXPECT_EQ(ScreenPixel(400, 150), 9) << "a range repaint does not clear the area";

    HideCursor();
    // First above last is an empty range: nothing is drawn, but the cursor hidden just before must
    // still come back.
    Redraw({.range = true, .first = 2, .last = 1});
    EXPECT_EQ(AreaPixel(30, 10), 0);
    EXPECT_TRUE(CursorShown);

    // A range past the end of the store reads no missing record.
    Redraw({.range = true, .first = 1, .last = 60000});
    // Record 1 was dark until now, so this also shows that the oversized range drew the records
    // that do exist.
    EXPECT_EQ(AreaPixel(30, 10), 2);
}

TEST_F(RedrawTest, LibraryRecordsAreShownAtThePlacementPosition) {
    // A page other than the first, so that taking the page offset off a library record would move
    // it away from the expected spot.
    PageCol = 2;
    PageRow = 3;
    // The capture corner is subtracted and the ghost corner added: x 1010 becomes 1010 - 1000 + 50
    // = 60, and y 505 becomes 505 - 500 + 20 = 25.
    ComponentHeader.captureMinX = 1000;
    ComponentHeader.captureMinY = 500;
    GhostX1 = 50;
    GhostY1 = 20;
    LibraryCount = 1;
    // Library slots count from 1 like the store's, matching first = 1 below.
    LibraryBuffer[1] = static_cast<VectorRecord*>(GetMem(VectorRecordSize));
    *LibraryBuffer[1] = VectorRecord{};
    LibraryBuffer[1]->kind = KindRectangle;
    LibraryBuffer[1]->x1 = 1000;
    LibraryBuffer[1]->y1 = 500;
    LibraryBuffer[1]->x2 = 1010;
    LibraryBuffer[1]->y2 = 505;
    LibraryBuffer[1]->colour = 4;
    Redraw({.range = true, .first = 1, .last = LibraryCount, .library = true});
    EXPECT_EQ(AreaPixel(50, 20), 4);
    EXPECT_EQ(AreaPixel(60, 25), 4);
    EXPECT_EQ(+LibraryBuffer[1]->x1, 1000) << "the library record itself is not changed";
    // The page stamp stays 0 as well: showing the component must leave the library record as it
    // was, ready for the next placement.
    EXPECT_EQ(+LibraryBuffer[1]->pageCol, 0);
}

TEST_F(RedrawTest, FullScreenViewClearsTheScreenAndWaitsForAKey) {
    Add(KindLine, 10, 10, 50, 10, 2);
    SetScreenPixel(5, 5, 9);  // the menu bar
    // The key is queued before the call because the view does not return until it has read one.
    FeedKey('x');
    EXPECT_EQ(RunFed([] { Redraw({.fullScreen = true}); }), -1);
    // This pixel is in the menu bar, outside the drawing area, so it shows that the whole screen
    // was cleared.
    EXPECT_EQ(ScreenPixel(5, 5), 0);
    EXPECT_EQ(AreaPixel(30, 10), 2);
    EXPECT_EQ(FeedPending(), 0u) << "the key was not read";
}

TEST_F(RedrawTest, FilledBoxFillsExactlyItsInsideWithinTheArea) {
    // The last four numbers are the inside expected, in area coordinates and before clipping.
    struct Case { const char* name; int16_t x1, y1, x2, y2; int l, r, t, b; };
    // Each corner moves one pixel inward: 40 to 60 gives 41 to 59. With both x at 10 the moved
    // edges cross, to 11 and 9, and the fill covers 9 to 11, one column either side of the
    // outline.
    const Case cases[] = {
        {"one column wide", 10, 10, 10, 20, 9, 11, 11, 19},
        {"corners reversed", 60, 40, 40, 25, 41, 59, 26, 39},
        {"wider than the area", -50, 50, 700, 60, -49, 699, 51, 59},
        {"wholly outside", 700, 10, 800, 20, 701, 799, 11, 19},
    };
    for (const Case& c : cases) {
        ClearDevice();
        // Marks outside the drawing area must survive, and a closed figure
        // inside the box must not stop the fill.
        SetScreenPixel(0, 80, 9);
        // Together with the marks beside it, this lies just past the area's left, right and upper
        // limits, where a fill clipped to the screen instead of the area would reach.
        SetScreenPixel(639, 80, 9);
        SetScreenPixel(100, 20, 9);
        SelectDrawingArea();
        SetColor(4);
        // Drawn in the fill's own colour 4, this closed square would hold back a flood fill and
        // leave its middle dark. It falls within the 40 to 60 box.
        Rectangle(48, 30, 52, 34);
        SetLineStyle(SolidLn, 0, NormWidth);
        SetColor(4);
        DrawFilledBox(c.x1, c.y1, c.x2, c.y2, SolidFill, 4);
        int minX = std::min(c.x1, c.x2), maxX = std::max(c.x1, c.x2);
        int minY = std::min(c.y1, c.y2), maxY = std::max(c.y1, c.y2);
        for (int y = 0; y < 170; ++y)
            for (int x = 0; x < 636; ++x) {
                // Outline coordinates beyond the area need no special case, since the loops never
                // visit them.
                bool outline = ((x == c.x1 || x == c.x2) && y >= minY && y <= maxY) ||
                               ((y == c.y1 || y == c.y2) && x >= minX && x <= maxX);
                bool inside = x >= c.l && x <= c.r && y >= c.t && y <= c.b;
                // The square stays on screen in the cases whose box does not cover it, so its
                // outline is expected in every round.
                bool square = (x == 48 || x == 52) && y >= 30 && y <= 34;
                square = square || ((y == 30 || y == 34) && x >= 48 && x <= 52);
                int expected = (outline || inside || square) ? 4 : 0;
                // ASSERT stops at the first wrong pixel; a misplaced edge would otherwise report
                // thousands.
                ASSERT_EQ(AreaPixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
        EXPECT_EQ(ScreenPixel(0, 80), 9) << c.name;
        EXPECT_EQ(ScreenPixel(639, 80), 9) << c.name;
        EXPECT_EQ(ScreenPixel(100, 20), 9) << c.name;
    }
}

TEST_F(RedrawTest, FilledCircleIsTheConcentricCirclesItDrawsWithoutPinholes) {
    // Every pixel the circles of radius r down to 0 draw, and on each row
    // exactly the span between their outermost pixels: the same outline,
    // solid inside, clipped to the drawing area.
    struct Case { int16_t x, y, r; int thickness; };
    // The centres far outside the area still send a curve through it: -3000 + 3300 puts the
    // circle's right edge at x = 300. Radius 2000 about the middle covers the area completely.
    const Case cases[] = {{300, 80, 0, 1}, {300, 80, 40, 1}, {300, 80, 40, 3}, {-20, 160, 90, 1},
                          {600, 10, 300, 3}, {300, 80, 2000, 1}, {-3000, 60, 3300, 1}, {320, -4000, 9700, 3}};
    for (const Case& c : cases) {
        SetLineStyle(SolidLn, 0, c.thickness);
        ClearDevice();
        SelectDrawingArea();
        SetColor(5);
        // Builds the reference: the outline of the largest ring, with smaller rings inside that
        // may leave single pixels unlit.
        for (int k = c.r; k >= 0; --k) Circle(c.x, c.y, k);
        const std::vector<uint8_t> rings = Snapshot();
        ClearDevice();
        SelectDrawingArea();
        SetColor(5);
        DrawFilledCircle(c.x, c.y, c.r);
        const std::vector<uint8_t> disc = Snapshot();
        // Read while the drawing area is still selected, so these are its limits in the screen
        // coordinates that the snapshots use.
        ViewPortType area{};
        GetViewSettings(area);
        int wrong = 0, pinholes = 0;
        for (int y = 0; y < ScreenHeight; ++y) {
            // A row the rings never touch keeps first above last, so no column is in the span and
            // the disc must leave the row dark.
            int first = ScreenWidth, last = -1;
            for (int x = 0; x < ScreenWidth; ++x)
                if (rings[y * ScreenWidth + x] != 0) first = std::min(first, x), last = x;
            // A pinhole right at the area's edge hides where the rings go on.
            if (last >= 0 && first <= area.x1 + 2) first = area.x1;
            // Likewise on the right: a span ending within two columns of the edge is taken to run
            // on to it.
            if (last >= 0 && last >= area.x2 - 2) last = area.x2;
            for (int x = 0; x < ScreenWidth; ++x) {
                const bool inSpan = x >= first && x <= last;
                // Counts both kinds of error, a gap inside the span and a pixel painted outside
                // it.
                wrong += (disc[y * ScreenWidth + x] == 5) != inSpan;
                pinholes += inSpan && rings[y * ScreenWidth + x] == 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "circle at " << c.x << "," << c.y << " radius " << c.r << " thickness " << c.thickness;
        if (c.r == 40 && c.thickness == 1) {
            // Shows that the comparison means something: if the rings were already solid, filling
            // whole spans would be no different from drawing them.
            EXPECT_GT(pinholes, 0) << "the rings alone leave pinholes";
        }
    }
    // Line style is shared graphics state, so the thickness of the last case is put back to
    // normal.
    SetLineStyle(SolidLn, 0, NormWidth);
}

TEST_F(RedrawTest, HugeFilledCircleFromAFileCoversTheAreaQuickly) {
    // A radius of 30000 is some 47 times the area's width, so the circle's edge lies far off
    // screen and opposite corners must be filled like the centre.
    Add(KindFilledCircle, 300, 80, 0, 0, 3).radius = 30000;
    RedrawAll();
    EXPECT_EQ(AreaPixel(0, 0), 3);
    EXPECT_EQ(AreaPixel(635, 169), 3);
    EXPECT_EQ(AreaPixel(300, 80), 3);
}

}  // namespace
