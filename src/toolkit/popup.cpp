// Popup windows. Every dialog, prompt and menu opens one: the rectangle it
// covers, frame included, is saved with one kernel image call into a block of
// conventional memory and put back with one when the popup closes, so the
// drawing beneath never has to be repainted. While a popup is open the
// kernel's viewport is its work area.
#include "toolkit/popup.h"

#include <algorithm>
#include <vector>

#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/process.h"

int PopupDepth = 0;

namespace {

struct PopupLevel {
    int16_t left, top, right, bottom;   // work area in screen coordinates, clamped
    int16_t textColour;
    uint32_t backgroundSize;            // what the block is charged at
    void* block;                        // the charge against conventional memory
    std::vector<uint8_t> background;    // the screen under (left-3, top-3)-(right+3, bottom+3)
};

// Index 0 is level 1.
PopupLevel levels[MaxPopupDepth];

// The kernel state found when the first popup opened, put back when the last
// one closes.
ViewPortType savedView;
LineSettingsType savedLine;
int savedColour;

// The kernel line style of each frame style; styles 5..8 repeat 1..4 with a
// second rectangle outside.
constexpr int FrameLineKind[4] = {SolidLn, DottedLn, CenterLn, DashedLn};

void FullScreenView() { SetViewPort(0, 0, GetMaxX(), GetMaxY(), true); }

void DrawFrame(const PopupLevel& p, int16_t frameStyle, int16_t frameColour) {
    if (frameStyle < 1 || frameStyle > 8) return;
    const int kind = FrameLineKind[(frameStyle - 1) % 4];
    SetColor(frameColour);
    SetLineStyle(kind, 0, NormWidth);
    Rectangle(p.left - 1, p.top - 1, p.right + 1, p.bottom + 1);
    if (frameStyle > 4) {
        Rectangle(p.left - 3, p.top - 3, p.right + 3, p.bottom + 3);
        SetLineStyle(SolidLn, 0, NormWidth);
        SetColor(0);
        Rectangle(p.left - 2, p.top - 2, p.right + 2, p.bottom + 2);
    }
    SetLineStyle(savedLine.lineStyle, savedLine.pattern, savedLine.thickness);
}

}  // namespace

void OpenPopup(int16_t left, int16_t top, int16_t right, int16_t bottom,
               int16_t textColour, int16_t fillColour, int16_t frameStyle, int16_t frameColour) {
    if (PopupDepth == 0) {
        GetViewSettings(savedView);
        GetLineSettings(savedLine);
        savedColour = GetColor();
    }
    // Keep the outer frame, three pixels out, on the screen.
    left = std::max<int16_t>(left, 3);
    right = static_cast<int16_t>(std::min<int>(right, GetMaxX() - 3));
    top = std::max<int16_t>(top, 3);
    bottom = static_cast<int16_t>(std::min<int>(bottom, GetMaxY() - 3));

    // A fifth level is refused silently; the caller's matching close then
    // closes the fourth.
    if (PopupDepth == MaxPopupDepth) return;

    FullScreenView();
    const uint32_t size = ImageSize(left - 3, top - 3, right + 3, bottom + 3);
    // Checked against what the block really costs, so that the allocation
    // below can never fail with a heap error after the check passed.
    if (MemAvail() < BlockCost(size)) Halt(128);

    PopupLevel& p = levels[PopupDepth];
    ++PopupDepth;
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    p.textColour = textColour;
    p.backgroundSize = size;
    p.block = GetMem(size);
    GetImage(left - 3, top - 3, right + 3, bottom + 3, p.background);

    if (frameStyle != 0) DrawFrame(p, frameStyle, frameColour);

    SetViewPort(left, top, right, bottom, true);
    ClearViewPort();
    if (fillColour != 0) {
        SetFillStyle(SolidFill, fillColour);
        FloodFill(0, 0, frameColour);
    }
    SetColor(textColour);
    MoveTo(0, 0);
}

void OpenPopup(int16_t left, int16_t top, int16_t right, int16_t bottom, const PopupColours& colours) {
    OpenPopup(left, top, right, bottom, Pick(colours.text), Pick(colours.fill), colours.frameStyle,
              Pick(colours.frame));
}

void ClosePopup() {
    if (PopupDepth == 0) return;
    PopupLevel& p = levels[PopupDepth - 1];
    FullScreenView();
    PutImage(p.left - 3, p.top - 3, p.background, CopyPut);
    FreeMem(p.block, p.backgroundSize);
    p.block = nullptr;
    p.background.clear();
    p.background.shrink_to_fit();
    --PopupDepth;

    if (PopupDepth > 0) {
        const PopupLevel& outer = levels[PopupDepth - 1];
        SetViewPort(outer.left, outer.top, outer.right, outer.bottom, true);
        SetColor(outer.textColour);
    } else {
        SetViewPort(savedView.x1, savedView.y1, savedView.x2, savedView.y2, savedView.clip);
        SetLineStyle(savedLine.lineStyle, savedLine.pattern, savedLine.thickness);
        SetColor(savedColour);
    }
    MoveTo(0, 0);
}

void ResetPopups() {
    // Called when the machine starts afresh: the blocks belonged to the old
    // machine's memory, which has been reset with it, so they are forgotten
    // rather than credited to the new budget.
    for (PopupLevel& p : levels) p = PopupLevel{};
    PopupDepth = 0;
}
