// The editor's shared state, defined once, and the operations over it:
// ResetEditorState puts every value with a default back to it, and
// ApplyDrawingAttributes hands the drawing attributes to the graphics kernel
// after a dialog or a redraw has changed the kernel's settings.
#include "state/editor_state.h"

#include "platform/graphics.h"

// --- Tool and drawing attributes ------------------------------------------
int16_t ToolMode = ToolRectangle;
int16_t ReturnToolMode = ToolRectangle;
int16_t PickState = 1;
bool FilledFigure = false;
int16_t CurrentColour = 1;
int16_t LineStyle = 0;
int16_t FillPattern = 1;
bool RubberBandActive = false;
int16_t AnchorX = 0, AnchorY = 0;
int16_t PinCount = 0;

// --- View, pointer history and input ----------------------------------------
int16_t PageCol = 1;
int16_t PageRow = 1;
int16_t Buttons = 0;
int16_t PrevButtons = 0;
int16_t PrevPointerX = 0, PrevPointerY = 0;
int16_t LastAreaX = 0, LastAreaY = 0;
uint8_t KeyChar = 0;
uint8_t KeyScan = 0;
int16_t SelectedMenu = 3;
uint16_t PendingCommandLineLoad = 0;
bool QuitRequested = false;

// --- Drawing store counts and library capture -------------------------------
uint16_t ReplicateMark = 0;
uint16_t CaptureStart = 0;
bool CaptureStarted = false;
bool CaptureFramePending = false;

// --- Guides and measurement -------------------------------------------------
bool HorizontalGuide = false;
bool VerticalGuide = false;
bool GuidesErased = true;
bool GuideTicks = false;
bool MeasureWindowShown = false;

// --- Fixed at start-up --------------------------------------------------------
bool TwoColourMode = false;
uint8_t FontMode = 2;
int16_t CharWidth = 8;
char StartMemoryText[8] = "";
uint16_t VectorCapacity = 0;

namespace {

constexpr int16_t ThickLineBit = 0x80;
constexpr int16_t LineStyleBits = 0x7F;

}  // namespace

// The store's UsedCount and AllocatedCount are left to ReleaseAll, which
// every caller that discards a drawing runs first: zeroing them here while
// records are still held would lose those records without freeing them.
void ResetEditorState() {
    ToolMode = ToolRectangle;
    ReturnToolMode = ToolRectangle;
    PickState = 1;
    FilledFigure = false;
    CurrentColour = 1;
    LineStyle = 0;
    FillPattern = 1;
    RubberBandActive = false;
    PinCount = 0;

    PageCol = 1;
    PageRow = 1;
    Buttons = 0;
    PrevButtons = 0;
    PrevPointerX = 0;
    PrevPointerY = 0;
    LastAreaX = 0;
    LastAreaY = 0;
    SelectedMenu = 3;
    QuitRequested = false;

    ReplicateMark = 0;
    CaptureStart = 0;
    CaptureStarted = false;
    CaptureFramePending = false;

    HorizontalGuide = false;
    VerticalGuide = false;
    GuidesErased = true;
    GuideTicks = false;
    MeasureWindowShown = false;
}

void (*ResetEditor)() = ResetEditorState;

void ApplyDrawingAttributes() {
    const int thickness = (LineStyle & ThickLineBit) != 0 ? ThickWidth : NormWidth;
    SetLineStyle(LineStyle & LineStyleBits, 0, thickness);
    // A capture frame and a placed component's outline are always drawn thin and solid.
    if (CaptureFramePending || ToolMode == ToolPlacement) SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(CurrentColour);
    SetFillStyle(FillPattern, CurrentColour);
}
