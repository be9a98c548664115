// The program's layer over the mouse driver (software interrupt 33h). It
// translates the driver's screen position into drawing-area coordinates,
// keeps its own shown flag so that the driver's show/hide counter never
// drifts below one hide, limits the pointer, loads the cross cursor and
// performs the start-up test for an installed driver.
#include "toolkit/mouse.h"

#include <algorithm>
#include <string>

#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "platform/video.h"
#include "state/drawing_area.h"
#include "toolkit/alarm_beep.h"

int16_t PointerX = 0, PointerY = 0;
uint16_t PointerButtons = 0;
int16_t PointerOffsetX = -DrawingAreaLeft, PointerOffsetY = -DrawingAreaTop;
bool CursorShown = false;

namespace {

// Driver function numbers.
constexpr uint16_t FnReset = 0;
constexpr uint16_t FnShow = 1;
constexpr uint16_t FnHide = 2;
constexpr uint16_t FnRead = 3;
constexpr uint16_t FnSetPosition = 4;
constexpr uint16_t FnHorizontalLimits = 7;
constexpr uint16_t FnVerticalLimits = 8;
constexpr uint16_t FnGraphicsCursor = 9;

// The call words of the layer. BX is PointerButtons itself: functions that
// leave BX alone leave the buttons alone, and function 0 leaves the driver's
// button-count code there until the next read.
uint16_t callAx = 0, callCx = 0, callDx = 0;

// The pointer's limits as last set, screen coordinates (the driver's own
// default is the whole screen).
int16_t limitLeft = 0, limitTop = 0, limitRight = ScreenWidth - 1, limitBottom = ScreenHeight - 1;

// v to the nearest multiple of step within lo..hi (drawing-area values).
int16_t Snap(int16_t v, int16_t step, int lo, int hi) {
    const int half = step / 2;
    int r = v + half >= 0 ? (v + half) / step * step : -((-(v + half) + step - 1) / step) * step;
    if (r > hi) r -= step;
    if (r < lo) r += step;
    return r < lo || r > hi ? v : static_cast<int16_t>(r);
}

// The image handed to the driver by function 9: 16 screen-mask words, then
// 16 cursor-mask words, bit 15 the leftmost pixel.
uint16_t shapeBuffer[32];

// Cursor images 1..5. Every one keeps the screen (mask FFFF) and inverts the
// pixels under its strokes. Image 4, the diagonal cross with an open centre,
// is the one the editor uses; the others are spares.
constexpr uint16_t CursorImages[5][32] = {
    {   // 1: a small arrow pointing up and left
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0x8000, 0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xF000, 0x9800,
        0x0800, 0x0C00, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    },
    {   // 2: an upright cross
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0x0100, 0x0100, 0x0100, 0xFEFE, 0x0100, 0x0100, 0x0100, 0x0000,
        0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    },
    {   // 3: a hollow square
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0x0000, 0x0FF0, 0x0810, 0x0810, 0x0810, 0x0810, 0x0FF0, 0x0000,
        0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    },
    {   // 4: the diagonal cross with an open centre
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0xC00C, 0x3030, 0x0CC0, 0x0000, 0x0CC0, 0x3030, 0xC00C, 0x0000,
        0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    },
    {   // 5: a text bar
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
        0x0E70, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0E70, 0x0000,
        0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    },
};

// Hot spot of the cross: column 7, row 3.
constexpr uint16_t HotSpotX = 7;
constexpr uint16_t HotSpotY = 3;

// The standard travel of the pointer: the drawing area and, above it, the
// menu bar from its text row down.
constexpr int16_t MenuBarPointerTop = 22;
constexpr int EditorCursorImage = 4;

void Call(uint16_t fn) {
    callAx = fn;
    MouseCall(callAx, PointerButtons, callCx, callDx);
}

}  // namespace

void MouseCall(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx) {
    MouseRegs regs{ax, bx, cx, dx};
    // Function 9 takes the image from the shape buffer, as the driver takes
    // it from the buffer's address in the real call.
    MouseInt33(regs, shapeBuffer);
    ax = regs.ax;
    bx = regs.bx;
    cx = regs.cx;
    dx = regs.dx;
}

void CheckMouseDriver() {
    Call(FnReset);
    if (callAx != 0) return;
    AlarmBeep();
    const std::string rule(62, '-');
    WriteLine(rule);
    WriteLine("-->  Mouse driver is NOT installed, please reboot and      <--");
    WriteLine("-->  install mouse driver.                                 <--");
    WriteLine(rule);
    WriteLine("");
    Halt(0);
}

void ReadPointer() {
    Call(FnRead);
    PointerX = static_cast<int16_t>(callCx + PointerOffsetX);
    PointerY = static_cast<int16_t>(callDx + PointerOffsetY);
}

void SnapPointerToGrid() {
    if (PointerY < 0) return;   // on the menu bar
    PointerX = Snap(PointerX, GridStepX, limitLeft + PointerOffsetX, limitRight + PointerOffsetX);
    PointerY = Snap(PointerY, GridStepY, std::max(0, limitTop + PointerOffsetY), limitBottom + PointerOffsetY);
}

void WaitButtonsUp() {
    do {
        Call(FnRead);
    } while (PointerButtons != 0);
}

void HideCursor() {
    if (!CursorShown) return;
    Call(FnHide);
    CursorShown = false;
}

void ShowCursor() {
    if (CursorShown) return;
    Call(FnShow);
    CursorShown = true;
}

void SetPointerLimits(int16_t xMin, int16_t yMin, int16_t xMax, int16_t yMax) {
    // The reset also hides the driver's cursor and restores its default
    // image; CursorShown is left to the callers, who hide before and show after.
    Call(FnReset);
    limitLeft = xMin;
    limitTop = yMin;
    limitRight = xMax;
    limitBottom = yMax;
    callCx = static_cast<uint16_t>(xMin);
    callDx = static_cast<uint16_t>(xMax);
    Call(FnHorizontalLimits);
    callCx = static_cast<uint16_t>(yMin);
    callDx = static_cast<uint16_t>(yMax);
    Call(FnVerticalLimits);
}

void SetCursorShape(int n) {
    if (n < 1 || n > 5) return;
    std::copy(std::begin(CursorImages[n - 1]), std::end(CursorImages[n - 1]), shapeBuffer);
    PointerButtons = HotSpotX;
    callCx = HotSpotY;
    callDx = 0;
    Call(FnGraphicsCursor);
}

void SetPointerPos(int16_t x, int16_t y) {
    callCx = static_cast<uint16_t>(x);
    callDx = static_cast<uint16_t>(y);
    Call(FnSetPosition);
}

void ResetPointerArea() {
    SetPointerLimits(DrawingAreaLeft, MenuBarPointerTop, DrawingAreaRight, DrawingAreaBottom);
    SetCursorShape(EditorCursorImage);
}

void ResetPointerState() {
    PointerOffsetX = -DrawingAreaLeft;
    PointerOffsetY = -DrawingAreaTop;
    PointerX = 0;
    PointerY = 0;
}

void ResetMouseLayer() {
    PointerX = 0;
    PointerY = 0;
    PointerButtons = 0;
    CursorShown = false;
    callAx = callCx = callDx = 0;
    limitLeft = limitTop = 0;
    limitRight = ScreenWidth - 1;
    limitBottom = ScreenHeight - 1;
    std::fill(std::begin(shapeBuffer), std::end(shapeBuffer), uint16_t{0});
}
