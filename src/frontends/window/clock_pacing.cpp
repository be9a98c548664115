// The PC's clock held to the host's (see clock_pacing.h).
#include "frontends/window/clock_pacing.h"

#include <SDL.h>

#include <csignal>

#include "frontends/shared/host_pacing.h"
#include "platform/keyboard.h"

namespace {

// The PC's clock (see frontends/shared/host_pacing.h), and the host's time
// when the machine started.
PacedClock C;
uint64_t StartMs = 0;
volatile std::sig_atomic_t InterruptRaised = 0;

void OnInterrupt(int) { InterruptRaised = 1; }

void CheckInterrupt() {
    if (InterruptRaised != 0) {
        InterruptRaised = 0;
        RaiseCtrlBreak();
    }
}

// Holds the PC's clock to the host's after a poll or a delay, waiting
// through wait (so keys typed meanwhile are kept) while it is ahead.
void KeepClock(HostWait wait) {
    for (;;) {
        CheckInterrupt();
        const int ms = ClockWaitMs(C, SDL_GetTicks64() - StartMs);
        if (ms == 0) return;
        if (wait == nullptr) {
            SDL_Delay(static_cast<uint32_t>(ms));
        } else {
            wait(ms);
        }
    }
}

}  // namespace

void StartClock() {
    StartMs = SDL_GetTicks64();
    std::signal(SIGINT, OnInterrupt);
}

uint64_t ClockNowMs() { return C.clockMs; }

// The poll's cost is waited out before its input is taken: what the wait
// brings in is then what this poll reports (a button change must reach the
// program's mouse poll before the next change is taken).
bool ChargePoll(PollKind kind, HostWait wait) {
    CheckInterrupt();
    const bool paced = ChargePollCost(C, kind);
    KeepClock(paced ? wait : nullptr);
    return paced;
}

void ChargeDelay(uint32_t ms, HostWait wait) {
    C.clockMs += ms;
    KeepClock(wait);
}

void MarkClockPaced() { C.paced = true; }

bool ClockPaced() { return C.paced; }
