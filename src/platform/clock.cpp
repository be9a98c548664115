// Stands in for the DOS clock (function 2Ch) and a millisecond wait. Time
// comes from the front-end: real time in the window, a virtual clock in the
// replay. The time of day starts at 09:00:00.00 when the machine is switched
// on, so runs under the virtual clock see the same times every time.
#include "platform/clock.h"

#include "platform/machine.h"

namespace {

constexpr uint64_t MsPerDay = 24ull * 60 * 60 * 1000;
constexpr uint64_t StartOfDayMs = 9ull * 60 * 60 * 1000;

uint64_t FrontendNow() {
    const Frontend& fe = CurrentFrontend();
    return fe.nowMs != nullptr ? fe.nowMs() : 0;
}

}  // namespace

void GetTime(DosTime& t) {
    FrontendPoll(PollClock);
    uint64_t ms = (StartOfDayMs + FrontendNow()) % MsPerDay;
    t.hour = static_cast<uint16_t>(ms / 3600000);
    t.minute = static_cast<uint16_t>(ms / 60000 % 60);
    t.second = static_cast<uint16_t>(ms / 1000 % 60);
    t.hundredths = static_cast<uint16_t>(ms % 1000 / 10);
}

void Delay(uint32_t ms) {
    const Frontend& fe = CurrentFrontend();
    if (fe.delay != nullptr) fe.delay(ms);
}

uint64_t ClockMs() {
    FrontendPoll(PollClock);
    return FrontendNow();
}
