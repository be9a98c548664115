// A drawing tool as the rubber-band cycle (tools/rubber_band.h) sees it: one
// row of handlers, as a front-end is one row of Frontend. The cycle keeps
// what every tool shares (whether a band is active, its anchor, the saved
// screen, the guides around each step) and calls the row for the rest. A
// tool's own file keeps the tool's state and knows nothing of the cycle; the
// rows stand together in one table (tools/tool_table.cpp), so a new tool is
// one file and one row.
#pragma once

#include <cstdint>

#include "state/editor_state.h"

// The band as the cycle lends it to a handler that changes the drawing under
// a band in progress (the flood fill), ends it (the end of pin marking) or
// starts it over (the arc's angle phase). Each does nothing while no band is
// active.
struct Band {
    void (*takeOff)();   // off the screen for good
    void (*putBack)();   // drawn again as it stands
    void (*cancel)() = nullptr;    // off, the guides back, the band over
    void (*restart)();   // the tool's start at the pointer once more
};

// A row's handlers for what a tool does not do.
inline void NoStep() {}
inline void NoErase(bool) {}
inline bool NothingStored() { return true; }

// Which value of FilledFigure a row serves: the rectangle and the circle
// have a filled row each, the other tools one row for both.
enum class Filling : uint8_t { Either, Outline, Filled };

// A handler a row leaves out does nothing; the middle button's and F5's
// are always named.
struct Tool {
    ToolNumber mode;
    Filling filling = Filling::Either;
    // A left press began the band: the anchor and the pointer at the press,
    // the drawing area saved in two-colour mode, colour 1.
    void (*start)() = NoStep;
    // A drag step, after erase(false): the band at the pointer.
    void (*track)() = NoStep;
    // After the drawing area's restore (which in two-colour mode has taken
    // the band already): the band drawn for the previous pointer comes off.
    // final: for good (a commit, Esc, a fill beneath), not for a drag step.
    void (*erase)(bool final) = NoErase;
    // A right press: the figure drawn for good and stored; false when the
    // store refused it, and the figure ends.
    bool (*commit)() = NothingStored;
    // After a stored commit, with the anchor moved to the pointer: the next
    // figure begins (the polyline's next segment, the next copy). nullptr:
    // the figure ends with its commit.
    void (*resume)() = nullptr;
    // The band drawn once more as it stands, after a restore or an erase that
    // took it away for a change beneath it.
    void (*redraw)() = NoStep;
    // A new left press during the band; nullptr: the press is a drag step.
    void (*swapHandle)() = nullptr;
    // The middle button; false when it is only a drag step.
    bool (*middleButton)(const Band& band) = nullptr;
    // F5, the keyboard's stand-in for the middle button.
    void (*middleKey)(const Band& band) = nullptr;
    // Esc, after the band is cancelled or the capture given up; nullptr:
    // nothing more.
    void (*cancel)() = nullptr;
    // After a scroll step's repaint; nullptr: nothing.
    void (*scrolled)() = nullptr;
    // Alt-H or Alt-V switched a guide on (before the guides are drawn at the
    // pointer; otherOn: the other guide is on too) or off (after); nullptr:
    // nothing.
    void (*guideSwitched)(bool on, bool otherOn) = nullptr;
    // A key before the keyboard commands see it (ch and scan as the BIOS
    // gave them, the scan code beside a character too): true when the tool
    // took it as its own (a selection's Del, a component mirrored while it
    // is placed), and the commands see it no more. nullptr: none.
    bool (*key)(const Band& band, uint8_t ch, uint8_t scan) = nullptr;
    // A command that is not the tool's own is about to run (a menu, a file
    // command, a scroll, undo): the tool gives its figure up and the tool
    // chosen in the Draw menu is back in hand, so the command runs as it
    // does with no figure. nullptr: the tool keeps its figure, and the
    // command waits for the figure to end, as with the DOS program's tools.
    void (*leave)(const Band& band) = nullptr;
    // A right press with no band is the tool's drag step, not the pick erase.
    bool keepsRightPress = false;
    // The tool holds the pointer: the Draw menu does not open.
    bool ownsPointer = false;
    // While it is in hand the scroll arrows, F1 and F2 work, band or not,
    // and the idle keys do not.
    bool viewKeys = false;
};

