// The window's and the page's pacing of the PC (see host_pacing.h).
#include "frontends/shared/host_pacing.h"

#include <algorithm>

#include "platform/mouse.h"

namespace {

// How far the PC's clock may run ahead of the host's before a poll waits,
// and the longest single wait.
constexpr uint64_t PacingSlackMs = 8;
constexpr uint64_t LongestClockWaitMs = 50;

}  // namespace

bool ChargePollCost(PacedClock& c, PollKind kind) {
    c.clockMs += PollCostMs;
    if (!c.paced && kind == PollClock) return false;
    c.paced = true;
    return true;
}

int ClockWaitMs(PacedClock& c, uint64_t hostMs) {
    const uint64_t host = hostMs + c.hostLeadMs;
    if (host >= c.clockMs) {
        c.clockMs = host;
        return 0;
    }
    if (!c.paced) {
        c.hostLeadMs += c.clockMs - host;
        return 0;
    }
    if (c.clockMs - host <= PacingSlackMs) return 0;
    return static_cast<int>(std::min(c.clockMs - host, LongestClockWaitMs));
}

bool IdleTimeToWait(IdleWaits& w) {
    if (w.emptyPolls >= IdlePollsBeforeWait) return true;
    ++w.emptyPolls;
    return false;
}

int NextIdleWaitMs(IdleWaits& w, int longWaitMs) { return w.waits++ < ShortWaitsBeforeLong ? IdleWaitMs : longWaitMs; }

void NoteHostNews(IdleWaits& w) { w = IdleWaits{}; }

void MoveHostPointer(HostPointer& p, int x, int y) {
    p.known = true;
    p.x = x;
    p.y = y;
    MouseHostMove(x, y);
}

void SetHostButtons(HostPointer& p, uint16_t buttons, uint64_t nowMs) {
    if (buttons == p.buttons) return;
    p.buttons = buttons;
    MouseHostButtons(buttons);
    p.buttonHold = true;
    p.buttonHoldSince = nowMs;
}

bool HoldForPoll(HostPointer& p, PollKind kind, uint64_t nowMs) {
    if (kind == PollMouse && Mouse.resets != p.seenResets) {
        p.seenResets = Mouse.resets;
        if (p.known) MouseHostMove(p.x, p.y);
    }
    if (!p.buttonHold) return false;
    if (kind == PollMouse) {
        // This poll reads the change; the next one takes more input.
        p.buttonHold = false;
        return true;
    }
    if (nowMs - p.buttonHoldSince < ButtonHoldMs) return true;
    p.buttonHold = false;
    return false;
}
