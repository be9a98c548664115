// The display hardware: the graphics controller's read-modify-write of the
// planar A000h memory and the interleaved two-colour B800h buffer with the
// font's two-colour pixel, all as the framebuffer pixels the real adapter
// would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/machine.h"
#include "platform/video.h"

namespace {

class VideoTest : public ::testing::Test {
protected:
    // Screen and Gc are globals, so each test begins from a reset machine; no frontend is needed,
    // as pixels are read straight from Screen.
    void SetUp() override { ResetMachine(MachineSetup{}); }

    // Programs the controller as XorLine does before its writes.
    static void Program(uint8_t setReset, uint8_t function, uint8_t mask) {
        // A word written to 3CEh carries the register index in its low byte and the value in its
        // high byte, so one write both selects and sets the register.
        OutPortWord(0x3CE, static_cast<uint16_t>(GcSetReset | setReset << 8));
        // Enabling all four planes makes the colour come from Set/Reset, which is why
        // EgaReadModifyWrite needs only an offset and no data byte.
        OutPortWord(0x3CE, static_cast<uint16_t>(GcEnableSetReset | 0x0F << 8));
        OutPortWord(0x3CE, static_cast<uint16_t>(GcFunctionSelect | function << 8));
        OutPortWord(0x3CE, static_cast<uint16_t>(GcBitMask | mask << 8));
    }
};

TEST_F(VideoTest, ResetLeavesTextModeAndABlackScreen) {
    // The pixel and the mode are changed first, so the checks below can only pass if ResetDisplay
    // puts them back.
    SetScreenPixel(5, 5, 9);
    Screen.graphicsMode = true;
    ResetDisplay();
    EXPECT_FALSE(Screen.graphicsMode);
    EXPECT_FALSE(Screen.twoColour);
    EXPECT_EQ(ScreenPixel(5, 5), 0);
}

TEST_F(VideoTest, PixelAccessOutsideTheScreenReadsZeroAndWritesNothing) {
    // Screen.version goes up when pixels change, so comparing it catches a stray write wherever it
    // landed.
    const uint32_t before = Screen.version;
    SetScreenPixel(-1, 0, 3);
    SetScreenPixel(640, 0, 3);
    SetScreenPixel(0, 200, 3);
    EXPECT_EQ(Screen.version, before) << "an off-screen write must not count as a change";
    SetScreenPixel(639, 199, 3);
    EXPECT_EQ(ScreenPixel(639, 199), 3);
    EXPECT_GT(Screen.version, before);
    EXPECT_EQ(ScreenPixel(-1, 199), 0);
    EXPECT_EQ(ScreenPixel(640, 199), 0);
}

TEST_F(VideoTest, PortWritesReachTheControllerRegisters) {
    OutPortWord(0x3CE, 0x0500);   // Set/Reset := 5
    OutPortWord(0x3CE, 0x0F01);   // Enable Set/Reset := 0Fh
    OutPortWord(0x3CE, 0x1803);   // Function Select := XOR
    OutPortWord(0x3CE, 0xA508);   // Bit Mask := A5h
    EXPECT_EQ(Gc.setReset, 5);
    EXPECT_EQ(Gc.enableSetReset, 0x0F);
    EXPECT_EQ(Gc.functionSelect, GcFunctionXor);
    EXPECT_EQ(Gc.bitMask, 0xA5);
    // The write before this one left index 8 selected, so the low byte 3Ch lands in the bit mask.
    OutPortWord(0x3CF, 0x3C);     // a data-port write goes to the register last indexed
    EXPECT_EQ(Gc.bitMask, 0x3C);
}

TEST_F(VideoTest, ReadModifyWriteCombinesTheLatchesInTheMaskedBitsOnly) {
    struct Case { const char* name; uint8_t function; uint8_t expected; };
    // Latch colour 6 (0110) against Set/Reset 3 (0011).
    const Case cases[] = {
        {"replace", 0x00, 3},
        {"and", 0x08, 6 & 3},
        {"or", 0x10, 6 | 3},
        {"xor", 0x18, 6 ^ 3},
    };
    for (const Case& c : cases) {
        // The whole row holds the latch colour, so pixels outside the mask must still be 6
        // afterwards, whatever the function.
        for (int x = 0; x < 640; ++x) Screen.pixels[3][x] = 6;
        // Mask 0x81 lets only the first and last pixel of the byte change. With 6 and 3, the
        // functions give 3 for replace, 2 for and, 7 for or, and 5 for xor.
        Program(3, c.function, 0x81);
        EgaReadModifyWrite(3 * 80 + 2);   // row 3, pixels 16..23
        // The loop takes in the bytes on both sides, pixels 8 to 15 and 24 to 31, so a write one
        // byte off is caught.
        for (int x = 8; x < 32; ++x) {
            const uint8_t want = (x == 16 || x == 23) ? c.expected : 6;
            EXPECT_EQ(ScreenPixel(x, 3), want) << c.name << " at (" << x << ", 3)";
        }
        EXPECT_EQ(ScreenPixel(16, 2), 0) << c.name << ": the row above is not touched";
        EXPECT_EQ(ScreenPixel(16, 4), 0) << c.name << ": the row below is not touched";
    }
}

TEST_F(VideoTest, ReadModifyWriteTwiceInXorRestoresAndStaysInFourBits) {
    Screen.pixels[199][639] = 9;
    Program(0x0F, GcFunctionXor, 0x01);
    // Offset 15999 is 199 * 80 + 79, and mask 0x01 picks its last pixel, x 639. The first pass
    // makes 9 into 6 and the second makes 6 into 9 again.
    EgaReadModifyWrite(15999);            // last byte of the last row, rightmost pixel
    EXPECT_EQ(ScreenPixel(639, 199), 9 ^ 15);
    EgaReadModifyWrite(15999);
    EXPECT_EQ(ScreenPixel(639, 199), 9);

    // Set/Reset is given eight bits and the next write selects replace. The mask is still 0x01, so
    // the pixel becomes the low four bits of 0xFF, which are 15.
    OutPortWord(0x3CE, 0xFF00);           // only four planes exist
    OutPortWord(0x3CE, 0x0003);
    EgaReadModifyWrite(15999);
    EXPECT_EQ(ScreenPixel(639, 199), 15);
}

TEST_F(VideoTest, ReadModifyWritePastTheVisibleMemoryChangesNothing) {
    // Replace with colour 15 under a full mask would leave a visible mark wherever a stray write
    // fell on the black screen.
    Program(0x0F, 0x00, 0xFF);
    const uint32_t before = Screen.version;
    // 16000 is 200 rows of 80 bytes, so this is the first offset past the last visible byte.
    EgaReadModifyWrite(16000);
    EgaReadModifyWrite(0xFFFF);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(ScreenPixel(x, y), 0) << "(" << x << ", " << y << ")";
    EXPECT_EQ(Screen.version, before);
}

TEST_F(VideoTest, CgaOffsetsMapToInterleavedRows) {
    struct Case { uint16_t offset; int x, y; };
    // Each bank holds every second row, 80 bytes a row, with the odd rows starting at 0x2000. So
    // 0x0460 is 1120, or 14 * 80, which is bank row 14 and screen row 28; 80 * 5 + 3 is bank row
    // 5, byte 3, which is pixel 24 of row 10.
    const Case cases[] = {
        {0x0000, 0, 0},
        {0x2000, 0, 1},
        {0x0460, 0, 28},      // start of the even save area
        {0x2460, 0, 29},      // start of the odd save area
        {0x0050 * 5 + 3, 24, 10},
        {0x2000 + 80 * 5 + 3, 24, 11},
        {0x1F3F, 632, 198},   // last visible byte of the even bank
        {0x3F3F, 632, 199},
    };
    for (const Case& c : cases) {
        // 0x81 lights just the two end pixels of the byte, so a shift by even one pixel shows up.
        CgaWriteByte(c.offset, 0x81);
        EXPECT_EQ(ScreenPixel(c.x, c.y), 1) << "offset " << c.offset << " leftmost pixel";
        EXPECT_EQ(ScreenPixel(c.x + 7, c.y), 1) << "offset " << c.offset << " rightmost pixel";
        for (int i = 1; i < 7; ++i) EXPECT_EQ(ScreenPixel(c.x + i, c.y), 0) << "offset " << c.offset;
        EXPECT_EQ(CgaReadByte(c.offset), 0x81) << "offset " << c.offset;
        CgaWriteByte(c.offset, 0);
        EXPECT_EQ(ScreenPixel(c.x, c.y), 0) << "offset " << c.offset << " cleared";
    }
}

// Pixel 1 is bit 0x40 and pixel 6 is bit 0x02, together 0x42. Colour 14 has its lowest bit clear,
// so a read that looked at that bit alone would miss it.
TEST_F(VideoTest, CgaReadSeesAnyNonZeroColourAsLit) {
    Screen.pixels[28][1] = 14;
    Screen.pixels[28][6] = 1;
    EXPECT_EQ(CgaReadByte(0x460), 0x42);
}

TEST_F(VideoTest, CgaBytesNoRowShowsKeepTheirValuesOffScreen) {
    // A bank shows 100 rows of 80 bytes, so its offsets from 8000 to 0x1FFF appear on no row. From
    // 0x4000 on there is no bank at all.
    const uint16_t hidden[] = {8000, 0x1FFF, 0x2000 + 8000, 0x3FFF, 0x4000, 0xFFFF};
    // Setting the lowest bit keeps each value from being zero, so a lost byte cannot pass for one
    // that was kept, and a byte that reached the screen would light a pixel.
    for (uint16_t offset : hidden) CgaWriteByte(offset, static_cast<uint8_t>(offset & 0xFF) | 1);
    for (uint16_t offset : hidden)
        EXPECT_EQ(CgaReadByte(offset), static_cast<uint8_t>(offset & 0xFF) | 1) << "offset " << offset;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(ScreenPixel(x, y), 0) << "(" << x << ", " << y << ")";
}

TEST_F(VideoTest, SaveAreaCopyRoundTripsTheDrawingArea) {
    // The two-colour save buffers hold bank rows 14..99 less the last byte.
    for (int y = 28; y < 200; ++y)
        for (int x = 0; x < 640; ++x) Screen.pixels[y][x] = ((x * 7 + y * 3) % 5 == 0) ? 1 : 0;
    // Bank rows 14 to 99 are 86 rows of 80 bytes, 6880 in all; leaving out the last byte gives
    // 6879.
    uint8_t even[6879], odd[6879];
    for (int i = 0; i < 6879; ++i) {
        even[i] = CgaReadByte(static_cast<uint16_t>(0x460 + i));
        odd[i] = CgaReadByte(static_cast<uint16_t>(0x2460 + i));
    }
    // Filling the screen with 1 between save and restore makes the two distinguishable: what the
    // buffers hold comes back as the pattern, and the rest stays 1.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) Screen.pixels[y][x] = 1;
    for (int i = 0; i < 6879; ++i) {
        CgaWriteByte(static_cast<uint16_t>(0x460 + i), even[i]);
        CgaWriteByte(static_cast<uint16_t>(0x2460 + i), odd[i]);
    }
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The byte left out of each buffer is the last of its bank, so pixels 632 to 639 of
            // rows 198 and 199 are not restored, nor are the rows above 28.
            const bool saved = y >= 28 && !(y >= 198 && x >= 632);
            const uint8_t want = saved ? (((x * 7 + y * 3) % 5 == 0) ? 1 : 0) : 1;
            ASSERT_EQ(ScreenPixel(x, y), want) << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(VideoTest, CgaBlockCopiesMatchTheSameBytesOneAtATime) {
    // Ranges across a bank's hidden tail into the next bank, past the last
    // bank, around the end of the segment, and the two save areas.
    struct Range { uint16_t offset; uint32_t count; };
    // The first range runs from 0x1F00 through the hidden bytes at 0x1F40 into the odd bank at
    // 0x2000. The third wraps from 0xFFFF to 0, and the last goes from the end of row 0 to the
    // start of row 2.
    const Range ranges[] = {{0x1F00, 0x200}, {0x3F30, 0x40}, {0xFFF0, 0x30}, {0x0460, 6879}, {0x2460, 6879}, {0x004F, 2}};
    std::vector<uint8_t> data(0x2000);
    // The values change from byte to byte, so a block copy that is shifted or joined wrongly where
    // a bank ends does not match.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + (i >> 3));
    // Both ways of writing must start from the same picture, since the whole screens are compared
    // afterwards. The colours run from 0 to 2, so reads also meet lit pixels that are not 1.
    auto paint = [] {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) Screen.pixels[y][x] = static_cast<uint8_t>((x * 5 + y * 11) % 7 % 3);
    };
    for (const Range& r : ranges) {
        paint();
        std::vector<uint8_t> byByte(r.count), byBlock(r.count);
        // The cast wraps the offset at 64K, as the block calls must: from 0xFFF0, byte 16 is
        // offset 0.
        for (uint32_t i = 0; i < r.count; ++i) byByte[i] = CgaReadByte(static_cast<uint16_t>(r.offset + i));
        CgaReadBlock(r.offset, byBlock.data(), r.count);
        EXPECT_EQ(byBlock, byByte) << "read from " << r.offset;

        // The single-byte calls, tested on their own above, set the expected screen and the
        // expected read-back before the block call runs.
        for (uint32_t i = 0; i < r.count; ++i) CgaWriteByte(static_cast<uint16_t>(r.offset + i), data[i]);
        std::vector<uint8_t> screenByByte(&Screen.pixels[0][0], &Screen.pixels[0][0] + sizeof Screen.pixels);
        for (uint32_t i = 0; i < r.count; ++i) byByte[i] = CgaReadByte(static_cast<uint16_t>(r.offset + i));
        paint();
        const uint32_t before = Screen.version;
        CgaWriteBlock(r.offset, data.data(), r.count);
        EXPECT_NE(Screen.version, before) << "every range here shows some bytes";
        std::vector<uint8_t> screenByBlock(&Screen.pixels[0][0], &Screen.pixels[0][0] + sizeof Screen.pixels);
        EXPECT_TRUE(screenByBlock == screenByByte) << "write to " << r.offset;
        CgaReadBlock(r.offset, byBlock.data(), r.count);
        EXPECT_EQ(byBlock, byByte) << "read back from " << r.offset;
    }
    // A block wholly in memory no row shows is kept and changes no pixel.
    const uint32_t before = Screen.version;
    // 0x4000 lies past both banks, so the bytes must be kept without counting as a change to the
    // screen.
    CgaWriteBlock(0x4000, data.data(), 0x100);
    EXPECT_EQ(Screen.version, before);
    std::vector<uint8_t> hidden(0x100);
    CgaReadBlock(0x4000, hidden.data(), 0x100);
    EXPECT_TRUE(std::equal(hidden.begin(), hidden.end(), data.begin()));
}

// One two-colour pixel covers screen pixels 2x and 2x + 1, with bit 1 of the value on the left and
// bit 0 on the right. Value 2 lights the left one only, and 6 does the same because the higher
// bits are ignored.
TEST_F(VideoTest, CgaPixelReplacesTwoScreenPixels) {
    struct Case { int16_t x, y; uint8_t value; int left, right; };
    const Case cases[] = {
        {5, 3, 1, 0, 1}, {5, 3, 2, 1, 0}, {5, 3, 3, 1, 1}, {5, 3, 0, 0, 0}, {319, 198, 3, 1, 1}, {0, 0, 6, 1, 0},
    };
    for (const Case& c : cases) {
        std::memset(Screen.pixels, 0, sizeof Screen.pixels);
        int sx = 2 * c.x;
        // The neighbours are lit so that a write spilling over would clear them. At x 0 and x 319
        // one of them is off the screen, where SetScreenPixel does nothing.
        SetScreenPixel(sx - 1, c.y, 1);
        SetScreenPixel(sx + 2, c.y, 1);
        // Both pixels start as the opposite of what is expected, so combining the new value with
        // the old one by or or by and would fail.
        SetScreenPixel(sx, c.y, 1 - c.left);  // replaced, not combined
        SetScreenPixel(sx + 1, c.y, 1 - c.right);
        PutCgaPixel(c.x, c.y, c.value);
        EXPECT_EQ(ScreenPixel(sx, c.y), c.left) << "x " << c.x << " value " << int(c.value);
        EXPECT_EQ(ScreenPixel(sx + 1, c.y), c.right) << "x " << c.x << " value " << int(c.value);
        // An off-screen pixel reads as 0, so expecting 1 there would fail at the left edge; the
        // check on the right is guarded for the same reason.
        if (sx > 0) {
            EXPECT_EQ(ScreenPixel(sx - 1, c.y), 1) << "neighbour left of " << c.x;
        }
        if (sx + 2 < ScreenWidth) {
            EXPECT_EQ(ScreenPixel(sx + 2, c.y), 1) << "neighbour right of " << c.x;
        }
    }
}

}  // namespace
