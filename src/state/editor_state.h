// The editor's global state: every value that the subsystems share, with its
// default. It sits below the toolkit so that every floor may read it.
// ResetEditor puts the values back (at start-up, after a schematic is opened
// for loading, and by Clear memory).
#pragma once

#include <cstdint>

// --- Tool and drawing attributes ------------------------------------------
// The tools by the numbers the program gives them (tool 4 is the arc).
enum ToolNumber : int16_t {
    ToolRectangle = 1,    // and the filled box
    ToolCircle = 2,       // and the filled circle
    ToolLine = 3,
    ToolArc = 4,
    ToolPlacement = 5,    // a loaded library's copies
    ToolPinMarking = 6,   // the pins of a captured component
    ToolText = 7,
    ToolSelection = 8,    // a group selected or pasted: ours, beside the DOS program's tools
};

// The arc tool's handle that follows the pointer: the radius phase's two,
// then the angle phase's two.
enum ArcPick : int16_t {
    PickStartAngle = 1,
    PickEndAngle = 3,
    PickHorizontalRadius = 5,
    PickVerticalRadius = 7,
};

extern ToolNumber ToolMode;         // (ToolRectangle)
extern ToolNumber ReturnToolMode;   // tool last chosen in the Draw menu (ToolRectangle)
extern ArcPick PickState;           // (PickStartAngle)
extern bool FilledFigure;           // tools 1 and 2 draw filled shapes (off)
extern int16_t CurrentColour;       // drawing colour (1)
extern int16_t LineStyle;           // bits 0..6 kernel style, bit 7 thick (0); see below
extern int16_t FillPattern;         // kernel fill pattern (1)
extern bool RubberBandActive;       // a figure is being dragged (off)
extern int16_t AnchorX, AnchorY;    // pointer at the press that started the figure (not reset)
extern int16_t PinCount;            // pins marked so far (0)

// The layout of LineStyle, which records keep as it is in their lineStyle.
constexpr int16_t LineStyleBits = 0x7F;   // the kernel's line style
constexpr int16_t ThickLineBit = 0x80;    // drawn thick (width 3)

// --- View, pointer history and input ----------------------------------------
extern int16_t PageCol;             // page column 1..26 (1)
extern int16_t PageRow;             // page row 1..81 (1)
extern int16_t Buttons;             // PointerButtons as read in this pass (0)
extern int16_t PrevButtons;         // Buttons of the previous pass (0)
extern int16_t PrevPointerX, PrevPointerY;   // pointer of the previous pass (0, 0)
extern int16_t LastAreaX, LastAreaY;         // last pointer inside the drawing area (0, 0)
extern uint8_t KeyChar;             // character of the last key read, 0 for extended (not reset)
extern uint8_t KeyScan;             // scan code of the last extended key (not reset)
extern int16_t SelectedMenu;        // 1 Help .. 7 Exit (3)
extern uint16_t PendingCommandLineLoad;  // command-line arguments still to load (start-up only)
extern bool QuitRequested;          // ends MainLoop (off)

// --- Drawing store counts and library capture -------------------------------
// UsedCount and AllocatedCount live with the store (store/vector_store.h).
extern uint16_t ReplicateMark;      // UsedCount when F2 was pressed (0)
extern uint16_t CaptureStart;       // UsedCount when F6 was pressed (0)
extern bool CaptureStarted;         // F6 marked the start of a capture (off)
extern bool CaptureFramePending;    // F7 copied the capture; its frame is awaited (off)

// --- Guides and measurement -------------------------------------------------
extern bool HorizontalGuide;        // (off)
extern bool VerticalGuide;          // (off)
extern bool GuidesErased;           // the guides are not on the screen (on)
extern bool GuideTicks;             // (off)
extern bool MeasureWindowShown;     // (off)
// Ctrl-G: the pointer the tools see is rounded to the grid (toolkit/mouse.h).
// Off at start; a load or Clear memory leaves it as it is.
extern bool SnapGrid;

// --- Fixed at start-up --------------------------------------------------------
extern bool TwoColourMode;          // CGA, MCGA, ATT400
extern uint8_t FontMode;            // 1 two-colour, 2 otherwise
extern int16_t CharWidth;           // width of "M" in the default font
extern char StartMemoryText[8];     // free memory at start-up, decimal
extern uint16_t VectorCapacity;     // at most 10000

// Every value above that has a default. Frees nothing.
void ResetEditorState();

// The editor reset of the whole program: ResetEditorState, then the resets of
// the subsystems that keep values of their own under it (the mouse offsets
// and pointer, the Draw menu's markers and highlight, the arc tool's
// remembered point, the test point record buffer's text fields), in that
// order. The start-up sets it once (shell/editor_reset.h); the store's load
// runs it without knowing the subsystems above it. Until it is set it is
// ResetEditorState alone.
extern void (*ResetEditor)();

// Kernel line style and thickness from a LineStyle value.
void SetKernelLineStyle(int lineStyle);

// Kernel line style from LineStyle (solid and thin while a capture frame is
// awaited or a library is placed), colour CurrentColour, fill (FillPattern, CurrentColour).
void ApplyDrawingAttributes();
