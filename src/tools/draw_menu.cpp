// The Draw menu: a row of tool icons, four line-style samples and two
// thickness samples in a popup. A left click picks a tool, a style or a
// thickness; the right button or Esc closes the window with the choices kept.
// The window's interior starts at screen (90, 28), so pointer x is interior
// x + 88 and pointer y is interior y; the hit ranges below are pointer values.
#include "tools/draw_menu.h"

#include "platform/graphics.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "toolkit/bitmap_font.h"
#include "toolkit/menu_loop.h"
#include "toolkit/mouse.h"
#include "tools/tool_table.h"

namespace {

constexpr MenuWindow Window = {90, 28, 400, 105, {{3, 1}, {0, 0}, 5, {14, 1}}, 91, 29, 399, 99};
constexpr ModeColour LabelColour = {5, 1};
constexpr ModeColour IconColour = {7, 1};
constexpr ModeColour StyleColour = {9, 1};
constexpr ModeColour ThicknessColour = {11, 1};
constexpr ModeColour MarkerColour = {15, 1};
constexpr ModeColour HighlightColour = {10, 1};

constexpr int16_t MarkerX = 5;
constexpr int16_t MarkerRadius = 3;
constexpr int16_t ThinMarkerY = 67;
constexpr int16_t ThickMarkerY = 71;

// The dotted box around each tool's icon; filled -1: whatever FilledFigure
// says. The text tool's right edge depends on the width of its "T", so that
// one is worked out when it is needed.
struct ToolBox {
    ToolNumber tool;
    int8_t filled;
    HighlightBox box;
};
constexpr HighlightBox RectangleBox = {49, 2, 63, 16};
constexpr ToolBox ToolBoxes[] = {
    {ToolRectangle, 0, RectangleBox},
    {ToolCircle, 0, {69, 2, 93, 16}},
    {ToolRectangle, 1, {99, 2, 113, 16}},
    {ToolCircle, 1, {119, 2, 143, 16}},
    {ToolLine, -1, {150, 2, 164, 16}},
    {ToolArc, -1, {180, 2, 204, 16}},
};

// The tool row's click ranges in pointer x, ends included. Filled: -1 leaves
// FilledFigure as it is. The text tool's range ends at 299 + TextIconWidth.
struct ToolHit {
    int16_t xMin, xMax;
    ToolNumber tool;
    int8_t filled;
    bool newArc;         // the arc's pick state back to its first handle
};
constexpr ToolHit ToolHits[] = {
    {139, 152, ToolRectangle, 0, false},
    {158, 182, ToolCircle, 0, false},
    {188, 200, ToolRectangle, 1, false},
    {209, 233, ToolCircle, 1, false},
    {242, 252, ToolLine, -1, false},
    {270, 294, ToolArc, -1, true},
};
constexpr int16_t TextHitX = 299;

// The line-style rows: pointer y range, marker position and kernel style.
struct StyleRow {
    int16_t yMin, yMax, markerY, style;
};
constexpr StyleRow StyleRows[] = {
    {34, 36, 35, SolidLn},
    {38, 40, 39, DottedLn},
    {42, 44, 43, CenterLn},
    {46, 48, 47, DashedLn},
};

constexpr int16_t SolidMarkerY = StyleRows[0].markerY;

}  // namespace

// The defaults, which the editor reset puts back: the rectangle tool, solid
// and thin lines.
HighlightBox ToolHighlight = RectangleBox;
int16_t StyleMarkerY = SolidMarkerY;
int16_t ThicknessMarkerY = ThinMarkerY;
int16_t TextIconWidth = 0;

namespace {

void DrawMarker(int16_t y, int16_t colour) {
    SetColor(colour);
    Circle(MarkerX, y, MarkerRadius);
}

// Moves the highlight to the current tool; for a tool the menu has no icon
// for (placement, pin marking) it is redrawn where it was.
void MoveHighlight() {
    SetLineStyle(DottedLn, 0, NormWidth);
    SetColor(0);
    Rectangle(ToolHighlight.x1, ToolHighlight.y1, ToolHighlight.x2, ToolHighlight.y2);
    for (const ToolBox& t : ToolBoxes) {
        if (t.tool == ToolMode && (t.filled < 0 || (t.filled != 0) == FilledFigure)) ToolHighlight = t.box;
    }
    if (ToolMode == ToolText) ToolHighlight = {207, 2, static_cast<int16_t>(211 + TextIconWidth), 16};
    SetColor(Pick(HighlightColour));
    Rectangle(ToolHighlight.x1, ToolHighlight.y1, ToolHighlight.x2, ToolHighlight.y2);
}

void DrawContents() {
    BitmapText("Tool", 45, 32, Pick(LabelColour), FontMode);
    BitmapText("Line Style", 47, 52, Pick(LabelColour), FontMode);
    BitmapText("Line Thickness", 47, 80, Pick(LabelColour), FontMode);

    // The icons show the tools, not the current line style.
    const int16_t icon = Pick(IconColour);
    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(icon);
    SetFillStyle(SolidFill, icon);
    Rectangle(51, 4, 61, 14);
    Circle(81, 9, 10);
    Rectangle(101, 4, 111, 14);
    FloodFill(102, 5, icon);
    Circle(131, 9, 10);
    FloodFill(131, 9, icon);
    Line(152, 14, 162, 14);
    Line(152, 14, 162, 4);
    Arc(192, 9, 350, 100, 10);
    SetTextStyle(TriplexFont, HorizDir, UserCharSize);
    SetUserCharSize(3, 2, 4, 9);
    OutTextXY(209, 2, "T");
    TextIconWidth = static_cast<int16_t>(TextWidth("T"));
    SetTextStyle(DefaultFont, HorizDir, 1);

    SetColor(Pick(StyleColour));
    for (const StyleRow& s : StyleRows) {
        SetLineStyle(s.style, 0, NormWidth);
        Line(20, s.markerY, 300, s.markerY);
    }
    SetColor(Pick(ThicknessColour));
    SetLineStyle(SolidLn, 0, NormWidth);
    Line(20, ThinMarkerY, 300, ThinMarkerY);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Line(20, ThickMarkerY, 300, ThickMarkerY);

    MoveHighlight();   // leaves thin lines, so the markers are thin circles
    DrawMarker(StyleMarkerY, 0);
    DrawMarker(StyleMarkerY, Pick(MarkerColour));
    DrawMarker(ThicknessMarkerY, 0);
    DrawMarker(ThicknessMarkerY, Pick(MarkerColour));
}

void ClickToolRow() {
    if (PointerY >= 2) {
        for (const ToolHit& h : ToolHits) {
            if (PointerX < h.xMin || PointerX > h.xMax) continue;
            ToolMode = h.tool;
            if (h.filled >= 0) FilledFigure = h.filled != 0;
            if (h.newArc) PickState = PickVerticalRadius;
        }
        if (PointerX >= TextHitX && PointerX <= TextHitX + TextIconWidth) ToolMode = ToolText;
    }
    HideCursor();
    MoveHighlight();
    ShowCursor();
}

void ClickStyleArea() {
    DrawMarker(StyleMarkerY, 0);
    const int16_t thick = static_cast<int16_t>(LineStyle & ThickLineBit);
    int16_t style = static_cast<int16_t>(LineStyle & ~ThickLineBit);
    for (const StyleRow& s : StyleRows) {
        if (PointerY < s.yMin || PointerY > s.yMax) continue;
        StyleMarkerY = s.markerY;
        style = s.style;
    }
    DrawMarker(StyleMarkerY, Pick(MarkerColour));
    LineStyle = static_cast<int16_t>(style | thick);
}

void ClickThicknessArea() {
    DrawMarker(ThicknessMarkerY, 0);
    if (PointerY >= 66 && PointerY <= 68) {
        ThicknessMarkerY = ThinMarkerY;
        LineStyle = static_cast<int16_t>(LineStyle & ~ThickLineBit);
    } else {
        ThicknessMarkerY = ThickMarkerY;
        LineStyle = static_cast<int16_t>(LineStyle | ThickLineBit);
    }
    DrawMarker(ThicknessMarkerY, Pick(MarkerColour));
}

// A left click picks; the loop closes the menu on the right button or Esc.
MenuNext TakePass(const MenuPass&) {
    if (PointerButtons == LeftButton) {
        if (PointerY < 17) ClickToolRow();
        else if (PointerY > 33 && PointerY < 65) ClickStyleArea();
        else if (PointerY > 65) ClickThicknessArea();
        ReturnToolMode = ToolMode;
    }
    return MenuNext::Stay;
}

}  // namespace

void ResetDrawMenuState() {
    ToolHighlight = RectangleBox;
    StyleMarkerY = SolidMarkerY;
    ThicknessMarkerY = ThinMarkerY;
}

void DrawMenu() {
    // A component being placed or pins being marked own the pointer.
    if (CurrentTool().ownsPointer) return;

    WaitButtonsUp();
    RunMenu(Window, DrawContents, TakePass);
}
