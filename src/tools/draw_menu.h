// The Draw menu: tool icons, line style and thickness samples.
#pragma once

#include <cstdint>

struct HighlightBox {
    int16_t x1, y1, x2, y2;
};
extern HighlightBox ToolHighlight;
extern int16_t StyleMarkerY;
extern int16_t ThicknessMarkerY;
extern int16_t TextIconWidth;

// Part of the editor reset: markers and highlight to their defaults.
void ResetDrawMenuState();
void DrawMenu();
