// The editor's only loop. Each pass loads a schematic named on the command
// line (once), hands a waiting key to the keyboard commands, reads the mouse
// and, when a button is down or the pointer moved, sends the event to the
// menu bar or to the tool cycle; what the pass changed in the drawing then
// becomes one step of the undo history. Buttons are compared as whole values, so a
// combination that no row names is a drag step.
#include "shell/main_loop.h"

#include "platform/keyboard.h"
#include "shell/host_close.h"
#include "shell/keyboard_commands.h"
#include "shell/menu_bar.h"
#include "state/editor_state.h"
#include "store/history.h"
#include "store/pages.h"
#include "store/recovery.h"
#include "store/schematic_file.h"
#include "store/transient_mark.h"
#include "toolkit/mouse.h"
#include "tools/guides.h"
#include "tools/rubber_band.h"

namespace {

void DispatchEvent() {
    if (Buttons == LeftButton && PointerY < 0) {
        GiveWayToCommand();   // a selection ends before a menu opens
        MenuBarClick();
        return;
    }
    if (MeasureWindowShown) MeasureUpdate();

    if (Buttons == LeftButton && !RubberBandActive) {
        StartFigure();
        return;
    }
    // One swap per press: a held button would swap again on every pass and
    // leave the handle to chance. Held, it drags.
    if (Buttons == LeftButton && PrevButtons != LeftButton && SwapHandle()) return;
    if (Buttons == MiddleButton && MiddleButtonCommand()) return;
    if (Buttons == RightButton) RightPress();
    else TrackShape();
}

}  // namespace

bool PendingRecoveryOffer = false;

void MainLoopPass() {
    if (PendingCommandLineLoad != 0) {
        // The schematic the program was started with is where its history
        // begins, as if it had been on the sheet all along.
        LoadSchematic();
        ForgetHistory();
    }
    if (PendingRecoveryOffer) {
        PendingRecoveryOffer = false;
        OfferRecovery();
    }
    // A mark (the text Find went to) lasts until the next key or click.
    if (KeyPressed()) {
        TakeMarkOff();
        KeyCommand();
    }
    ReadPointer();
    if (SnapGrid) SnapPointerToGrid();
    Buttons = static_cast<int16_t>(PointerButtons);
    if (Buttons != 0) TakeMarkOff();
    // A page asked for from outside (the web page's overview) waits for a
    // pass that drags nothing; a selection gives way to it, and to a
    // schematic asked for, as to any command.
    if (PageRequested() || LoadRequested()) GiveWayToCommand();
    if (!RubberBandActive) ShowRequestedPage();
    // So does a schematic asked for from outside (an upload to the web page).
    if (!RubberBandActive) LoadRequestedSchematic();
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
    // Whatever this pass did to the drawing is one step to undo, and goes
    // to the recovery file when that is due.
    NoteChange();
    KeepRecovery();
}

void MainLoop() {
    do {
        MainLoopPass();
    } while (!QuitRequested);
}

