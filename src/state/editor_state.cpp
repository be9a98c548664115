// The editor's shared state, defined once, and the operations over it:
// ResetEditorState puts every value with a default back to it, and
// ApplyDrawingAttributes hands the drawing attributes to the graphics kernel
// after a dialog or a redraw has changed the kernel's settings.
#include "state/editor_state.h"

#include "platform/graphics.h"

// Every value that has a default is defined here without one: the defaults
// are stated once, in ResetEditorState below, which also puts them in force
// when the program is loaded (DefaultsInForce), before anything reads them.

// --- Tool and drawing attributes ------------------------------------------
ToolNumber ToolMode, ReturnToolMode;
ArcPick PickState;
bool FilledFigure;
int16_t CurrentColour, LineStyle, FillPattern;
bool RubberBandActive;
int16_t AnchorX = 0, AnchorY = 0;   // not reset
int16_t PinCount;

// --- View, pointer history and input ----------------------------------------
int16_t PageCol, PageRow;
int16_t Buttons;
int16_t PrevButtons;
int16_t PrevPointerX, PrevPointerY;
int16_t LastAreaX, LastAreaY;
uint8_t KeyChar = 0;                // not reset
uint8_t KeyScan = 0;                // not reset
int16_t SelectedMenu;
uint16_t PendingCommandLineLoad = 0;   // set by the start-up only
bool QuitRequested;

// --- Drawing store counts and library capture -------------------------------
uint16_t ReplicateMark, CaptureStart;
bool CaptureStarted, CaptureFramePending;

// --- Guides and measurement -------------------------------------------------
bool HorizontalGuide, VerticalGuide, GuidesErased, GuideTicks, MeasureWindowShown;
bool SnapGrid = false;

// --- Fixed at start-up --------------------------------------------------------
bool TwoColourMode = false;
uint8_t FontMode = 2;
int16_t CharWidth = 8;
char StartMemoryText[8] = "";
uint16_t VectorCapacity = 0;

// The store's UsedCount and AllocatedCount are left to ReleaseAll, which
// every caller that discards a drawing runs first: zeroing them here while
// records are still held would lose those records without freeing them.
void ResetEditorState() {
    ToolMode = ToolRectangle;
    ReturnToolMode = ToolRectangle;
    PickState = PickStartAngle;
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

namespace {

[[maybe_unused]] const bool DefaultsInForce = (ResetEditorState(), true);

}  // namespace

void (*ResetEditor)() = ResetEditorState;

void SetKernelLineStyle(int lineStyle) {
    SetLineStyle(lineStyle & LineStyleBits, 0, (lineStyle & ThickLineBit) != 0 ? ThickWidth : NormWidth);
}

void ApplyDrawingAttributes() {
    SetKernelLineStyle(LineStyle);
    // A capture frame and a placed component's outline are always drawn thin and solid.
    if (CaptureFramePending || ToolMode == ToolPlacement) SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(CurrentColour);
    SetFillStyle(FillPattern, CurrentColour);
}
