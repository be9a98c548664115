// Direct video access for temporary figures: XOR lines, rectangles and
// circles written straight to the 16-colour adapter's planar memory through
// the EGA graphics controller, past the graphics kernel. Two-colour mode has
// no XOR path; the program puts back a saved copy of the screen instead.
#pragma once

#include <cstdint>

// Screen coordinates, both ends on the screen; every pixel XORed exactly once.
void XorLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
// One screen pixel, on the screen, XORed with colour.
void XorPixel(int16_t x, int16_t y, uint8_t colour);
// Left, right, top, bottom sides in colour 1, each offset by (dx, dy).
void XorRectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx, int16_t dy);
// A dotted frame in colour 1, screen coordinates in any order, both corners
// on the screen: every pixel of its sides XORed at most once, two pixels on
// and two off along each side (the dotted line style's CCCCh, lined up with
// the screen rather than with the corner, so a frame that moves keeps its
// dots in place).
void XorDottedRectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Drawing-area centre; r is the vertical radius. XORs colour 1 through PutPixel.
void AspectCircle(int16_t cx, int16_t cy, int16_t r);
int32_t RoundSqrt(int32_t a);
