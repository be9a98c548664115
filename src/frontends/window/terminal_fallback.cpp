// The terminal in place of the window (see terminal_fallback.h).
#include "frontends/window/terminal_fallback.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include "frontends/window/clock_pacing.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"

namespace {

// Empty polls in a row before a poll waits for standard input, and how long.
constexpr int IdlePollsBeforeWait = 16;
constexpr int IdleWaitMs = 10;

struct TerminalState {
    int emptyPolls = 0;
    // Once standard input has ended, Enter answers every wait for a key, so
    // a run without a terminal can never hang on a message.
    bool stdinEnded = false;
};

TerminalState T;

void TakeTerminalInput() {
    int waitMs = ++T.emptyPolls < IdlePollsBeforeWait ? 0 : IdleWaitMs;
    if (T.stdinEnded) {
        if (KeysWaiting() == 0) PushKey(EnterKey, ScanEnter);
        if (waitMs > 0) SDL_Delay(static_cast<uint32_t>(waitMs));
        return;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0 || (p.revents & (POLLIN | POLLHUP)) == 0) return;
    unsigned char buf[16];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
        T.stdinEnded = true;
        return;
    }
    for (ssize_t i = 0; i < n; ++i) {
        if (buf[i] == '\n') {
            PushKey(EnterKey, ScanEnter);
        } else {
            PushKey(buf[i], 0);
        }
    }
    T.emptyPolls = 0;
}

}  // namespace

void TerminalPoll(PollKind kind) {
    if (ChargePoll(kind, nullptr)) TakeTerminalInput();
}

void TerminalDelay(uint32_t ms) {
    ChargeDelay(ms, nullptr);
    T.emptyPolls = 0;
}
