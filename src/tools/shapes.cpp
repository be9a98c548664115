// The basic shapes. Each band is drawn from the anchor to the pointer; the
// circle's radius is the plain pixel distance between them. A stored shape
// is one record, drawn by the kernel as the repaint will draw it.
#include "tools/shapes.h"

#include <cmath>

#include "platform/graphics.h"
#include "platform/xor_draw.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"

int16_t CircleRadius = 0;

namespace {

// Plain pixel distance from the anchor to the pointer, no aspect correction.
int16_t RadiusToPointer() {
    double dx = AnchorX - PointerX;
    double dy = AnchorY - PointerY;
    return static_cast<int16_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
}

void XorLineTo(int16_t x, int16_t y) {
    XorLine(static_cast<int16_t>(AnchorX + DrawingAreaLeft), static_cast<int16_t>(AnchorY + DrawingAreaTop),
            static_cast<int16_t>(x + DrawingAreaLeft), static_cast<int16_t>(y + DrawingAreaTop), 1);
}

// A new record at the insertion point with what every basic shape stores:
// the anchor's world position, the colour and the line style. nullptr when
// the store refused it.
VectorRecord* NewShapeRecord() {
    if (!InsertRecord()) return nullptr;
    VectorRecord& rec = *Drawing[UsedCount];
    rec.x1 = static_cast<int16_t>(AnchorX + PageXOffset());
    rec.y1 = static_cast<int16_t>(AnchorY + PageYOffset());
    rec.colour = static_cast<uint16_t>(CurrentColour);
    rec.lineStyle = static_cast<uint16_t>(LineStyle);
    return &rec;
}

void SetSecondPoint(VectorRecord& rec) {
    rec.x2 = static_cast<int16_t>(PointerX + PageXOffset());
    rec.y2 = static_cast<int16_t>(PointerY + PageYOffset());
}

bool CommitBox(bool filled) {
    VectorRecord* rec = NewShapeRecord();
    if (rec == nullptr) return false;
    Rectangle(AnchorX, AnchorY, PointerX, PointerY);
    rec->kind = filled ? KindFilledBox : KindRectangle;
    SetSecondPoint(*rec);
    rec->fillPattern = static_cast<uint16_t>(FillPattern);
    if (filled) DrawFilledBox(AnchorX, AnchorY, PointerX, PointerY, FillPattern, CurrentColour);
    return true;
}

bool CommitRound(bool filled) {
    VectorRecord* rec = NewShapeRecord();
    if (rec == nullptr) return false;
    // The 16-colour rubber band is stretched 2.25 times across; the kernel
    // circle's radius is its horizontal one, so it is scaled to match.
    int16_t r = TwoColourMode ? CircleRadius : ScaledRadius(CircleRadius);
    Circle(AnchorX, AnchorY, r);
    rec->kind = filled ? KindFilledCircle : KindCircle;
    rec->fillPattern = static_cast<uint16_t>(FillPattern);
    rec->radius = static_cast<uint16_t>(r);
    if (filled) DrawFilledCircle(AnchorX, AnchorY, r);
    return true;
}

}  // namespace

int16_t ScaledRadius(int16_t r) {
    long fifth = std::lround(r * 0.2);
    return static_cast<int16_t>(static_cast<uint16_t>(2 * r + fifth));
}

void RectangleBand() {
    if (TwoColourMode) Rectangle(AnchorX, AnchorY, PointerX, PointerY);
    else XorRectangle(AnchorX, AnchorY, PointerX, PointerY, DrawingAreaLeft, DrawingAreaTop);
}

void CircleBand() {
    CircleRadius = RadiusToPointer();
    if (TwoColourMode) Circle(AnchorX, AnchorY, CircleRadius);
    else AspectCircle(AnchorX, AnchorY, CircleRadius);
}

void LineBand() {
    if (TwoColourMode) Line(AnchorX, AnchorY, PointerX, PointerY);
    else XorLineTo(PointerX, PointerY);
}

void RectangleErase(bool) {
    if (!TwoColourMode) XorRectangle(AnchorX, AnchorY, PrevPointerX, PrevPointerY, DrawingAreaLeft, DrawingAreaTop);
}

void CircleErase(bool) {
    if (!TwoColourMode) AspectCircle(AnchorX, AnchorY, CircleRadius);
}

void LineErase(bool) {
    if (!TwoColourMode) XorLineTo(PrevPointerX, PrevPointerY);
}

bool CommitRectangle() { return CommitBox(false); }
bool CommitFilledBox() { return CommitBox(true); }
bool CommitCircle() { return CommitRound(false); }
bool CommitFilledCircle() { return CommitRound(true); }

bool CommitLine() {
    VectorRecord* rec = NewShapeRecord();
    if (rec == nullptr) return false;
    Line(AnchorX, AnchorY, PointerX, PointerY);
    rec->kind = KindLine;
    SetSecondPoint(*rec);
    return true;
}

void ResumeLine() {
    SaveDrawingArea();
    // The next segment begins the way the first did, with its one-point
    // band XORed at the anchor. Without it the band's XORs at the end point
    // of the stored segment no longer pair up, and ending the polyline with
    // Esc would leave that pixel inverted.
    if (!TwoColourMode) LineBand();
}
