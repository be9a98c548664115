// A mark over the drawing until the next key or click (see transient_mark.h).
#include "store/transient_mark.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/video.h"
#include "platform/xor_draw.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/redraw.h"
#include "toolkit/mouse.h"

namespace {

MarkFrame Frames[MaxMarkFrames];
int FrameCount = 0;
MarkLine Lines[MaxMarkLines];
int LineCount = 0;

// The mark's colour in the 16-colour modes: yellow, and white over what is
// yellow already, so every pixel of it stands out from the drawing whatever
// colour its wires are.
constexpr uint8_t MarkColour = 14, MarkOverMarkColour = 15;

// In the 16-colour modes each pixel of the mark, the frames and lines
// together, is XORed once with what turns it to the mark's colour, and
// XORed with the same to take it off: wires that overlap, and a frame's
// corners, are marked as one, and a cursor guide XORed across the mark in
// the meantime leaves nothing behind.
struct MarkedPixel {
    int16_t x, y;   // screen
    uint8_t with;
};
std::vector<MarkedPixel> Marked;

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

// The part of a line inside the area (Liang and Barsky's clip), its ends
// rounded to pixels; false when none of it is.
bool ClipLine(MarkLine& l) {
    double t0 = 0, t1 = 1;
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(l.x1), static_cast<double>(AreaWidth - l.x1), static_cast<double>(l.y1),
                         static_cast<double>(AreaHeight - l.y1)};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const MarkLine whole = l;
    auto at = [](int16_t a, double d, double t) { return static_cast<int16_t>(std::lround(a + d * t)); };
    l = {at(whole.x1, dx, t0), at(whole.y1, dy, t0), at(whole.x1, dx, t1), at(whole.y1, dy, t1)};
    return true;
}

// The frames, thin, and the lines at the thickness, in colour 1 with the
// kernel.
void DrawMarkFigures(int lineThickness) {
    SelectDrawingArea();
    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(1);
    for (int i = 0; i < FrameCount; ++i) Rectangle(Frames[i].x1, Frames[i].y1, Frames[i].x2, Frames[i].y2);
    SetLineStyle(SolidLn, 0, lineThickness);
    for (int i = 0; i < LineCount; ++i) Line(Lines[i].x1, Lines[i].y1, Lines[i].x2, Lines[i].y2);
}

// The pixels the frames and lines cover, drawn by the kernel as the
// drawing's own lines are, on a surface of the screen's size lent for it.
void FindMarkedPixels() {
    static uint8_t covered[ScreenHeight][ScreenWidth];
    std::memset(covered, 0, sizeof covered);
    SetDrawSurface(&covered[0][0], ScreenWidth, ScreenHeight);
    DrawMarkFigures(NormWidth);
    SetDrawSurface(nullptr, 0, 0);
    SelectDrawingArea();
    ApplyDrawingAttributes();
    Marked.clear();
    for (int16_t y = DrawingAreaTop; y <= DrawingAreaBottom; ++y) {
        for (int16_t x = DrawingAreaLeft; x <= DrawingAreaRight; ++x) {
            if (covered[y][x] == 0) continue;
            const auto now = static_cast<uint8_t>(GetPixel(x - DrawingAreaLeft, y - DrawingAreaTop));
            const uint8_t shown = now == MarkColour ? MarkOverMarkColour : MarkColour;
            Marked.push_back({x, y, static_cast<uint8_t>(now ^ shown)});
        }
    }
}

void XorMark() {
    for (const MarkedPixel& p : Marked) XorPixel(p.x, p.y, p.with);
}

}  // namespace

void ShowMark(std::span<const MarkFrame> frames, std::span<const MarkLine> lines) {
    TakeMarkOff();
    for (MarkFrame f : frames) {
        if (FrameCount == MaxMarkFrames) break;
        if (ClipFrame(f)) Frames[FrameCount++] = f;
    }
    for (MarkLine l : lines) {
        if (LineCount == MaxMarkLines) break;
        if (ClipLine(l)) Lines[LineCount++] = l;
    }
    if (!MarkShown()) return;
    HideCursor();
    if (TwoColourMode) {
        DrawMarkFigures(ThickWidth);
        ApplyDrawingAttributes();
    } else {
        FindMarkedPixels();
        XorMark();
    }
    ShowCursor();
}

void TakeMarkOff() {
    if (!MarkShown()) return;
    HideCursor();
    if (TwoColourMode) {
        ForgetMark();
        RedrawAll();
    } else {
        XorMark();
        ForgetMark();
    }
    ShowCursor();
}

bool MarkShown() { return FrameCount > 0 || LineCount > 0; }

void ForgetMark() {
    FrameCount = LineCount = 0;
    Marked.clear();
}
