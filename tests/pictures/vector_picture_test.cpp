// The vector pictures cover exactly the pixels the kernel draws: painted
// back in order they give the PNG's picture pixel for pixel, for the view
// and the whole sheet in both display classes; the text runs, the pages
// and the paper colours.
#include "pictures/vector_picture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pictures/sheet_picture.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "store/vector_store.h"
#include "support/store_machine.h"
#include "support/vector_drawing.h"
#include "support/vector_paint.h"

namespace {

void ExpectSamePixels(const Picture& want, const VectorPicture& got, const char* what) {
    ASSERT_EQ(want.width, got.width) << what;
    ASSERT_EQ(want.height, got.height) << what;
    const std::vector<uint8_t> painted = Paint(got);
    int wrong = 0, drawn = 0;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            drawn += want.At(x, y) != 0;
            if (painted[static_cast<size_t>(y) * got.width + x] != want.At(x, y) && ++wrong <= 3)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << int{painted[static_cast<size_t>(y) * got.width + x]}
                              << ", the kernel drew " << int{want.At(x, y)};
        }
    EXPECT_EQ(0, wrong) << what;
    EXPECT_GT(drawn, 1000) << what;
}

// The whole sheet and the drawing's view, each painted back as the kernel drew it.
void ExpectSheetAndViewAsDrawn() {
    Picture want;
    RenderSheet(want);
    VectorPicture got;
    VectorSheet(got);
    ExpectSamePixels(want, got, "sheet");
    Picture view;
    RenderView(DrawingCol, DrawingRow, view);
    VectorView(DrawingCol, DrawingRow, got);
    ExpectSamePixels(view, got, "view");
}

class VectorPictureTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { StartStoreMachine(GetParam() == AdapterCga); }
    void TearDown() override { ReleaseAll(); }
};

TEST_P(VectorPictureTest, ShapesPaintTheKernelsPixelsForTheViewAndTheSheet) {
    DrawEveryKind();
    // A fill that spreads over the whole sheet and a box larger than a page.
    AddRecord(KindFilledBox, -300, 300, 900, 500, 5).fillPattern = 10;
    AddRecord(KindFloodFill, 2000, 2000, 0, 0, 3).fillPattern = 4;
    const struct {
        int16_t col, row;
    } views[] = {{DrawingCol, DrawingRow}, {2, 4}, {4, 7}};
    for (const auto& view : views) {
        Picture want;
        RenderView(view.col, view.row, want);
        VectorPicture got;
        VectorView(view.col, view.row, got);
        ExpectSamePixels(want, got, ("view " + std::to_string(view.col) + "," + std::to_string(view.row)).c_str());
    }
    Picture want;
    RenderSheet(want);
    VectorPicture got;
    VectorSheet(got);
    ExpectSamePixels(want, got, "sheet");
    // The pattern tile lies where the kernel lines the pattern up.
    EXPECT_EQ(-(want.left & 7), got.patternX);
    EXPECT_EQ(-(want.top & 7), got.patternY);
}

// The drawings that once cost seconds as vectors, small: outlines and filled
// boxes over the whole sheet, whose records change only their sides and the
// inside their page shows, and a comb of lines flooded again and again from
// one seed and from two in turn.
TEST_P(VectorPictureTest, SheetWideBoxesAndRepeatedFillsPaintTheKernelsPixels) {
    for (int i = 0; i < 6; ++i) {
        VectorRecord& box = AddRecord(i % 3 == 2 ? KindRectangle : KindFilledBox, -DrawingOriginX + 3 * i,
                                      -DrawingOriginY + i, 4000 - 5 * i, 3900 - 2 * i, static_cast<uint16_t>(1 + i));
        box.fillPattern = static_cast<uint16_t>(i * 2);
        box.lineStyle = static_cast<uint16_t>(i % 4 | (i & 1) << 7);
        box.pageCol = static_cast<uint16_t>(1 + i);
    }
    for (int k = 0; k < 12; ++k) AddRecord(KindLine, 40 + 6 * k, 20, 40 + 6 * k, 120, 9);
    for (int i = 0; i < 6; ++i) AddRecord(KindFloodFill, 43, 60, 0, 0, 9).fillPattern = 0;
    for (int i = 0; i < 6; ++i) AddRecord(KindFloodFill, 43 + 6 * (i % 2), 60, 0, 0, 9).fillPattern = 10;
    // In colour 0 a box only wipes its inside.
    AddRecord(KindFilledBox, 30, 30, 70, 50, 0);
    ExpectSheetAndViewAsDrawn();
}

// Large rings are read only near their curve: circles and arcs, thin and
// thick, wide and flat, cut by the sheet's edges and by the view; and rings
// drawn over each other hundreds of times, whose hidden layers are dropped.
TEST_P(VectorPictureTest, LargeRingsAndArcsCutByTheEdgesPaintTheKernelsPixels) {
    const struct {
        uint8_t kind;
        int x, y, radius, radiusX, start, end;
    } rings[] = {
        {KindCircle, -DrawingOriginX, -DrawingOriginY, 900, 0, 0, 0},    // on the sheet's corner
        {KindCircle, 200, 80, 5000, 0, 0, 0},                             // past every edge
        {KindCircle, 300, 100, 40, 0, 0, 0},
        {KindArc, 2000, 1500, 700, 1900, 30, 300},
        {KindArc, 100, 60, 16, 3000, 0, 360},                             // nearly flat, past both sides
        {KindArc, 400, 90, 2500, 24, 350, 90},                            // tall and narrow, through 0
        {KindArc, 320, 100, 70000, 65000, 100, 170},                      // held to the largest radius
        {KindArc, 150, 50, 600, 600, 90, 90},                             // only its end point
    };
    int i = 0;
    for (const auto& ring : rings)
        for (const bool thick : {false, true}) {
            VectorRecord& r = AddRecord(ring.kind, ring.x, ring.y + 3 * thick, 0, 0, static_cast<uint16_t>(1 + i++ % 15));
            r.radius = static_cast<uint16_t>(ring.radius);
            r.radiusX = static_cast<uint16_t>(ring.radiusX);
            r.startAngle = static_cast<uint16_t>(ring.start);
            r.endAngle = static_cast<uint16_t>(ring.end);
            r.lineStyle = static_cast<uint16_t>(thick ? 0x80 : 0);
        }
    ExpectSheetAndViewAsDrawn();

    // Five concentric rings in turn, over and over, a colour each time: most
    // layers end under later ones, and the picture stays the kernel's.
    ReleaseAll();
    StartStoreMachine(GetParam() == AdapterCga);
    for (int k = 0; k < 900; ++k) {
        VectorRecord& r = AddRecord(KindCircle, 1800, 1600, 0, 0, static_cast<uint16_t>(1 + k % 15));
        r.radius = static_cast<uint16_t>(1500 + k % 5);
        r.lineStyle = static_cast<uint16_t>(k % 3 == 0 ? 0x80 : 0);
    }
    Picture want;
    RenderSheet(want);
    VectorPicture got;
    VectorSheet(got);
    ExpectSamePixels(want, got, "layers");
    size_t rects = 0;
    for (const VectorShape& shape : got.shapes) rects += shape.rects.size();
    EXPECT_LT(rects, 100000u) << "the hidden layers are kept";
}

TEST_P(VectorPictureTest, CharactersInAdjacentCellsOfARowAreOneString) {
    DrawEveryKind();
    // Typed over: the later character of a cell is the one that counts.
    AddRecord(KindCharacter, 600, 20, 0, 0, 14).character = 'D';
    AddRecord(KindCharacter, 608, 20, 0, 0, 14).character = '5';
    AddRecord(KindCharacter, 624, 20, 0, 0, 14).character = 'X';   // a cell apart
    VectorPicture v;
    VectorView(DrawingCol, DrawingRow, v);
    ASSERT_EQ(3u, v.texts.size());
    EXPECT_EQ("D5", v.texts[0].bytes);
    EXPECT_EQ(600, v.texts[0].x);
    EXPECT_EQ("X", v.texts[1].bytes);
    EXPECT_EQ(DrawingText, v.texts[2].bytes);
    EXPECT_EQ(DrawingTextX, v.texts[2].x);
    EXPECT_EQ(DrawingTextY, v.texts[2].y);
    EXPECT_EQ(8, v.texts[2].cellWidth);
    EXPECT_EQ(8, v.texts[2].cellHeight);
}

INSTANTIATE_TEST_SUITE_P(DisplayClasses, VectorPictureTest, ::testing::Values(AdapterVga, AdapterCga));

TEST(VectorPagesTest, PagesHoldingRecordsComeRowByRowThenColumn) {
    StartStoreMachine(false);
    const struct {
        uint16_t col, row;
    } stamps[] = {{5, 9}, {3, 4}, {1, 9}, {3, 4}, {26, 81}, {0, 3}, {27, 2}};
    for (const auto& s : stamps) {
        VectorRecord& r = AddRecord(KindLine, 0, 0, 5, 5);
        r.pageCol = s.col;
        r.pageRow = s.row;
    }
    const std::vector<PagePosition> pages = PagesWithRecords();
    ASSERT_EQ(4u, pages.size());
    const int want[4][2] = {{3, 4}, {1, 9}, {5, 9}, {26, 81}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(want[i][0], pages[i].col);
        EXPECT_EQ(want[i][1], pages[i].row);
    }
    ReleaseAll();
}

TEST(VectorColoursTest, PaperShowsEveryColourReadablyOnWhite) {
    auto contrast = [](uint32_t rgb) {
        auto lin = [](uint32_t v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const double l = 0.2126 * lin(rgb >> 16 & 0xFF) + 0.7152 * lin(rgb >> 8 & 0xFF) + 0.0722 * lin(rgb & 0xFF);
        return 1.05 / (l + 0.05);
    };
    EXPECT_EQ(0xFFFFFFu, SchemeRgb(0, false, ColourScheme::Paper));
    EXPECT_EQ(0xFFFFFFu, SchemeRgb(0, true, ColourScheme::Paper));
    EXPECT_EQ(0x000000u, SchemeRgb(1, true, ColourScheme::Paper));
    EXPECT_EQ(0x000000u, SchemeRgb(15, false, ColourScheme::Paper));
    EXPECT_EQ(0x000000u, SchemeRgb(7, false, ColourScheme::Paper));
    for (uint8_t c = 1; c < 16; ++c) {
        const uint32_t screen = SchemeRgb(c, false, ColourScheme::Screen), paper = SchemeRgb(c, false, ColourScheme::Paper);
        EXPECT_EQ(ShownRgb(c, false), screen);
        EXPECT_GE(contrast(paper), 3.0) << "colour " << int{c};
        // Colours that already read on white are kept; yellow is darkened, keeping its hue.
        if (contrast(screen) >= 3.0 && c != 7 && c != 15) {
            EXPECT_EQ(screen, paper) << "colour " << int{c};
        }
    }
    const uint32_t yellow = SchemeRgb(14, false, ColourScheme::Paper);
    EXPECT_NE(0xFFFF55u, yellow);
    EXPECT_EQ(yellow >> 16 & 0xFF, yellow >> 8 & 0xFF);
    EXPECT_GT(yellow >> 16 & 0xFF, yellow & 0xFF);
}

}  // namespace
