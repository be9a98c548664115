// The display hardware: the 640x200 framebuffer (one byte per pixel holding a
// colour number), the EGA graphics controller reached through port 3CEh/3CFh,
// and the two video buffers the program touches directly, the planar A000h
// memory and the interleaved two-colour B800h buffer. Both buffers are address
// arithmetic over the one framebuffer, so the bytes and pixels a routine
// affects are exactly those it would affect on the real adapter.
#pragma once

#include <cstdint>

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 200;
// The monitor shows the screen at this shape, so a pixel is 640 x 3 / (200 x 4),
// 2.4 times as tall as it is wide.
constexpr int MonitorShapeX = 4;
constexpr int MonitorShapeY = 3;

// The monitor's colours: the RGB (0xRRGGBB) each colour number shows, for the
// pixels and the text attributes alike. In the two-colour modes 0 is black
// and 1 white.
constexpr uint32_t PcPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr uint32_t TwoColourWhite = 0xFFFFFF;

// The RGB a framebuffer value shows.
constexpr uint32_t ShownRgb(uint8_t colour, bool twoColour) {
    if (twoColour) return (colour & 1) != 0 ? TwoColourWhite : 0x000000;
    return PcPalette[colour & 15];
}

struct Display {
    uint8_t pixels[ScreenHeight][ScreenWidth];  // colour numbers 0..15 (0/1 in two-colour modes)
    bool graphicsMode;                          // false: the 80x25 text screen is shown
    bool twoColour;                             // the graphics mode in force has two colours
    uint32_t version;                           // bumped on every change, for presenting
};

extern Display Screen;

// Called by the platform's reset.
void ResetDisplay();

// Marks the framebuffer changed (every writer calls it).
inline void TouchScreen() { ++Screen.version; }

// Read and write one framebuffer pixel; out-of-range positions read 0 and write nothing.
uint8_t ScreenPixel(int x, int y);
void SetScreenPixel(int x, int y, uint8_t colour);

// A fingerprint (FNV-1a) of the framebuffer's pixels in the rectangle
// (x1, y1)-(x2, y2), corners included: two repaints that drew the same
// picture there give the same value, wherever the program runs.
uint32_t ScreenAreaHash(int x1, int y1, int x2, int y2);

// --- Graphics controller (port 3CEh index, 3CFh data) ---------------------
// Register indexes the program programs.
constexpr uint8_t GcSetReset = 0;
constexpr uint8_t GcEnableSetReset = 1;
constexpr uint8_t GcFunctionSelect = 3;
constexpr uint8_t GcBitMask = 8;
constexpr uint8_t GcFunctionXor = 0x18;

struct GraphicsController {
    uint8_t setReset;
    uint8_t enableSetReset;
    uint8_t functionSelect;
    uint8_t bitMask;
};
extern GraphicsController Gc;

// A 16-bit OUT to port 3CEh: low byte the register index, high byte its value.
// Used by XorLine and AspectCircle.
void OutPortWord(uint16_t port, uint16_t value);

// The read-modify-write of the byte at A000h:address that XorLine performs:
// the read loads the four plane latches (the 8 pixels of that byte and row),
// the write stores the Set/Reset colour combined with the latches by the
// Function Select operation, in the bit positions of the Bit Mask only.
// Addresses past the visible 16000 bytes change nothing visible.
void EgaReadModifyWrite(uint16_t address);

// The two-colour buffer at B800h: even rows at offset 0, odd rows at 2000h,
// 80 bytes a row, bit 7 the leftmost of 8 pixels. Used by PutCgaPixel and the
// drawing-area save and restore (state/drawing_area.h). Offsets past the visible rows of a bank read
// and keep their own bytes (as video memory that is not shown).
uint8_t CgaReadByte(uint16_t offset);
void CgaWriteByte(uint16_t offset, uint8_t value);

// The same accesses for count bytes from offset (offsets wrap at 64K, as the
// segment does): each byte goes exactly as CgaReadByte or CgaWriteByte would
// take it, a bank row at a time.
void CgaReadBlock(uint16_t offset, uint8_t* out, uint32_t count);
void CgaWriteBlock(uint16_t offset, const uint8_t* in, uint32_t count);

// The bitmap font's pixel in two-colour mode: one 2-bit value into the B800h
// buffer as the 320-pixel four-colour mode lays it out (four pixels a byte,
// x counted in those wide pixels), so each value covers two screen pixels.
void PutCgaPixel(int16_t x, int16_t y, uint8_t value);
