// The headless machine as the unit tests of the program and the benchmarks
// start it: switched on, graphics in the mode of the display class, and the
// program's own units set as the start-up leaves them for the tools. Also the
// few screen readers that many tests share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "state/drawing_area.h"

// The two-colour save area's buffers; StartEditorMachine(true) points
// EvenLineSave and OddLineSave at them. Tests may also hand them over in
// 16-colour mode.
extern uint8_t EvenSaveBuffer[LineSaveSize];
extern uint8_t OddSaveBuffer[LineSaveSize];

// Empties the store, switches the headless machine on with setup (its adapter
// set to CGA for the two-colour class, VGA otherwise) and brings the program
// up as TelmoxMain does before its first main-loop pass: popups, mouse layer
// and editor state reset, no file names, driver registered and graphics on,
// the pointer confined to the drawing area, display class, font mode and
// character width, the save buffers (two-colour only), a store of the full
// table, the configuration's defaults, no command-line load, the viewport on
// the drawing area and the drawing attributes in force. Unlike a run, the
// screen is left blank, the cursor hidden and the feed's limit at its default.
void StartEditorMachine(bool twoColour, MachineSetup setup = {});

// Undoes what a test's run leaves behind for the next: the store released,
// the save buffers handed back and no figure being dragged.
void ReleaseEditorMachine();

// The library tests' machine: store and library buffer released, no library
// records and a blank component header, then StartEditorMachine with setup
// and a feed limit of 3000 polls.
void StartLibraryMachine(bool twoColour, MachineSetup setup);

// Releases the store and the library buffer and leaves no library records.
void ReleaseLibraryMachine();

// Main-loop passes, as the editor runs them, until the feed is used up and a
// few passes more: -1, or the code the run stopped with (as RunFed).
int RunMainLoopPasses();

// Pixel of the drawing area, in drawing-area coordinates.
int AreaPixel(int x, int y);

// The whole screen, row after row.
std::vector<uint8_t> Snapshot();

// True when the default-font text stands at screen (x, y) in fg on bg, every
// dot of its 8x8 cells.
bool TextShown(int x, int y, const std::string& text, int fg, int bg);

// The alarm beeps (800 Hz tones) in the speaker's history.
int Beeps();
