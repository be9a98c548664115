// The driver's cursor drawn over a copy of the screen (see cursor_overlay.h).
#include "frontends/shared/cursor_overlay.h"

#include <cstring>

#include "platform/mouse.h"

// Snapshots the driver's cursor, then blends its 16x16 image into the caller's picture. Hidden
// cursors come back all zero, so they compare equal wherever the mouse moves. DrawCursorOverlay
// doesn't test visible; callers must, as zeroed masks would black out the top left corner.
CursorState CurrentCursor() {
    CursorState c{};
    c.visible = MouseCursorVisible() && Screen.graphicsMode;
    if (!c.visible) return c;
    c.x = Mouse.x;
    c.y = Mouse.y;
    c.hotX = Mouse.hotX;
    c.hotY = Mouse.hotY;
    std::memcpy(c.image, Mouse.image, sizeof c.image);
    return c;
}

void DrawCursorOverlay(uint8_t (&picture)[ScreenHeight][ScreenWidth], const CursorState& c, bool twoColour) {
    const uint8_t all = twoColour ? 0x01 : 0x0F;
    for (int row = 0; row < 16; ++row) {
        const int y = c.y - c.hotY + row;
        if (y < 0 || y >= ScreenHeight) continue;
        for (int col = 0; col < 16; ++col) {
            const int x = c.x - c.hotX + col;
            if (x < 0 || x >= ScreenWidth) continue;
            const uint16_t bit = static_cast<uint16_t>(0x8000u >> col);
            uint8_t v = picture[y][x];
            if ((c.image[row] & bit) == 0) v = 0;
            // With both mask bits set the pixel inverts: colour 3 becomes 12, or 1 becomes 0 when
            // twoColour.
            if ((c.image[16 + row] & bit) != 0) v ^= all;
            picture[y][x] = v;
        }
    }
}
