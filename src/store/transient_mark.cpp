// A mark over the drawing until the next key or click (see transient_mark.h).
#include "store/transient_mark.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/xor_draw.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/redraw.h"
#include "toolkit/mouse.h"

namespace {

MarkFrame Frames[MaxMarkFrames];
int FrameCount = 0;

constexpr int16_t AreaWidth = DrawingAreaRight - DrawingAreaLeft;
constexpr int16_t AreaHeight = DrawingAreaBottom - DrawingAreaTop;

// A frame inside the area, or false when none of it is.
bool ClipFrame(MarkFrame& f) {
    if (f.x1 > f.x2) std::swap(f.x1, f.x2);
    if (f.y1 > f.y2) std::swap(f.y1, f.y2);
    if (f.x2 < 0 || f.y2 < 0 || f.x1 > AreaWidth || f.y1 > AreaHeight) return false;
    f.x1 = std::max<int16_t>(f.x1, 0);
    f.y1 = std::max<int16_t>(f.y1, 0);
    f.x2 = std::min(f.x2, AreaWidth);
    f.y2 = std::min(f.y2, AreaHeight);
    return true;
}

void XorFrames() {
    for (int i = 0; i < FrameCount; ++i) {
        const MarkFrame& f = Frames[i];
        XorRectangle(f.x1, f.y1, f.x2, f.y2, DrawingAreaLeft, DrawingAreaTop);
    }
}

}  // namespace

void ShowMark(std::span<const MarkFrame> frames) {
    TakeMarkOff();
    for (MarkFrame f : frames) {
        if (FrameCount == MaxMarkFrames) break;
        if (ClipFrame(f)) Frames[FrameCount++] = f;
    }
    if (FrameCount == 0) return;
    HideCursor();
    if (TwoColourMode) {
        SelectDrawingArea();
        SetLineStyle(SolidLn, 0, NormWidth);
        SetColor(1);
        for (int i = 0; i < FrameCount; ++i) Rectangle(Frames[i].x1, Frames[i].y1, Frames[i].x2, Frames[i].y2);
        ApplyDrawingAttributes();
    } else {
        XorFrames();
    }
    ShowCursor();
}

void TakeMarkOff() {
    if (FrameCount == 0) return;
    HideCursor();
    if (TwoColourMode) {
        FrameCount = 0;
        RedrawAll();
    } else {
        XorFrames();
        FrameCount = 0;
    }
    ShowCursor();
}

bool MarkShown() { return FrameCount > 0; }

void ForgetMark() { FrameCount = 0; }
