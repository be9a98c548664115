// A drawing printed as tiles: a tile shows exactly its part of the sheet's
// picture (patterns lined up, text cut by cells), the tiles together hold
// every drawn pixel once, empty ones are left out, and each page is framed
// and numbered.
#include "pictures/paper_tiles.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "store/vector_store.h"
#include "support/store_machine.h"
#include "support/vector_drawing.h"
#include "support/vector_paint.h"

namespace {

class PaperTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStoreMachine(false);
        DrawEveryKind();
        VectorSheet(sheet);
        painted = Paint(sheet);
    }
    void TearDown() override { ReleaseAll(); }

    long DrawnPixels(const std::vector<uint8_t>& pixels) const {
        long n = 0;
        for (uint8_t p : pixels) n += p != 0;
        return n;
    }

    VectorPicture sheet;
    std::vector<uint8_t> painted;
};

TEST_F(PaperTilesTest, ATileShowsExactlyItsPartOfTheSheet) {
    ASSERT_GT(sheet.width, 300);
    ASSERT_GT(sheet.height, 100);
    // Odd corners, so patterns and text runs are cut off their grid.
    const struct {
        int left, top, width, height;
    } cuts[] = {{0, 0, 101, 37}, {37, 13, 150, 61}, {sheet.width - 77, sheet.height - 29, 77, 29}, {211, 97, 203, 40}};
    for (const auto& c : cuts) {
        VectorPicture tile;
        EXPECT_TRUE(CutTile(sheet, c.left, c.top, c.width, c.height, tile)) << c.left << "," << c.top;
        ASSERT_EQ(c.width, tile.width);
        ASSERT_EQ(c.height, tile.height);
        const std::vector<uint8_t> part = Paint(tile);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const uint8_t want = painted[static_cast<size_t>(c.top + y) * sheet.width + c.left + x];
                if (part[static_cast<size_t>(y) * c.width + x] != want && ++wrong <= 3)
                    ADD_FAILURE() << "tile at " << c.left << "," << c.top << ": pixel " << x << "," << y << " is "
                                  << int{part[static_cast<size_t>(y) * c.width + x]} << ", the sheet has " << int{want};
            }
        // Each character whose cell's corner lies on the tile, and no other.
        for (const TextRun& t : tile.texts) {
            EXPECT_GE(t.x, 0);
            EXPECT_LT(t.x, c.width);
            EXPECT_LE(t.x + static_cast<int>(t.bytes.size()) * t.cellWidth, c.width + t.cellWidth);
        }
    }
    // The drawing's line of text cut between its third and fourth cell.
    const TextRun* run = nullptr;
    for (const TextRun& t : sheet.texts)
        if (t.bytes == DrawingText) run = &t;
    ASSERT_NE(nullptr, run);
    VectorPicture left, right;
    ASSERT_TRUE(CutTile(sheet, 0, 0, run->x + 3 * run->cellWidth - 2, sheet.height, left));
    ASSERT_TRUE(CutTile(sheet, run->x + 3 * run->cellWidth - 2, 0, 200, sheet.height, right));
    std::string leftText, rightText;
    for (const TextRun& t : left.texts) leftText += t.bytes;
    for (const TextRun& t : right.texts) rightText += t.bytes;
    EXPECT_NE(std::string::npos, leftText.find("R1 "));
    EXPECT_EQ(std::string::npos, leftText.find("1 1"));
    EXPECT_NE(std::string::npos, rightText.find("10K"));
    // Far off the drawing: nothing there.
    VectorPicture empty;
    EXPECT_FALSE(CutTile(sheet, sheet.width - 2, 0, 2, 2, empty));
}

TEST_F(PaperTilesTest, TilesHoldEveryDrawnPixelOnceFramedAndNumbered) {
    const long drawn = DrawnPixels(painted);
    const struct {
        int scale;
        bool portrait;
        size_t atLeast;
    } cases[] = {{1, true, 1}, {2, true, 2}, {3, false, 4}, {5, true, 8}};
    for (const auto& c : cases) {
        const std::vector<PdfPage> pages = PaperTiles(sheet, PaperSheet{Paper::A4, c.portrait}, c.scale, "T.SCH");
        EXPECT_GE(pages.size(), c.atLeast) << "scale " << c.scale;
        long onPages = 0;
        for (size_t i = 0; i < pages.size(); ++i) {
            const PdfPage& p = pages[i];
            onPages += DrawnPixels(Paint(p.picture));
            EXPECT_TRUE(p.framed);
            EXPECT_GT(p.pixelWidth, 0);
            EXPECT_EQ("T.SCH, page " + std::to_string(i + 1) + " of " + std::to_string(pages.size()), p.caption);
            // The tile fits the printable area at its scale.
            const PrintableArea room = PrintableAreaOf(PaperSheet{Paper::A4, c.portrait});
            EXPECT_LE(p.picture.width * p.pixelWidth, room.width + 1e-6) << "scale " << c.scale;
            EXPECT_LE(p.picture.height * p.pixelWidth * PixelShape(), room.height + 1e-6) << "scale " << c.scale;
        }
        EXPECT_EQ(drawn, onPages) << "scale " << c.scale << ": the drawn pixels over all pages";
    }
    // At scale 1 a screen page fills the paper's width.
    const std::vector<PdfPage> one = PaperTiles(sheet, PaperSheet{Paper::Letter, true}, 1, "T.SCH");
    EXPECT_NEAR(636 * one[0].pixelWidth, PrintableAreaOf(PaperSheet{Paper::Letter, true}).width, 1e-6);
}

TEST(PaperTilesEmptyTest, AnEmptyDrawingGivesOneBlankPage) {
    VectorPicture blank;
    blank.width = 636;
    blank.height = 170;
    const std::vector<PdfPage> pages = PaperTiles(blank, PaperSheet{}, 1, "E.SCH");
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ("E.SCH, page 1 of 1", pages[0].caption);
    EXPECT_TRUE(pages[0].picture.shapes.empty());
}

}  // namespace
