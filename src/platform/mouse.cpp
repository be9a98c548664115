// Stands in for the DOS mouse driver (software interrupt 33h). The program
// calls it through MouseInt33 with the function number in AX; the front-ends
// feed the host pointer and buttons in from the other side. The driver keeps
// the position inside its limits, counts show and hide calls the way a real
// driver does (the cursor is drawn only while the counter is 0) and holds the
// graphics cursor image that the front-ends draw as an overlay.
#include "platform/mouse.h"

#include <algorithm>
#include <utility>

#include "platform/keyboard.h"
#include "platform/machine.h"

MouseDriver Mouse;

namespace {

// The driver's own cursor after a reset: an arrow pointing up and left, hot
// spot at its tip. '#' is the black outline, '.' the white body, ' ' leaves
// the screen as it is.
constexpr const char* DefaultArrow[16] = {
    "#               ",
    "##              ",
    "#.#             ",
    "#..#            ",
    "#...#           ",
    "#....#          ",
    "#.....#         ",
    "#......#        ",
    "#.......#       ",
    "#....#####      ",
    "#.##.#          ",
    "##  #.#         ",
    "#   #.#         ",
    "     #.#        ",
    "     #.#        ",
    "      #         ",
};

void LoadDefaultImage() {
    for (int row = 0; row < 16; ++row) {
        uint16_t screenMask = 0, cursorMask = 0;
        for (int col = 0; col < 16; ++col) {
            uint16_t bit = static_cast<uint16_t>(0x8000u >> col);
            char c = DefaultArrow[row][col];
            if (c == ' ') screenMask = static_cast<uint16_t>(screenMask | bit);
            if (c == '.') cursorMask = static_cast<uint16_t>(cursorMask | bit);
        }
        Mouse.image[row] = screenMask;
        Mouse.image[16 + row] = cursorMask;
    }
    Mouse.hotX = 0;
    Mouse.hotY = 0;
}

void ClampPosition() {
    Mouse.x = std::clamp(Mouse.x, Mouse.minX, Mouse.maxX);
    Mouse.y = std::clamp(Mouse.y, Mouse.minY, Mouse.maxY);
}

// Limit registers hold signed 16-bit values; a reversed pair is swapped, as
// the driver does.
void SetLimits(uint16_t lo, uint16_t hi, int& minV, int& maxV) {
    int a = static_cast<int16_t>(lo);
    int b = static_cast<int16_t>(hi);
    if (a > b) std::swap(a, b);
    minV = a;
    maxV = b;
    ClampPosition();
}

// Function 0: the power-on state of the driver. The buttons are what the
// hardware holds, so a reset leaves them alone.
void DriverReset() {
    Mouse.minX = 0;
    Mouse.maxX = 639;
    Mouse.minY = 0;
    Mouse.maxY = 199;
    Mouse.x = 320;
    Mouse.y = 100;
    Mouse.showCounter = -1;
    LoadDefaultImage();
}

}  // namespace

void ResetMouseDriver(bool installed) {
    Mouse = MouseDriver{};
    Mouse.installed = installed;
    DriverReset();
}

void MouseInt33(MouseRegs& regs, const uint16_t* image) {
    if (!Mouse.installed) {
        regs.ax = 0;
        return;
    }
    switch (regs.ax) {
    case 0:
        DriverReset();
        ++Mouse.resets;
        regs.ax = 0xFFFF;
        regs.bx = 3;
        break;
    case 1:
        if (Mouse.showCounter < 0) ++Mouse.showCounter;
        break;
    case 2:
        --Mouse.showCounter;
        break;
    case 3:
        FrontendPoll(PollMouse);
        CheckCtrlBreak();
        regs.bx = Mouse.buttons;
        regs.cx = static_cast<uint16_t>(Mouse.x);
        regs.dx = static_cast<uint16_t>(Mouse.y);
        break;
    case 4: {
        Mouse.x = static_cast<int16_t>(regs.cx);
        Mouse.y = static_cast<int16_t>(regs.dx);
        ClampPosition();
        const Frontend& fe = CurrentFrontend();
        if (fe.warpPointer != nullptr) fe.warpPointer(Mouse.x, Mouse.y);
        break;
    }
    case 7:
        SetLimits(regs.cx, regs.dx, Mouse.minX, Mouse.maxX);
        break;
    case 8:
        SetLimits(regs.cx, regs.dx, Mouse.minY, Mouse.maxY);
        break;
    case 9:
        Mouse.hotX = static_cast<int16_t>(regs.bx);
        Mouse.hotY = static_cast<int16_t>(regs.cx);
        if (image != nullptr) std::copy(image, image + 32, Mouse.image);
        break;
    default:
        // Functions the program never calls change nothing.
        break;
    }
}

void MouseHostMove(int x, int y) {
    Mouse.x = x;
    Mouse.y = y;
    ClampPosition();
}

void MouseHostButtons(uint16_t buttons) { Mouse.buttons = static_cast<uint16_t>(buttons & 7u); }

bool MouseCursorVisible() { return Mouse.installed && Mouse.showCounter == 0; }
