// The text screen: writing with wrap and scroll, framed windows that give
// back what they covered, the UTF-8 mirror on standard output, and the
// rendering of cells into pixels.
#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/textscreen.h"

namespace {

class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessMachine(MachineSetup{}); }
    // A test that stops early would otherwise leave the mirror on, and later tests would write to
    // standard output.
    void TearDown() override { SetTextMirror(false); }
};

TEST_F(TextScreenTest, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
    GotoXY(1, 24);
    WriteText("above");
    TextColor(14);
    TextBackground(1);
    // GotoXY counts from 1 and takes the column first, while cells count from 0 and take the row
    // first. Here a and b fill columns 79 and 80, and c wraps below row 25, which scrolls the
    // screen.
    GotoXY(79, 25);
    WriteText("abc");
    EXPECT_EQ(TextRowString(22).substr(0, 5), "above") << "everything moved up one row";
    EXPECT_EQ(TextRowString(23).substr(78), "ab");
    EXPECT_EQ(TextRowString(24).substr(0, 2), "c ");
    // The background is the high four bits and the text colour the low four: 1 and 14 give 0x1E.
    EXPECT_EQ(TextScreen.cells[24][0].attr, 0x1E);
    EXPECT_EQ(TextScreen.cells[24][1].attr, 0x1E) << "the new row is blank in the current colours";
    EXPECT_EQ(TextScreen.col, 1);
    EXPECT_EQ(TextScreen.row, 24);

    // The cursor is on the bottom row, so this line end scrolls again and c moves from row index
    // 24 to 23.
    WriteLine("");
    EXPECT_EQ(TextScreen.col, 0) << "a line ends with carriage return and line feed";
    EXPECT_EQ(TextRowString(23).substr(0, 1), "c");
}

TEST_F(TextScreenTest, WindowsFrameThemselvesAndRestoreWhatTheyCovered) {
    for (int r = 1; r <= 25; ++r) {
        GotoXY(1, r);
        // Each of the 25 rows gets its own letter, b to z, so a row restored in the wrong place
        // shows.
        WriteText(std::string(80, static_cast<char>('a' + r % 26)));
    }
    std::string before[TextRows];
    for (int r = 0; r < TextRows; ++r) before[r] = TextRowString(r);

    TextColor(3);
    // The corners are columns 10 and 70 and rows 5 and 15 counted from 1, hence cells [4][9] to
    // [14][69]. The inside is the 59 columns between them.
    OpenTextWindow(10, 5, 70, 15, FrameDouble, 14, 0);
    EXPECT_EQ(TextScreen.cells[4][9].ch, 0xC9);
    EXPECT_EQ(TextScreen.cells[4][69].ch, 0xBB);
    EXPECT_EQ(TextScreen.cells[14][9].ch, 0xC8);
    EXPECT_EQ(TextScreen.cells[14][69].ch, 0xBC);
    EXPECT_EQ(TextScreen.cells[4][30].ch, 0xCD);
    EXPECT_EQ(TextScreen.cells[9][9].ch, 0xBA);
    EXPECT_EQ(TextScreen.cells[4][9].attr, 0x0E) << "frame in yellow on black";
    EXPECT_EQ(TextRowString(7).substr(10, 59), std::string(59, ' ')) << "the inside is cleared";
    EXPECT_EQ(TextRowString(7).substr(0, 9), before[7].substr(0, 9)) << "outside untouched";

    // Rows 10 to 20 reach past the outer window's bottom at row 15, so the two frames share the
    // cell [14][19] checked below.
    OpenTextWindow(20, 10, 30, 20, FrameSingle, 15, 4);
    EXPECT_EQ(TextScreen.cells[9][19].ch, 0xDA);
    EXPECT_EQ(TextScreen.cells[19][29].ch, 0xD9);
    EXPECT_EQ(TextScreen.cells[19][29].attr, 0x4F);
    EXPECT_EQ(TextScreen.cells[14][19].ch, 0xB3) << "the inner frame crosses the outer one";
    // Row 6 is inside the outer window but above the inner one, so closing the inner window must
    // not touch this text.
    GotoXY(15, 6);
    WriteText("Error #128, program terminated: ");
    EXPECT_EQ(TextRowString(5).substr(14, 7), "Error #");

    CloseTextWindow();
    EXPECT_EQ(TextScreen.cells[14][19].ch, 0xCD) << "the outer window's bottom frame is back";
    EXPECT_EQ(TextScreen.cells[5][14].ch, 'E') << "text written over the outer window stays";
    CloseTextWindow();
    for (int r = 0; r < TextRows; ++r) EXPECT_EQ(TextRowString(r), before[r]) << "row " << r;
    CloseTextWindow();  // no window left: nothing happens
}

TEST_F(TextScreenTest, MirrorWritesUtf8AndStartsALineOnAnotherRow) {
    testing::internal::CaptureStdout();
    SetTextMirror(true);
    WriteLine("");
    WriteLine("-->  Mouse");
    GotoXY(5, 3);
    // In code page 437, 0xCD is ═ and 0x82 is é. The three characters fill columns 5 to 7, so the
    // jump to column 10 leaves two blanks before C.
    WriteText(std::string("B") + static_cast<char>(0xCD) + static_cast<char>(0x82));
    GotoXY(10, 3);
    WriteText("C");  // same row, further right: blanks fill the gap
    GotoXY(1, 3);
    WriteText("D");  // same row, but back to the left: a new line
    GotoXY(1, 7);
    WriteText("E");
    ClrScr();  // ends the line begun
    // No line is begun at this point, so the second clear adds no newline.
    ClrScr();
    WriteText("F");
    SetTextMirror(false);
    WriteText("not mirrored");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n-->  Mouse\nB═é  C\nD\nE\nF");
}

TEST_F(TextScreenTest, RenderDrawsEachCellsGlyphInItsColours) {
    TextColor(14);
    TextBackground(1);
    GotoXY(3, 2);
    WriteText("A");
    static uint8_t out[200][640];
    RenderTextScreen(out);
    const uint8_t* glyph = DefaultFontGlyph('A');
    ASSERT_NE(glyph, nullptr);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The top bit of a glyph row is its leftmost pixel. Column 3, row 2 counted from 1
            // starts at pixel 16,8.
            uint8_t want = (glyph[y] & (0x80 >> x)) ? 14 : 1;
            EXPECT_EQ(out[8 + y][16 + x], want) << "pixel " << x << "," << y << " of the cell at column 3, row 2";
        }
    EXPECT_EQ(out[0][0], 0) << "an untouched cell is black";
    EXPECT_EQ(out[199][639], 0);
}

}  // namespace
