// The headless machine as the tests of the toolkit and the floors below it
// start it: switched on, graphics in the mode of the display class, and the
// units up to the toolkit set as the start-up leaves them. The editor's
// machine (editor_machine.h) is this one with the shell's steps in place of
// the lower floors' own.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "state/drawing_area.h"
#include "support/screen_readers.h"

// The two-colour save area's buffers; StartScreenMachine(true) points
// EvenLineSave and OddLineSave at them. Tests may also hand them over in
// 16-colour mode.
extern uint8_t EvenSaveBuffer[LineSaveSize];
extern uint8_t OddSaveBuffer[LineSaveSize];

// The steps a higher floor takes in the start-up's place; a null step takes
// the lower floors' own: the editor state and pointer reset for session,
// nothing for settings.
struct ScreenMachineSteps {
    void (*session)() = nullptr;
    void (*settings)() = nullptr;
};

// Switches the headless machine on with setup (its adapter set to CGA for the
// two-colour class, VGA otherwise) and brings the units up in the start-up's
// order: popups and mouse layer reset, the session, driver registered and
// graphics on, the display class (the pointer's area, font mode and character
// width), the save buffers (two-colour only), the
// settings, no command-line load, the viewport on the drawing area and the
// drawing attributes in force. The screen is left blank, the cursor hidden
// and the feed's limit at its default.
void StartScreenMachine(bool twoColour, MachineSetup setup = {}, const ScreenMachineSteps& steps = {});
