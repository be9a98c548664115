// Without a display the window front-end falls back to the terminal: keys are
// read from standard input, so the program's text-mode messages (its own
// refusal to start without a graphics adapter among them) can still be
// answered.
#pragma once

#include "platform/machine.h"

// The poll and delay hooks of the terminal.
void TerminalPoll(PollKind kind);
void TerminalDelay(uint32_t ms);
