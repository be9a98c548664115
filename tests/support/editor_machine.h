// The headless machine as the unit tests of the program and the benchmarks
// start it: the screen machine (screen_machine.h) with the whole editor's
// session, display class and configuration, so the program's own units are
// set as the start-up leaves them for the tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "support/screen_machine.h"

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
