// Keyboard commands. Esc cancels; everything else is an extended key (0 and
// a scan code) or, among the keys the DOS program never read, a Ctrl chord.
// Which keys act depends on the tool and on whether a figure is being
// dragged: during a drag only Esc and the always-keys do anything, with a
// tool that keeps the view keys (library placement) only the scroll arrows,
// help and the replicate mark. The tool in hand sees every key first and
// may take it as its own; a selection gives way to any other command.
#include "shell/keyboard_commands.h"

#include "platform/document_status.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "state/editor_state.h"
#include "shell/drawing_print.h"
#include "shell/help.h"
#include "shell/memory_report.h"
#include "shell/menu_bar.h"
#include "store/erase.h"
#include "store/history.h"
#include "store/net_mark.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/replicate.h"
#include "store/schematic_file.h"
#include "store/sheet_navigation.h"
#include "store/sheet_overview.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"
#include "tools/capture.h"
#include "tools/group_selection.h"
#include "tools/guide_switches.h"
#include "tools/guides.h"
#include "tools/rubber_band.h"
#include "tools/tool_table.h"

namespace {

using Command = void (*)();
struct KeyBinding {
    uint8_t scan;
    Command command;
};

void ScrollStep(void (*scroll)()) {
    scroll();
    if (MeasureWindowShown) MeasureUpdate();
}
void StepLeft() { ScrollStep(ScrollLeft); }
void StepRight() { ScrollStep(ScrollRight); }
void StepUp() { ScrollStep(ScrollUp); }
void StepDown() { ScrollStep(ScrollDown); }
void MarkReplicate() { ReplicateMark = UsedCount; }

constexpr KeyBinding AlwaysKeys[] = {
    // The keyboard's stand-in for the middle button, for a mouse without one.
    {ScanF5, MiddleKeyCommand},
    {AltKeyScan('V'), ToggleVGuide},
    {AltKeyScan('H'), ToggleHGuide},
    {ScanF8, ToggleGuideTicks},
};

constexpr KeyBinding ViewKeys[] = {
    {ScanLeft, StepLeft},
    {ScanRight, StepRight},
    {ScanDown, StepDown},
    {ScanUp, StepUp},
    {ScanF1, ShowHelp},
    {ScanF2, MarkReplicate},
};

constexpr KeyBinding IdleKeys[] = {
    {AltKeyScan('M'), MemoryReport},
    {ScanF1, ShowHelp},
    {ScanF2, MarkReplicate},
    {ScanF3, Replicate},
    {ScanF6, StartCapture},
    {ScanF7, EndCapture},
    {AltKeyScan('C'), ClearMemory},
    {AltKeyScan('X'), ConfirmExit},
    {AltKeyScan('R'), RedrawAll},
    {AltKeyScan('S'), SaveSchematic},
    {AltKeyScan('L'), LoadSchematic},
    {AltKeyScan('P'), FullScreenView},
    {AltKeyScan('T'), ToggleMeasure},
    {ScanLeft, StepLeft},
    {ScanRight, StepRight},
    {ScanDown, StepDown},
    {ScanUp, StepUp},
    {ScanCtrlLeft, [] { EraseVectors(EraseHide); }},
    {ScanCtrlRight, [] { EraseVectors(EraseRestore); }},
    {ScanCtrlEnd, [] { EraseVectors(EraseRestoreAll); }},
    {ScanAltMinus, [] { EraseVectors(EraseDelete); }},
};

// The binding of scan in the table; nullptr when the table has none.
template <size_t N>
const KeyBinding* FindBinding(const KeyBinding (&table)[N], uint8_t scan) {
    for (const KeyBinding& b : table) {
        if (b.scan == scan) return &b;
    }
    return nullptr;
}

// Runs the binding of scan in the table; false when the table has none.
template <size_t N>
bool RunBinding(const KeyBinding (&table)[N], uint8_t scan) {
    const KeyBinding* b = FindBinding(table, scan);
    if (b == nullptr) return false;
    b->command();
    return true;
}

// Ctrl-Z and Ctrl-Y, keys the DOS program never read: the drawing as it was
// before the last change, or after the change last undone, repainted on the
// page shown.
void UndoCommand() {
    if (UndoChange()) RedrawAll();
}
void RedoCommand() {
    if (RedoChange()) RedrawAll();
}

// Control characters (Ctrl with a letter): the grid's in every state, undo
// and redo only when nothing is dragged and no component is being placed or
// given its pins.
struct ControlBinding {
    uint8_t ch;
    Command command;
};
// Ctrl-G: the snap grid on or off, in every state; the next pass of the
// main loop rounds the pointer, or leaves it be. The window's title says so.
void ToggleSnapGrid() {
    SnapGrid = !SnapGrid;
    SetSnapGridStatus(SnapGrid);
}

constexpr ControlBinding AlwaysControlKeys[] = {
    {ControlCode('G'), ToggleSnapGrid},
};
// The keys of today's programs beside the DOS program's: Ctrl-S saves as
// Alt-S does, Ctrl-Shift-Z comes as Ctrl-Y (platform/key_codes.h), and the
// group commands (tools/group_selection.h). Del, Ctrl-C, Ctrl-X, Ctrl-M and
// Ctrl-U are the selection's own keys, taken by its row before these.
constexpr ControlBinding IdleControlKeys[] = {
    {ControlCode('Z'), UndoCommand},
    {ControlCode('Y'), RedoCommand},
    // Getting about a big sheet: find a text, a page by its number, the
    // overview to pick a page from.
    {ControlCode('F'), FindText},
    {ControlCode('J'), JumpToPage},
    {ControlCode('O'), ShowOverview},
    {ControlCode('S'), SaveSchematic},
    {ControlCode('E'), BeginFrameSelection},
    {ControlCode('A'), SelectPageShown},
    {ControlCode('V'), BeginPaste},
    // The drawing printed (shell/drawing_print.h).
    {ControlCode('P'), PrintDrawingCommand},
    // The net under the pointer, marked until the next key or click.
    {ControlCode('K'), MarkNetUnderPointer},
};

const ControlBinding* FindControlBinding(uint8_t ch) {
    for (const ControlBinding& b : IdleControlKeys) {
        if (b.ch == ch) return &b;
    }
    return nullptr;
}

// A command may run: a tool that gives way to commands (a selection) has
// ended its figure for it; any other waits while blocked.
bool MayRun(bool blocked) { return GiveWayToCommand() || !blocked; }

}  // namespace

void KeyCommand() {
    KeyChar = 0;
    KeyScan = 0;
    KeyChar = ReadKey();
    if (KeyChar == 0) KeyScan = ReadKey();
    if (ToolKey(KeyChar, LastKeyScan())) {
        KeyChar = 0;
        return;
    }

    if (KeyChar == EscKey) {
        CancelTool();
        KeyChar = 0;
        return;
    }
    // Every other plain character means nothing to the editor.
    if (KeyChar != 0) {
        for (const ControlBinding& b : AlwaysControlKeys) {
            if (b.ch == KeyChar) b.command();
        }
        const ControlBinding* b = FindControlBinding(KeyChar);
        if (b == nullptr) return;
        if (MayRun(ToolMode == ToolPlacement || ToolMode == ToolPinMarking || RubberBandActive)) b->command();
        return;
    }

    if (RunBinding(AlwaysKeys, KeyScan)) return;
    if (CurrentTool().viewKeys) {
        RunBinding(ViewKeys, KeyScan);
        return;
    }
    const KeyBinding* b = FindBinding(IdleKeys, KeyScan);
    if (b != nullptr && MayRun(RubberBandActive)) b->command();
}

void FullScreenView() {
    Redraw({.fullScreen = true});
    // The frame is drawn anew over the whole screen, the measurement
    // window's place included; the window goes back on top before the menu
    // opens.
    DrawFrameAndTitle();
    RepaintMeasureWindow();
    DrawMenuBar();
    RedrawAll();
}
