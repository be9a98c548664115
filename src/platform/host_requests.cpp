// The host's requests to close or to end the program (see host_requests.h).
#include "platform/host_requests.h"

#include <csignal>

#include "platform/process.h"

namespace {

// Requests are only noted in these two flags; CheckHostRequests acts on them at a later poll, an
// end before a close.
volatile std::sig_atomic_t closeAsked = 0;
volatile std::sig_atomic_t endAsked = 0;   // the signal, 0 for none
int endSignal = 0;
bool answering = false;
HostRequestHandlers handlers{};

}  // namespace

void HostAsksToClose() { closeAsked = 1; }

void HostEndsProgram(int signal) { endAsked = signal; }

int HostEndSignal() { return endSignal; }

void SetHostRequestHandlers(const HostRequestHandlers& h) { handlers = h; }

void CheckHostRequests() {
    if (endAsked != 0) {
        endSignal = endAsked;
        endAsked = 0;
        if (handlers.end != nullptr) handlers.end(endSignal);
        // Also reached when no end handler is installed; SIGTERM, 15, gives 143.
        AbortMachine(128 + endSignal);
    }
    if (closeAsked == 0) return;
    // Lowered before the answering test, so a close seen by a poll inside the handler is dropped,
    // not answered afterwards.
    closeAsked = 0;
    if (answering || handlers.close == nullptr) return;
    answering = true;
    // The destructor lowers answering even when the handler leaves by an exception.
    struct Done {
        ~Done() { answering = false; }
    } done;
    handlers.close();
}

void ResetHostRequests() {
    closeAsked = 0;
    endAsked = 0;
    endSignal = 0;
    answering = false;
    handlers = HostRequestHandlers{};
}
