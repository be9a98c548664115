// The cursor guides and the measurement window. A guide that is on comes off
// the screen before anything is drawn in the drawing area and goes back on
// afterwards, many times a second while the pointer moves. In 16-colour mode
// the guides are XORed and taken off by XORing them again where they were
// drawn; in two-colour mode they are kernel lines over the saved drawing area
// and come off with its restore.
#include "tools/guides.h"

#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/xor_draw.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

int16_t MeasureRefX = 0, MeasureRefY = 0;

namespace {

// What is on the screen, so that the XOR takes off exactly that, wherever
// the pointer or the switches have gone since.
struct DrawnGuides {
    bool horizontal = false, vertical = false, ticks = false;
    int16_t x = 0, y = 0;
};
DrawnGuides drawn;

// 16-colour geometry, screen coordinates. The 5-pixel ticks cross their
// guide, so each crossing pixel is XORed twice and shows as a gap.
void XorHorizontal(int16_t y, bool ticks) {
    const int16_t row = static_cast<int16_t>(y + DrawingAreaTop);
    XorLine(3, row, 635, row, 1);
    if (!ticks) return;
    for (int16_t x = 3; x < 635; x += 9) XorLine(x, static_cast<int16_t>(row - 2), x, static_cast<int16_t>(row + 2), 1);
}

void XorVertical(int16_t x, bool ticks) {
    const int16_t col = static_cast<int16_t>(x + DrawingAreaLeft);
    XorLine(col, DrawingAreaTop, col, DrawingAreaBottom, 1);
    if (!ticks) return;
    for (int16_t r = DrawingAreaTop; r < DrawingAreaBottom; r += 4) XorLine(static_cast<int16_t>(col - 2), r, static_cast<int16_t>(col + 2), r, 1);
}

// Two-colour geometry, drawing-area coordinates, clipped by the viewport;
// the 3-pixel ticks are drawn over the guide.
void LineHorizontal(int16_t y, bool ticks) {
    Line(0, y, 635, y);
    if (!ticks) return;
    for (int x = 0; x < 635; x += 9) Line(x, y - 1, x, y + 1);
}

void LineVertical(int16_t x, bool ticks) {
    Line(x, 0, x, 170);
    if (!ticks) return;
    for (int r = 0; r < 169; r += 4) Line(x - 1, r, x + 1, r);
}

void XorDrawn() {
    if (drawn.horizontal) XorHorizontal(drawn.y, drawn.ticks);
    if (drawn.vertical) XorVertical(drawn.x, drawn.ticks);
}

// The measurement window's work area and colours ({16-colour, two-colour}).
// The window is wide enough for its whole text, which at 8 pixels a
// character runs 216 pixels from x 7.
constexpr int16_t MeasureLeft = 5, MeasureTop = 5, MeasureRight = 224, MeasureBottom = 15;
constexpr int16_t MeasureTextX = 7, MeasureTextY = 7;
constexpr PopupColours MeasureColours{{15, 0}, {1, 1}, 5, {3, 1}};
// Two-colour mode frames the window with a single line.
constexpr int16_t MeasureFrameStyleTwoColour = 1;

void FullScreenViewport() { SetViewPort(0, 0, GetMaxX(), GetMaxY(), true); }

void OpenMeasureWindow() {
    FullScreenViewport();
    PopupColours colours = MeasureColours;
    if (TwoColourMode) colours.frameStyle = MeasureFrameStyleTwoColour;
    OpenPopup(MeasureLeft, MeasureTop, MeasureRight, MeasureBottom, colours);
    MeasureUpdate();
}

void CloseMeasureWindow() {
    FullScreenViewport();
    ClosePopup();
}

}  // namespace

void ShowGuides() {
    if (PointerY < 0 || !GuidesErased) return;
    if (!HorizontalGuide && !VerticalGuide) return;
    const bool cursor = CursorShown;
    if (cursor) HideCursor();
    SelectDrawingArea();
    SetLineStyle(SolidLn, 0, NormWidth);
    // Two-colour guides are drawn in colour 1 whatever the drawing colour,
    // so they show even while colour 0 is chosen.
    SetColor(1);
    drawn = DrawnGuides{HorizontalGuide, VerticalGuide, GuideTicks, PointerX, PointerY};
    if (HorizontalGuide) {
        if (TwoColourMode) LineHorizontal(PointerY, GuideTicks);
        else XorHorizontal(PointerY, GuideTicks);
    }
    if (VerticalGuide) {
        if (TwoColourMode) LineVertical(PointerX, GuideTicks);
        else XorVertical(PointerX, GuideTicks);
    }
    GuidesErased = false;
    ApplyDrawingAttributes();
    if (cursor) ShowCursor();
}

void HideGuides(bool restore) {
    if (GuidesErased) return;
    GuidesErased = true;
    if (TwoColourMode) {
        if (restore) RestoreDrawingArea();
    } else {
        XorDrawn();
    }
    drawn = DrawnGuides{};
}

void ToggleMeasure() {
    if (MeasureWindowShown) {
        MeasureWindowShown = false;
        CloseMeasureWindow();
    } else {
        MeasureWindowShown = true;
        MeasureRefX = PointerX;
        MeasureRefY = PointerY;
        OpenMeasureWindow();
    }
    SelectDrawingArea();
}

void RepaintMeasureWindow() {
    if (!MeasureWindowShown) return;
    const bool cursor = CursorShown;
    if (cursor) HideCursor();
    // The window's saved background is the title bar as it was drawn then,
    // which the frame has just drawn the same again.
    CloseMeasureWindow();
    OpenMeasureWindow();
    SelectDrawingArea();
    if (cursor) ShowCursor();
}

void MeasureUpdate() {
    const bool cursor = CursorShown;
    if (cursor) HideCursor();
    FullScreenViewport();
    // The old figures are wiped with solid lines whatever the drawing's line
    // style, so no dot of them is left between the dashes.
    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(1);
    for (int r = MeasureTextY; r <= MeasureTextY + 7; ++r) Line(MeasureTextX, r, MeasureRight - 2, r);
    SetColor(Pick(MeasureColours.text));
    const int dx = PointerX > MeasureRefX ? PointerX - MeasureRefX : MeasureRefX - PointerX;
    const int dy = PointerY > MeasureRefY ? PointerY - MeasureRefY : MeasureRefY - PointerY;
    char text[40];
    std::snprintf(text, sizeof text, "Length = %4d Height = %4d", dx, dy);
    OutTextXY(MeasureTextX, MeasureTextY, text);
    SelectDrawingArea();
    ApplyDrawingAttributes();
    if (cursor) ShowCursor();
}

void MoveMeasureReference(int16_t dx, int16_t dy) {
    if (!MeasureWindowShown) return;
    MeasureRefX = static_cast<int16_t>(MeasureRefX + dx);
    MeasureRefY = static_cast<int16_t>(MeasureRefY + dy);
}

void CloseOverlays() {
    if (MeasureWindowShown) ToggleMeasure();
    HideGuides(true);
}
