// Stands in for the BIOS keyboard: the 16-key type-ahead buffer that the
// keyboard interrupt fills and the program's key test and key read empty.
// An extended key is stored as one (0, scan) pair; reading it gives 0 and
// leaves the scan code pending for the next read, which is how the program's
// run-time library handed such keys out. Ctrl-Break is a flag beside the
// buffer that ends the program at its next key or mouse poll.
#include "platform/keyboard.h"

#include <csignal>

#include "platform/host_requests.h"
#include "platform/machine.h"
#include "platform/process.h"

namespace {

constexpr int BufferSize = 16;

struct KeyboardState {
    uint8_t ch[BufferSize];
    uint8_t scan[BufferSize];
    int head;             // next pair to read
    int count;            // pairs waiting
    bool scanPending;     // the second code of an extended key is due
    uint8_t pendingScan;
    uint8_t lastScan;     // the scan code of the pair read last
};
KeyboardState kbd;

// Raised from the front-end, possibly from a signal handler (SIGINT).
volatile std::sig_atomic_t ctrlBreak = 0;

bool CodeWaiting() { return kbd.scanPending || kbd.count > 0; }

}  // namespace

void ResetKeyboard() {
    kbd = KeyboardState{};
    ctrlBreak = 0;
}

bool PushKey(uint8_t ch, uint8_t scan) {
    if (kbd.count == BufferSize) return false;
    int tail = (kbd.head + kbd.count) % BufferSize;
    kbd.ch[tail] = ch;
    kbd.scan[tail] = scan;
    ++kbd.count;
    return true;
}

int KeysWaiting() { return kbd.count + (kbd.scanPending ? 1 : 0); }

uint8_t LastKeyScan() { return kbd.lastScan; }

void RaiseCtrlBreak() { ctrlBreak = 1; }

void CheckCtrlBreak() {
    if (ctrlBreak != 0) {
        ctrlBreak = 0;
        Halt(255);
    }
    CheckHostRequests();
}

bool KeyPressed() {
    FrontendPoll(PollKeyTest);
    CheckCtrlBreak();
    return CodeWaiting();
}

uint8_t ReadKey() {
    if (kbd.scanPending) {
        kbd.scanPending = false;
        return kbd.pendingScan;
    }
    for (;;) {
        FrontendPoll(PollKeyRead);
        CheckCtrlBreak();
        if (kbd.count > 0) break;
    }
    uint8_t ch = kbd.ch[kbd.head];
    uint8_t scan = kbd.scan[kbd.head];
    kbd.head = (kbd.head + 1) % BufferSize;
    --kbd.count;
    kbd.lastScan = scan;
    if (ch == 0) {
        kbd.scanPending = true;
        kbd.pendingScan = scan;
    }
    return ch;
}
