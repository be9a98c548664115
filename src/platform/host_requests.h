// What the host asks of the program from outside the PC, which no DOS PC
// had: to close it (the window's close button, the window manager's close,
// the page's tab closing) and to end it at once (a signal such as SIGTERM or
// SIGHUP at a logout or shutdown).
//
// Why a flag and not a key: the program can stand in any of its loops when
// the request comes (the Draw menu at start, the help page, a file prompt, a
// popup that waits for any key), and each of them takes keys for its own
// purpose; a key pushed into the buffer (the window once typed Alt-X) is
// swallowed there. So a request only raises a flag, safe from any front-end
// hook and from a signal handler, and the platform answers it at the
// program's next key or mouse poll, where Ctrl-Break is answered too: every
// loop of the program polls, so the answer comes within a poll wherever the
// program stands, and the program's state between two polls is whole (the
// store holds every committed record; a figure being dragged is only XORed
// on the screen). The answer is the program's own: it installs handlers for
// both requests (shell/host_close.h), which may end the run from the poll
// as Halt does, through the exit handlers, or return and let the program go
// on. A request that comes while a handler runs is dropped for a close (the
// host is already asking) and kept for an end.
#pragma once

// Called by a front-end when the host asks to close the program: the
// program ends at once when nothing would be lost, else asks the front-end
// (Frontend::askToClose) whether to save, discard or go on editing. The page
// calls it as the window does. Safe from a signal handler.
void HostAsksToClose();

// Called by a front-end when the host ends the process with a signal
// (SIGTERM, SIGHUP): the program keeps what it must at its next poll (the
// drawing's recovery file) and the run ends with exit code 128 + signal,
// without the exit report. Safe from a signal handler.
void HostEndsProgram(int signal);

// The signal that ended the run through HostEndsProgram, 0 for none; the
// front-end ends the process by the same signal once it has shut down.
int HostEndSignal();

// The program's answers. close may return (the program goes on) or end the
// run; end(signal) must not return. Either may be null: a close is then
// ignored and an end ends the run at once.
struct HostRequestHandlers {
    void (*close)();
    void (*end)(int signal);
};
void SetHostRequestHandlers(const HostRequestHandlers& handlers);

// Called from the key and mouse polls (beside the Ctrl-Break check).
void CheckHostRequests();

void ResetHostRequests();
