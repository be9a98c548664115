// The editor's only loop. Each pass loads a schematic named on the command
// line (once), hands a waiting key to the keyboard commands, reads the mouse
// and, when a button is down or the pointer moved, sends the event to the
// menu bar or to the tool cycle. Buttons are compared as whole values, so a
// combination that no row names is a drag step.
#include "shell/main_loop.h"

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/keyboard_commands.h"
#include "shell/menu_bar.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/erase.h"
#include "store/pages.h"
#include "store/schematic_file.h"
#include "toolkit/mouse.h"
#include "tools/arc_tool.h"
#include "tools/guides.h"
#include "tools/placement.h"
#include "tools/shapes.h"
#include "tools/text_fill.h"

namespace {

constexpr int16_t LeftButton = 1;
constexpr int16_t RightButton = 2;
constexpr int16_t MiddleButton = 4;

// The drawing area's offset on the screen, for pointer moves.
constexpr int16_t AreaX = 2;
constexpr int16_t AreaY = 28;

void StartFigure() {
    WaitButtonsUp();
    HideCursor();
    HideGuides(true);
    RubberBandActive = true;
    AnchorX = PointerX;
    AnchorY = PointerY;
    SetColor(1);
    if (TwoColourMode) SaveDrawingArea();
    StartShape();
    ShowGuides();
}

// The arc tool goes on from its centre-and-radii handles to its angle handles.
void StartArcAngles() {
    WaitButtonsUp();
    EraseRubberBand(true);
    PickState = 1;
    StartShape();
}

void DispatchEvent() {
    if (Buttons == LeftButton && PointerY < 0) {
        MenuBarClick();
        return;
    }
    if (MeasureWindowShown) MeasureUpdate();

    if (Buttons == LeftButton && !RubberBandActive) {
        StartFigure();
    } else if (Buttons == LeftButton && ToolMode == ToolArc) {
        JumpPickPoint();
    } else if (Buttons == MiddleButton && ToolMode == ToolArc && (PickState == 5 || PickState == 7)) {
        StartArcAngles();
    } else if (Buttons == MiddleButton && ToolMode == ToolPinMarking) {
        EndPinMarking(true);
    } else if (Buttons == MiddleButton && ToolMode != ToolArc) {
        FloodFillAt();
    } else if (RubberBandActive && Buttons == RightButton) {
        CommitShape();
    } else if (Buttons != RightButton) {
        TrackShape();
    } else if (ToolMode == ToolPinMarking) {
        TrackShape();
    } else {
        PickErase(static_cast<int16_t>(PointerX + PageXOffset()), static_cast<int16_t>(PointerY + PageYOffset()));
    }
}

}  // namespace

void MainLoopPass() {
    if (PendingCommandLineLoad != 0) LoadSchematic();
    if (KeyPressed()) KeyCommand();
    ReadPointer();
    Buttons = static_cast<int16_t>(PointerButtons);
    if (Buttons != 0 || PointerX != PrevPointerX || PointerY != PrevPointerY) DispatchEvent();
    if (PointerY >= 0) {
        LastAreaX = PointerX;
        LastAreaY = PointerY;
    }
    PrevPointerX = PointerX;
    PrevPointerY = PointerY;
}

void MainLoop() {
    do {
        MainLoopPass();
    } while (!QuitRequested);
}

void JumpPickPoint() {
    struct Jump {
        int16_t before, after;
        const int16_t* x;
        const int16_t* y;
    };
    const Jump jumps[] = {
        {1, 3, &ArcHandle1RightX, &ArcHandle1RightY},
        {3, 1, &ArcHandle1UpX, &ArcHandle1UpY},
        {5, 7, &ArcHandle2UpX, &ArcHandle2UpY},
        {7, 5, &ArcHandle2RightX, &ArcHandle2RightY},
    };
    for (const Jump& j : jumps) {
        if (PickState != j.before) continue;
        PickState = j.after;
        SetPointerPos(static_cast<int16_t>(*j.x + AreaX), static_cast<int16_t>(*j.y + AreaY));
        return;
    }
}
