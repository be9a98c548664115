// The headless machine as the store's tests start it: the screen machine
// (screen_machine.h) over an empty store of the full table.
#pragma once

#include "platform/machine.h"
#include "support/screen_machine.h"

// Empties the store (its records live in the old machine's memory), then
// starts the screen machine with setup and a store of the full table.
void StartStoreMachine(bool twoColour, MachineSetup setup = {});
