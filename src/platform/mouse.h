// The mouse driver behind software interrupt 33h: functions 0 (reset and
// presence), 1 (show), 2 (hide), 3 (buttons and position), 4 (set position),
// 7 and 8 (limits) and 9 (graphics cursor). The driver keeps its own show/hide
// counter (shown when it is 0; reset leaves it at -1), its limits, the cursor
// image and hot spot. Front-ends feed the host pointer in and draw the cursor
// as an overlay; the cursor is never written into the framebuffer.
#pragma once

#include <cstdint>

struct MouseRegs {
    uint16_t ax, bx, cx, dx;
};

// One driver call. For function 9 the cursor image (16 screen-mask words then
// 16 cursor-mask words, bit 15 leftmost) is passed as image. Called by the
// toolkit's mouse layer only.
void MouseInt33(MouseRegs& regs, const uint16_t* image = nullptr);

// The bits of the driver's button word, as function 3 reports them. The
// program compares whole words, so LeftButton | RightButton is a value of
// its own.
enum MouseButton : uint16_t {
    LeftButton = 1,
    RightButton = 2,
    MiddleButton = 4,
};

struct MouseDriver {
    bool installed;
    int x, y;                     // screen pixels, held inside the limits
    int minX, maxX, minY, maxY;
    uint16_t buttons;             // MouseButton bits
    int showCounter;              // cursor drawn when 0
    uint16_t image[32];           // screen mask, cursor mask
    int hotX, hotY;
    uint32_t resets;              // function 0 calls so far (front-ends follow them)
};
extern MouseDriver Mouse;

void ResetMouseDriver(bool installed);

// Host side, for the front-ends: the pointer moved to screen (x, y) (held inside
// the limits) and the buttons now held.
void MouseHostMove(int x, int y);
void MouseHostButtons(uint16_t buttons);
// True when the driver would draw its cursor now.
bool MouseCursorVisible();
