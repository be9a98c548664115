// Temporary figures: XOR lines, rectangles and circles written straight to the
// 16-colour adapter, and the drawing-area save and restore of two-colour mode.
#pragma once

#include <cstdint>

// Screen coordinates, both ends on the screen; every pixel XORed exactly once.
void XorLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
// Left, right, top, bottom sides in colour 1, each offset by (dx, dy).
void XorRectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx, int16_t dy);
// Drawing-area centre; r is the vertical radius. XORs colour 1 through PutPixel.
void AspectCircle(int16_t cx, int16_t cy, int16_t r);
int32_t RoundSqrt(int32_t a);

// Two-colour mode only: copy the drawing area's video memory to and from
// EvenLineSave / OddLineSave (6879 bytes each).
void SaveDrawingArea();
void RestoreDrawingArea();
extern uint8_t* EvenLineSave;
extern uint8_t* OddLineSave;
constexpr uint16_t LineSaveSize = 6879;

// One 2-bit pixel into the B800h buffer (four pixels a byte).
void PutCgaPixel(int16_t x, int16_t y, uint8_t value);
