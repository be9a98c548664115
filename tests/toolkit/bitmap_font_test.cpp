// The 5x7 bitmap font: glyph dots, the cell advance, the 80-character cut,
// and where a text lands in both modes and in a popup's viewport.
#include "toolkit/bitmap_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "platform/xor_draw.h"
#include "state/editor_state.h"
#include "support/screen_readers.h"
#include "toolkit/mouse.h"

namespace {

class BitmapFontTest : public ::testing::Test {
protected:
    void StartAdapter(int adapter, int driver, int mode) {
        MachineSetup setup;
        setup.adapter = adapter;
        StartHeadlessMachine(setup);
        ResetEditorState();  // the parts of the editor reset this floor stands on
        ResetPointerState();
        RegisterBGIdriver(driver);
        InitGraph(driver, mode, "");
    }
    void SetUp() override { StartAdapter(AdapterVga, DriverEgaVga, ModeVgaLo); }

    // The rows a glyph shows in mode 2 with its top left dot at screen (x, y):
    // bit 4 for the leftmost of five columns, as the font stores them.
    static std::vector<uint8_t> RowsAt(int x, int y, int colour, int dotWidth = 1, int litOffset = 0) {
        std::vector<uint8_t> rows;
        for (int r = 0; r < 7; ++r) {
            uint8_t bits = 0;
            for (int k = 0; k < 5; ++k)
                if (ScreenPixel(x + k * dotWidth + litOffset, y + r) == colour) bits |= static_cast<uint8_t>(16 >> k);
            rows.push_back(bits);
        }
        return rows;
    }
    static bool BlankCell(int x, int y, int width = 6) {
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < width; ++k)
                if (ScreenPixel(x + k, y + r) != 0) return false;
        return true;
    }
};

TEST_F(BitmapFontTest, GlyphsShowTheirDots) {
    struct Case { char ch; uint8_t rows[7]; };
    const Case cases[] = {
        {'!', {0x06, 0x06, 0x06, 0x06, 0x06, 0x00, 0x06}},
        {'@', {0x0E, 0x11, 0x17, 0x15, 0x17, 0x10, 0x0F}},
        {'A', {0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11}},
        {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
        {'\\', {0x10, 0x10, 0x08, 0x04, 0x02, 0x01, 0x01}},
        {'g', {0x00, 0x00, 0x0F, 0x11, 0x0F, 0x01, 0x1E}},
        {'j', {0x01, 0x00, 0x01, 0x01, 0x01, 0x09, 0x06}},
        {'~', {0x00, 0x09, 0x15, 0x12, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        ClearDevice();
        BitmapText(std::string(1, c.ch), 157, 2, 14, 2);
        EXPECT_EQ(RowsAt(157, 2, 14), std::vector<uint8_t>(c.rows, c.rows + 7)) << "glyph " << c.ch;
        EXPECT_TRUE(BlankCell(162, 2, 1)) << "the sixth column of " << c.ch << " stays empty";
    }
}

TEST_F(BitmapFontTest, CellsAdvanceSixAndOddCodesAreBlank) {
    BitmapText(std::string("A\x07" "A\x80" "A"), 10, 20, 15, 2);
    const std::vector<uint8_t> a = {0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11};
    EXPECT_EQ(RowsAt(10, 20, 15), a);
    EXPECT_TRUE(BlankCell(16, 20)) << "code 07h";
    EXPECT_EQ(RowsAt(22, 20, 15), a);
    EXPECT_TRUE(BlankCell(28, 20)) << "code 80h";
    EXPECT_EQ(RowsAt(34, 20, 15), a);
}

TEST_F(BitmapFontTest, LongTextIsCutAtEightyCharacters) {
    BitmapText(std::string(85, 'I'), 0, 100, 15, 2);
    EXPECT_EQ(ScreenPixel(79 * 6 + 2, 100), 15) << "the 80th I";
    EXPECT_TRUE(BlankCell(80 * 6, 100, 30)) << "nothing after the 80th";
    BitmapText("", 0, 150, 15, 2);
    EXPECT_TRUE(BlankCell(0, 150));
}

TEST_F(BitmapFontTest, PositionsFollowTheViewportInColourMode) {
    const std::vector<uint8_t> e = {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F};
    // Full screen: plain pixels.
    BitmapText("E", 157, 2, 15, 2);
    EXPECT_EQ(RowsAt(157, 2, 15), e);

    // Inside a popup's viewport x is doubled and y stays absolute.
    ClearDevice();
    SetViewPort(30, 30, 420, 40, true);
    BitmapText("E", 31, 31, 15, 2);
    EXPECT_EQ(RowsAt(62, 31, 15), e);

    // The same call as on the full screen lands above the viewport and is clipped away.
    ClearDevice();
    const std::vector<uint8_t> before = Snapshot();
    BitmapText("E", 157, 2, 15, 2);
    EXPECT_TRUE(Snapshot() == before);

    // A viewport at the top of the screen but not at the left still doubles x.
    SetViewPort(100, 0, 639, 199, true);
    BitmapText("E", 100, 50, 15, 2);
    EXPECT_EQ(RowsAt(200, 50, 15), e);
}

TEST_F(BitmapFontTest, TwoColourModeLightsTheRightPixelOfEachPair) {
    StartAdapter(AdapterCga, DriverCga, ModeCgaHi);
    SetViewPort(30, 30, 420, 40, true);   // plays no part in mode 1
    BitmapText("EE", 31, 31, 1, 1);
    const std::vector<uint8_t> e = {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F};
    EXPECT_EQ(RowsAt(62, 31, 1, 2, 1), e) << "right-hand pixels";
    EXPECT_EQ(RowsAt(62, 31, 1, 2, 0), std::vector<uint8_t>(7, 0)) << "left-hand pixels stay dark";
    EXPECT_EQ(RowsAt(74, 31, 1, 2, 1), e) << "the second E, 12 screen pixels on";
}

TEST_F(BitmapFontTest, DrawingAgainChangesNothingAndTheBackgroundColourErases) {
    // Also right after a rubber-band circle, which leaves the graphics
    // controller's Function Select at XOR.
    for (bool afterXorCircle : {false, true}) {
        ClearDevice();
        SetColor(2);
        for (int y = 40; y < 60; ++y) Line(0, y, 200, y);
        if (afterXorCircle) {
            AspectCircle(400, 100, 10);
            AspectCircle(400, 100, 10);
        }
        const std::vector<uint8_t> plain = Snapshot();
        BitmapText("Telmox 2.0", 20, 45, 14, 2);
        const std::vector<uint8_t> once = Snapshot();
        EXPECT_FALSE(once == plain);
        EXPECT_EQ(ScreenPixel(20, 45), 14) << "the T's first dot over colour 2, after XOR circle " << afterXorCircle;
        BitmapText("Telmox 2.0", 20, 45, 14, 2);
        EXPECT_TRUE(Snapshot() == once) << "after XOR circle " << afterXorCircle;
        BitmapText("Telmox 2.0", 20, 45, 2, 2);
        EXPECT_TRUE(Snapshot() == plain) << "only the text's own dots may change, after XOR circle " << afterXorCircle;
    }
}

}  // namespace
