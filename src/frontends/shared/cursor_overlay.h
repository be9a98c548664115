// The mouse driver's graphics cursor as a front-end shows it: never written
// into the frame buffer, but drawn over a copy of the screen from the
// driver's image whenever the driver's counter says it is shown. The window
// and the page both compose their picture through this.
#pragma once

#include <cstdint>

#include "platform/video.h"

// What the cursor looks like and where it is; equal states draw the same.
struct CursorState {
    bool visible;
    int x, y, hotX, hotY;
    uint16_t image[32];  // screen mask, cursor mask
    bool operator==(const CursorState&) const = default;
};

// Called by a front-end before it presents: the driver's cursor now (not
// visible in text mode or while hidden).
CursorState CurrentCursor();

// The cursor over a copy of the screen: the screen mask ANDed into the
// colour numbers, then the cursor mask XORed, bit 15 the leftmost pixel of
// a row; clipped to the screen.
void DrawCursorOverlay(uint8_t (&picture)[ScreenHeight][ScreenWidth], const CursorState& c, bool twoColour);
