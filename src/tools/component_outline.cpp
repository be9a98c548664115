// The outline of a component being placed and the start of placement (see
// component_outline.h). The outline is never stored: it is XOR drawn over
// the drawing in 16-colour mode and drawn in the current colour over the
// saved drawing area in two-colour mode.
#include "tools/component_outline.h"

#include "platform/graphics.h"
#include "platform/xor_draw.h"
#include "state/configuration.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "toolkit/mouse.h"

namespace {

// Where placement keeps the pointer: screen rectangle, and the cursor shape.
constexpr int16_t PlacementMinX = 12, PlacementMinY = 38;
constexpr int16_t PlacementMaxX = 627, PlacementMaxY = 187;
constexpr int PlacementCursor = 4;

// A pin's line, drawing-area coordinates.
struct PinLine {
    int16_t x1, y1, x2, y2;
};

// The line of pin i (0-based) at the ghost frame; false for no line.
bool PinLineOf(int i, PinLine& l) {
    const LibraryHeader& h = ComponentHeader;
    const auto px = static_cast<int16_t>(h.pinX[i] - h.captureMinX + GhostX1);
    const auto py = static_cast<int16_t>(h.pinY[i] - h.captureMinY + GhostY1);
    // Extended lines run to the area's edge unless the frame stands too near
    // it; XOR and the kernel reach the edge at slightly different places.
    const bool two = TwoColourMode;
    switch (h.pinDirection[i]) {
    case 'U':
        if (!ExtendedPins) l = {px, static_cast<int16_t>(GhostY1 - 5), px, py};
        else if (GhostY1 >= (two ? 5 : -23)) l = {px, 0, px, py};
        else return false;
        return true;
    case 'D':
        if (!ExtendedPins) l = {px, py, px, static_cast<int16_t>(GhostY2 + 5)};
        else if (GhostY2 <= (two ? 165 : 166)) l = {px, py, px, static_cast<int16_t>(two ? 170 : 169)};
        else return false;
        return true;
    case 'L':
        if (!ExtendedPins) l = {static_cast<int16_t>(GhostX1 - 10), py, px, py};
        else if (GhostX1 >= (two ? 10 : 11)) l = {static_cast<int16_t>(two ? 0 : 1), py, px, py};
        else return false;
        return true;
    case 'R':
        if (!ExtendedPins) l = {px, py, static_cast<int16_t>(GhostX2 + 10), py};
        else if (GhostX2 <= (two ? 625 : 650)) l = {px, py, 635, py};
        else return false;
        return true;
    default: return false;
    }
}

}  // namespace

void DrawLibraryOutline() {
    if (TwoColourMode) Rectangle(GhostX1, GhostY1, GhostX2, GhostY2);
    else XorRectangle(GhostX1, GhostY1, GhostX2, GhostY2, DrawingAreaLeft, DrawingAreaTop);
    const int pins = ComponentHeader.pinCount < 0 ? 0 : ComponentHeader.pinCount;
    for (int i = 0; i < pins && i < MaxPins; ++i) {
        PinLine l{};
        if (!PinLineOf(i, l)) continue;
        if (TwoColourMode) {
            Line(l.x1, l.y1, l.x2, l.y2);
        } else {
            XorLine(static_cast<int16_t>(l.x1 + DrawingAreaLeft), static_cast<int16_t>(l.y1 + DrawingAreaTop),
                    static_cast<int16_t>(l.x2 + DrawingAreaLeft), static_cast<int16_t>(l.y2 + DrawingAreaTop), 1);
        }
    }
}

void StartPlacement() {
    // The pointer starts at the frame's corner taken as a screen position,
    // so until it moves it stands 2 pixels left of and 28 above it.
    HideCursor();
    SetPointerLimits(PlacementMinX, PlacementMinY, PlacementMaxX, PlacementMaxY);
    SetCursorShape(PlacementCursor);
    SetPointerPos(GhostX1, GhostY1);
    ShowCursor();

    // A capture still under way is abandoned, as Esc would: otherwise the
    // first right click would take the outline for its awaited frame.
    CaptureStarted = false;
    CaptureFramePending = false;
    ToolMode = ToolPlacement;
    RubberBandActive = true;
    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(1);
    DrawLibraryOutline();
}


void InstallComponentPlacement() { BeginPlacement = StartPlacement; }
