// The PC's clock held to the host's (see clock_pacing.h).
#include "frontends/window/clock_pacing.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace {

// How far the PC's clock may run ahead of the host's before a poll waits.
constexpr uint64_t PacingSlackMs = 8;

// The PC's clock, in ms since the machine was switched on: each poll costs
// PollCostMs and each delay its length, and it is held to the host's clock
// (hostLeadMs ahead of it). Until the program first waits for input or
// sounds the speaker nobody can see or hear it, so it runs at full speed and
// the lead grows instead of the wait (the start-up's blink calibration takes
// no real time); from then on the clock keeps the lead it has.
struct ClockState {
    uint64_t startMs = 0;
    uint64_t clockMs = 0;
    uint64_t hostLeadMs = 0;
    bool paced = false;
};

ClockState C;
volatile std::sig_atomic_t InterruptRaised = 0;

void OnInterrupt(int) { InterruptRaised = 1; }

void CheckInterrupt() {
    if (InterruptRaised != 0) {
        InterruptRaised = 0;
        RaiseCtrlBreak();
    }
}

// The PC's clock as the host's clock would show it.
uint64_t HostClockMs() { return SDL_GetTicks64() - C.startMs + C.hostLeadMs; }

// Holds the PC's clock to the host's after a poll or a delay: while the
// clock is ahead, waits (through wait, so keys typed meanwhile are kept);
// where the host is ahead (a poll waited for host events), the clock moves
// up to it. Before the program is paced the lead grows instead of the wait.
void KeepClock(HostWait wait) {
    for (;;) {
        CheckInterrupt();
        const uint64_t host = HostClockMs();
        if (host >= C.clockMs) {
            C.clockMs = host;
            return;
        }
        if (!C.paced) {
            C.hostLeadMs += C.clockMs - host;
            return;
        }
        // A lead of a few ms is let stand, and a longer one is waited out
        // whole, so the polls run in short bursts with one wait between
        // them rather than a wait after every one: the host wakes the
        // program about a hundred times a second instead of a thousand
        // (host input still ends a wait at once).
        if (C.clockMs - host <= PacingSlackMs) return;
        const int left = static_cast<int>(std::min<uint64_t>(C.clockMs - host, 50));
        if (wait == nullptr) {
            SDL_Delay(static_cast<uint32_t>(left));
        } else {
            wait(left);
        }
    }
}

}  // namespace

void StartClock() {
    C.startMs = SDL_GetTicks64();
    std::signal(SIGINT, OnInterrupt);
}

uint64_t ClockNowMs() { return C.clockMs; }

// The poll's cost is waited out before its input is taken: what the wait
// brings in is then what this poll reports (a button change must reach the
// program's mouse poll before the next change is taken).
bool ChargePoll(PollKind kind, HostWait wait) {
    CheckInterrupt();
    C.clockMs += PollCostMs;
    if (!C.paced && kind == PollClock) {
        KeepClock(nullptr);
        return false;
    }
    C.paced = true;
    KeepClock(wait);
    return true;
}

void ChargeDelay(uint32_t ms, HostWait wait) {
    C.clockMs += ms;
    KeepClock(wait);
}

void MarkClockPaced() { C.paced = true; }

bool ClockPaced() { return C.paced; }
