// The PC's clock in the window and the terminal: every poll costs
// PollCostMs and every delay its length, and the clock is held to the host's.
// The program busy-polls as it did on DOS; the pacing is what keeps it from
// running ahead of the user's eyes and ears.
#pragma once

#include <cstdint>

#include "platform/machine.h"

// Starts the clock at 0 now, and makes Ctrl-C in the terminal (SIGINT) the
// PC's Ctrl-Break, raised at the next poll or wait.
void StartClock();

// The PC's clock, in ms since the machine was switched on (the nowMs hook).
uint64_t ClockNowMs();

// Waits at most ms for host events, taking what arrives; null: just sleep.
using HostWait = void (*)(int ms);

// Charges a poll its cost and waits out any lead of the PC's clock over the
// host's through wait. False for the start-up's clock reads, which need
// nothing from the host; otherwise the program is paced from now on and the
// poll takes its input.
bool ChargePoll(PollKind kind, HostWait wait);
// Charges a delay of ms and waits it out through wait.
void ChargeDelay(uint32_t ms, HostWait wait);

// Someone can hear the program (it sounded the speaker): the clock is paced
// from now on.
void MarkClockPaced();
bool ClockPaced();
