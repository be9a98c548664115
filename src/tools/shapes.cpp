// The rubber-band cycle every tool shares: a left press starts a temporary
// figure at the pointer, pointer movements redraw it, a right press makes it
// permanent (kernel drawing plus one record in the store) and Esc drops it.
// The rectangle, circle and line tools live here; the arc, text and placement
// tools hook into the same four handlers.
#include "tools/shapes.h"

#include <cmath>

#include "platform/graphics.h"
#include "platform/xor_draw.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"
#include "tools/arc_tool.h"
#include "tools/guides.h"
#include "tools/placement.h"
#include "tools/text_fill.h"

int16_t CircleRadius = 0;

namespace {


bool GuideOn() { return HorizontalGuide || VerticalGuide; }

// Plain pixel distance from the anchor to the pointer, no aspect correction.
int16_t RadiusToPointer() {
    double dx = AnchorX - PointerX;
    double dy = AnchorY - PointerY;
    return static_cast<int16_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
}

// The temporary figure of the basic tools at the current pointer: kernel
// drawing over the saved screen in two-colour mode, XOR otherwise.
void DrawBasicFigure() {
    switch (ToolMode) {
    case ToolRectangle:
        if (TwoColourMode) Rectangle(AnchorX, AnchorY, PointerX, PointerY);
        else XorRectangle(AnchorX, AnchorY, PointerX, PointerY, DrawingAreaLeft, DrawingAreaTop);
        break;
    case ToolCircle:
        CircleRadius = RadiusToPointer();
        if (TwoColourMode) Circle(AnchorX, AnchorY, CircleRadius);
        else AspectCircle(AnchorX, AnchorY, CircleRadius);
        break;
    case ToolLine:
        if (TwoColourMode) {
            Line(AnchorX, AnchorY, PointerX, PointerY);
        } else {
            XorLine(static_cast<int16_t>(AnchorX + DrawingAreaLeft), static_cast<int16_t>(AnchorY + DrawingAreaTop),
                    static_cast<int16_t>(PointerX + DrawingAreaLeft), static_cast<int16_t>(PointerY + DrawingAreaTop), 1);
        }
        break;
    default: break;
    }
}

// Stores and draws the finished basic shape; false when the store refused
// the record, and then nothing is drawn either.
bool CommitBasicShape() {
    if (!InsertRecord()) return false;
    VectorRecord& rec = *Drawing[UsedCount];
    const int16_t ox = PageXOffset();
    const int16_t oy = PageYOffset();
    rec.x1 = static_cast<int16_t>(AnchorX + ox);
    rec.y1 = static_cast<int16_t>(AnchorY + oy);
    rec.colour = static_cast<uint16_t>(CurrentColour);
    rec.lineStyle = static_cast<uint16_t>(LineStyle);
    switch (ToolMode) {
    case ToolRectangle:
        Rectangle(AnchorX, AnchorY, PointerX, PointerY);
        rec.kind = FilledFigure ? KindFilledBox : KindRectangle;
        rec.x2 = static_cast<int16_t>(PointerX + ox);
        rec.y2 = static_cast<int16_t>(PointerY + oy);
        rec.fillPattern = static_cast<uint16_t>(FillPattern);
        if (FilledFigure) DrawFilledBox(AnchorX, AnchorY, PointerX, PointerY, FillPattern, CurrentColour);
        break;
    case ToolCircle: {
        // The 16-colour rubber band is stretched 2.25 times across; the kernel
        // circle's radius is its horizontal one, so it is scaled to match.
        int16_t r = TwoColourMode ? CircleRadius : ScaledRadius(CircleRadius);
        Circle(AnchorX, AnchorY, r);
        rec.kind = FilledFigure ? KindFilledCircle : KindCircle;
        rec.fillPattern = static_cast<uint16_t>(FillPattern);
        rec.radius = static_cast<uint16_t>(r);
        if (FilledFigure) DrawFilledCircle(AnchorX, AnchorY, r);
        break;
    }
    case ToolLine:
        Line(AnchorX, AnchorY, PointerX, PointerY);
        rec.kind = KindLine;
        rec.x2 = static_cast<int16_t>(PointerX + ox);
        rec.y2 = static_cast<int16_t>(PointerY + oy);
        break;
    default: break;
    }
    return true;
}

// The guide lines follow the pointer while no figure is dragged; over the
// menu bar strip they stay hidden.
void FollowWithGuides() {
    if (!GuideOn()) return;
    HideCursor();
    if (!GuidesErased) HideGuides(true);
    if (PointerY >= 0) ShowGuides();
    ShowCursor();
}

}  // namespace

int16_t ScaledRadius(int16_t r) {
    long fifth = std::lround(r * 0.2);
    return static_cast<int16_t>(static_cast<uint16_t>(2 * r + fifth));
}

void StartShape() {
    if (!RubberBandActive) return;
    switch (ToolMode) {
    case ToolRectangle:
    case ToolCircle:
    case ToolLine: DrawBasicFigure(); break;
    case ToolArc: ArcStartShape(); break;
    case ToolText: TextStartShape(); break;
    case ToolPlacement: PlacementStartShape(); break;
    case ToolPinMarking: MarkPin(); break;
    default: break;
    }
}

void TrackShape() {
    if (!RubberBandActive) {
        FollowWithGuides();
        return;
    }
    if (PointerY < 0) PointerY = 0;  // the figure stays at row 0 over the menu bar
    SetColor(1);
    EraseRubberBand(false);
    if (ToolMode == ToolArc) ArcTrackShape();
    else if (ToolMode == ToolPlacement) PlacementTrackShape();
    else DrawBasicFigure();
    if (GuideOn() && PointerY >= 0) ShowGuides();
}

void EraseRubberBand(bool final) {
    if (!RubberBandActive) return;
    if (GuideOn() && PointerY >= 0) HideGuides(false);
    RestoreDrawingArea();
    if (ToolMode == ToolArc) {
        ArcEraseRubberBand(final);
        return;
    }
    if (TwoColourMode) return;  // the restore has removed the figure
    // XOR the figure drawn for the previous pointer position once more.
    switch (ToolMode) {
    case ToolRectangle: XorRectangle(AnchorX, AnchorY, PrevPointerX, PrevPointerY, DrawingAreaLeft, DrawingAreaTop); break;
    case ToolCircle: AspectCircle(AnchorX, AnchorY, CircleRadius); break;
    case ToolLine:
        XorLine(static_cast<int16_t>(AnchorX + DrawingAreaLeft), static_cast<int16_t>(AnchorY + DrawingAreaTop),
                static_cast<int16_t>(PrevPointerX + DrawingAreaLeft), static_cast<int16_t>(PrevPointerY + DrawingAreaTop), 1);
        break;
    case ToolPlacement: DrawLibraryOutline(); break;   // still at the place it was drawn
    default: break;
    }
}

void CommitShape() {
    if (!RubberBandActive) return;
    ApplyDrawingAttributes();
    EraseRubberBand(true);
    SetColor(CurrentColour);
    bool stored = true;
    if (CaptureFramePending) {
        // The rectangle is a library capture's frame: no record, and pin
        // marking follows.
        FinishCaptureRect();
        stored = false;
    } else {
        switch (ToolMode) {
        case ToolRectangle:
        case ToolCircle:
        case ToolLine: stored = CommitBasicShape(); break;
        case ToolArc: stored = ArcCommitShape(); break;
        case ToolPlacement: stored = PlacementCommitShape(); break;
        default: break;
        }
    }

    // The line goes on as a polyline from the end point, and placement puts
    // one copy after another; a refused record ends either of them.
    bool continuing = stored && (ToolMode == ToolLine || ToolMode == ToolPlacement);
    if (continuing) {
        SetColor(1);
        if (ToolMode == ToolLine) SaveDrawingArea();
        else DrawLibraryOutline();
        if (GuideOn()) ShowGuides();
        AnchorX = PointerX;
        AnchorY = PointerY;
        // The next segment begins the way the first did, with its one-point
        // band XORed at the anchor. Without it the band's XORs at the end
        // point of the stored segment no longer pair up, and ending the
        // polyline with Esc would leave that pixel inverted.
        if (ToolMode == ToolLine && !TwoColourMode) DrawBasicFigure();
    } else {
        RubberBandActive = false;
        if (GuideOn()) {
            SaveDrawingArea();
            ShowGuides();
        }
        ShowCursor();
    }
    SelectDrawingArea();
    ApplyDrawingAttributes();
    WaitButtonsUp();
}

void RedrawRubberBand() {
    if (!RubberBandActive) return;
    SetColor(1);
    switch (ToolMode) {
    case ToolRectangle:
    case ToolCircle:
    case ToolLine: DrawBasicFigure(); break;
    case ToolArc: ArcDrawHandles(); break;
    case ToolPlacement: StartShape(); break;   // the outline at its place
    default: break;
    }
}

void CancelShape() {
    if (!RubberBandActive) return;
    EraseRubberBand(true);
    if (GuideOn()) ShowGuides();
    RubberBandActive = false;
}
