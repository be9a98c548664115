// How the window and the page hold the PC to the host between the
// program's polls: the PC's clock paced against the host's, the waits of an
// idle program, and the host's pointer and buttons as the program's mouse
// polls must see them. The front-ends own the waiting itself (SDL's event
// wait, the browser's turn); what to wait for and how long is decided here.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/machine.h"

// --- The paced clock ------------------------------------------------------

// The PC's clock, in ms since the machine was switched on: each poll costs
// PollCostMs and each delay its length, and it is held to the host's clock
// (hostLeadMs ahead of it). Until the program first waits for input or
// sounds the speaker nobody can see or hear it, so it runs at full speed and
// the lead grows instead of the wait (the start-up's blink calibration takes
// no real time); from then on the clock keeps the lead it has.
struct PacedClock {
    uint64_t clockMs = 0;
    uint64_t hostLeadMs = 0;
    bool paced = false;
};

// Charges a poll its cost. False for the start-up's clock reads, which need
// nothing from the host; otherwise the program is paced from now on and the
// poll takes its input.
bool ChargePollCost(PacedClock& c, PollKind kind);

// One step of holding the clock to the host's, hostMs being the host's
// time since the machine started: where the host is ahead (a poll waited
// for host events) the clock moves up to it, and before the program is
// paced the lead grows instead of a wait; 0 then. While the clock is ahead
// by more than a few ms, how long to wait before the next step (the wait
// takes host input meanwhile). A lead of a few ms is let stand, and a longer
// one is waited out whole, so the polls run in short bursts with one wait
// between them rather than a wait after every one: the host wakes the
// program about a hundred times a second instead of a thousand.
int ClockWaitMs(PacedClock& c, uint64_t hostMs);

// --- An idle program's waits ----------------------------------------------

// Empty polls in a row before a poll waits for host input, and how long it
// waits at most: short at first, so the program's own clock loops (the line
// editor's blink) are hardly slowed, longer once nothing has happened for
// about a second. Host input ends a wait at once either way, so the long
// wait costs the hand nothing.
constexpr int IdlePollsBeforeWait = 16;
constexpr int IdleWaitMs = 10;
constexpr int ShortWaitsBeforeLong = 100;
// The long wait differs with what waking costs. The window sleeps in SDL's
// event wait, and a wake is a thread's; 20 ms keeps the blink smooth. In the
// page every wait is a return to the browser, which unwinds the program's
// stack and winds it again (Asyncify) on each wake: at 20 ms an idle tab
// spent more than its 1 % of a core (make bench), at 100 ms it does not.
constexpr int WindowLongIdleWaitMs = 20;
constexpr int PageLongIdleWaitMs = 100;

struct IdleWaits {
    int emptyPolls = 0;   // polls since the last host news
    int waits = 0;        // waits since the last host news
};

// An empty poll: true when it is to wait for host input.
bool IdleTimeToWait(IdleWaits& w);
// How long the next idle wait may take; counts it.
int NextIdleWaitMs(IdleWaits& w, int longWaitMs);
// Host input came, or the picture changed: the program is busy again.
void NoteHostNews(IdleWaits& w);

// --- The host's pointer and buttons ---------------------------------------

// A button change is held back from further events until the program's next
// mouse poll has seen it (so a quick click is never lost between two polls),
// but never longer than this, for loops that read only the keyboard.
constexpr uint64_t ButtonHoldMs = 100;

struct HostPointer {
    // Where the host pointer is, in screen pixels, and the driver resets seen.
    bool known = false;
    int x = 0, y = 0;
    uint32_t seenResets = 0;
    uint16_t buttons = 0;
    bool buttonHold = false;
    uint64_t buttonHoldSince = 0;
};

// The host pointer moved to (x, y) on the screen: the driver follows.
void MoveHostPointer(HostPointer& p, int x, int y);
// The host's buttons are now these (bits of LeftButton ...), at nowMs: a
// change goes to the driver and holds further input back.
void SetHostButtons(HostPointer& p, uint16_t buttons, uint64_t nowMs);
// Before a poll takes host input, at nowMs. A driver reset centres the
// driver's pointer as on the PC; it goes back under the host pointer, which
// the user's hand still holds. True while a button change is held for the
// program's mouse poll: this poll takes no input (the mouse poll that reads
// the change ends the hold, and so does ButtonHoldMs).
bool HoldForPoll(HostPointer& p, PollKind kind, uint64_t nowMs);
