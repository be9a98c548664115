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

namespace {

void DispatchEvent() {
    if (Buttons == LeftButton && PointerY < 0) {
        MenuBarClick();
        return;
    }
    if (MeasureWindowShown) MeasureUpdate();

    if (Buttons == LeftButton && !RubberBandActive) {
        StartFigure();
    } else if (Buttons == LeftButton && ToolMode == ToolArc && PrevButtons != LeftButton) {
        // One swap per press: a held button would swap again on every pass
        // and leave the handle to chance. Held, it drags the handle.
        JumpPickPoint();
    } else if (Buttons == MiddleButton && ToolMode == ToolArc && (PickState == PickHorizontalRadius || PickState == PickVerticalRadius)) {
        WaitButtonsUp();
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
    // A left press on the menu bar during a drag goes to the menu bar, which
    // ignores it, and the band stays where the last drag step drew it, held
    // at row 0. The history keeps that position, so the next drag step
    // erases the band where it is rather than at the unclamped row.
    const bool bandHeld = RubberBandActive && Buttons == LeftButton && PointerY < 0;
    if (!bandHeld) {
        PrevPointerX = PointerX;
        PrevPointerY = PointerY;
    }
    PrevButtons = Buttons;
}

void MainLoop() {
    do {
        MainLoopPass();
    } while (!QuitRequested);
}

