// The elliptic arc tool. A left press puts the centre at the pointer with
// both radius handles 5 pixels off it and the pointer on the vertical one;
// left clicks swap between the two handles of a phase (the main loop's
// JumpPickPoint), the middle button or F5 goes on to the angle handles, and
// the right button stores one arc record. In 16-colour mode the handle lines
// are XORed; in two-colour mode they are kernel lines over the saved screen.
#include "tools/arc_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/xor_draw.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"

int16_t ArcCentreX = 0, ArcCentreY = 0;
int16_t ArcYHandle = 0;
int16_t ArcXHandle = 0;
int16_t ArcStartX = 0, ArcStartY = 0;
int16_t ArcEndX = 0, ArcEndY = 0;
int16_t GuideArcX = 0, GuideArcY = 0;

namespace {

constexpr int16_t HandleGap = 5;   // a new handle's distance from its point
constexpr int ScreenMaxX = 639, ScreenMaxY = 199;

// The handle line from the centre to (x, y), drawing-area coordinates. The
// horizontal handle starts 5 pixels right of the centre and so can lie past
// the screen's right edge; the XOR line is cut at the edge instead of running
// on into the next pixel row. The cut is the same every time, so the line
// XORed twice still leaves nothing.
void HandleLine(int16_t x, int16_t y) {
    if (TwoColourMode) {
        SetColor(1);
        Line(ArcCentreX, ArcCentreY, x, y);
        return;
    }
    double x0 = ArcCentreX + DrawingAreaLeft, y0 = ArcCentreY + DrawingAreaTop;
    double x1 = x + DrawingAreaLeft, y1 = y + DrawingAreaTop;
    // Liang-Barsky against the screen rectangle.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0, ScreenMaxX - x0, y0, ScreenMaxY - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;   // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return;
    auto at = [](double a, double d, double t, int hi) {
        return static_cast<int16_t>(std::clamp(static_cast<int>(std::lround(a + d * t)), 0, hi));
    };
    XorLine(at(x0, dx, t0, ScreenMaxX), at(y0, dy, t0, ScreenMaxY), at(x0, dx, t1, ScreenMaxX),
            at(y0, dy, t1, ScreenMaxY), 1);
}

// The line to the handle of the phase that does not follow the pointer.
void InactiveLine() {
    int16_t x = 0, y = 0;
    if (ArcHandleOf(OtherHandle(PickState), x, y)) HandleLine(x, y);
}

void ActiveLine() {
    int16_t x = 0, y = 0;
    if (ArcHandleOf(PickState, x, y)) HandleLine(x, y);
}

}  // namespace

void ResetArcToolState() {
    GuideArcX = 0;
    GuideArcY = 0;
}

ArcPick OtherHandle(ArcPick state) {
    switch (state) {
    case PickStartAngle: return PickEndAngle;
    case PickEndAngle: return PickStartAngle;
    case PickHorizontalRadius: return PickVerticalRadius;
    case PickVerticalRadius: return PickHorizontalRadius;
    }
    return state;
}

bool ArcHandleOf(ArcPick state, int16_t& x, int16_t& y) {
    switch (state) {
    case PickVerticalRadius: x = ArcCentreX; y = ArcYHandle; return true;
    case PickHorizontalRadius: x = ArcXHandle; y = ArcCentreY; return true;
    case PickStartAngle: x = ArcStartX; y = ArcStartY; return true;
    case PickEndAngle: x = ArcEndX; y = ArcEndY; return true;
    }
    return false;
}

int16_t ArcAngle(int16_t x, int16_t y) {
    const int dx = x - ArcCentreX, dy = y - ArcCentreY;
    if (dx == 0) return dy < 0 ? 90 : dy > 0 ? 270 : 0;
    if (dy == 0) return dx < 0 ? 180 : 360;
    const double g = std::lround(std::atan(std::abs(dy) / static_cast<double>(std::abs(dx))) * 57.29578);
    double a;
    if (dx > 0 && dy < 0) a = g + 15;
    else if (dx < 0 && dy < 0) a = 160 - g;
    else if (dx < 0) a = g + 200;
    else a = 340 - g;
    return static_cast<int16_t>(std::clamp(a, 0.0, 360.0));
}

void JumpPickPoint() {
    int16_t x = 0, y = 0;
    PickState = OtherHandle(PickState);
    if (!ArcHandleOf(PickState, x, y)) return;
    SetPointerPos(static_cast<int16_t>(x + DrawingAreaLeft), static_cast<int16_t>(y + DrawingAreaTop));
}

void StartArcAngles(const Band& band) {
    band.takeOff();
    PickState = PickStartAngle;
    band.restart();
}

namespace {

bool InRadiusPhase() { return PickState == PickHorizontalRadius || PickState == PickVerticalRadius; }

}  // namespace

bool ArcMiddleButton(const Band& band) {
    if (!InRadiusPhase()) return false;
    WaitButtonsUp();
    StartArcAngles(band);
    return true;
}

void ArcMiddleKey(const Band& band) {
    if (InRadiusPhase()) StartArcAngles(band);
}

void ArcCancel() { PickState = PickVerticalRadius; }

void ArcGuideSwitched(bool on, bool otherOn) {
    if (!on) {
        PointerX = GuideArcX;
        PointerY = GuideArcY;
        return;
    }
    GuideArcX = ArcCentreX;
    GuideArcY = ArcCentreY;
    if (otherOn) {
        PointerX = ArcCentreX;
        PointerY = ArcCentreY;
    }
}

void ArcDrawHandles() {
    ActiveLine();
    InactiveLine();
}

void ArcStartShape() {
    if (PickState == PickStartAngle) {
        // The angle phase around the centre the radii were set from.
        ArcStartX = PointerX;
        ArcStartY = static_cast<int16_t>(PointerY - HandleGap);
        SetPointerPos(static_cast<int16_t>(ArcStartX + DrawingAreaLeft), static_cast<int16_t>(ArcStartY + DrawingAreaTop));
        ArcEndX = static_cast<int16_t>(PointerX + HandleGap);
        ArcEndY = PointerY;
        HandleLine(ArcStartX, ArcStartY);
        HandleLine(ArcEndX, ArcEndY);
        return;
    }
    ArcCentreX = PointerX;
    ArcCentreY = PointerY;
    ArcYHandle = static_cast<int16_t>(PointerY - HandleGap);
    SetPointerPos(static_cast<int16_t>(ArcCentreX + DrawingAreaLeft), static_cast<int16_t>(ArcYHandle + DrawingAreaTop));
    ArcXHandle = static_cast<int16_t>(PointerX + HandleGap);
    HandleLine(ArcCentreX, ArcYHandle);
    HandleLine(ArcXHandle, ArcCentreY);
}

void ArcTrackShape() {
    switch (PickState) {
    case PickVerticalRadius: ArcYHandle = PointerY; break;
    case PickHorizontalRadius: ArcXHandle = PointerX; break;
    case PickStartAngle: ArcStartX = PointerX; ArcStartY = PointerY; break;
    case PickEndAngle: ArcEndX = PointerX; ArcEndY = PointerY; break;
    default: return;
    }
    ActiveLine();
}

void ArcEraseRubberBand(bool final) {
    if (TwoColourMode) {
        // The screen restore took both lines; while tracking, the handle that
        // stays put is drawn again.
        if (!final) InactiveLine();
        return;
    }
    if (final) ArcDrawHandles();
    else ActiveLine();
}

bool ArcCommitShape() {
    // Whatever phase the commit comes in, the next press starts a new arc;
    // a commit in the radius phase takes the angle handles the last arc left.
    PickState = PickVerticalRadius;
    const uint16_t yr = static_cast<uint16_t>(std::abs(ArcCentreY - ArcYHandle));
    const uint16_t xr = static_cast<uint16_t>(std::abs(ArcCentreX - ArcXHandle));
    const int16_t start = ArcAngle(ArcStartX, ArcStartY);
    const int16_t end = ArcAngle(ArcEndX, ArcEndY);
    if (!InsertRecord()) return false;
    Ellipse(ArcCentreX, ArcCentreY, start, end, xr, yr);
    VectorRecord& rec = *Drawing[UsedCount];
    rec.kind = KindArc;
    rec.x1 = static_cast<int16_t>(ArcCentreX + PageXOffset());
    rec.y1 = static_cast<int16_t>(ArcCentreY + PageYOffset());
    rec.startAngle = static_cast<uint16_t>(start);
    rec.endAngle = static_cast<uint16_t>(end);
    rec.radius = yr;
    rec.radiusX = xr;
    rec.colour = static_cast<uint16_t>(CurrentColour);
    rec.lineStyle = static_cast<uint16_t>(LineStyle);
    return true;
}
