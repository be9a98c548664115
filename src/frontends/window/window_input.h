// The host's input events in the window: keys and text into the PC's
// keyboard buffer, the pointer and its buttons into the mouse driver, the
// wheel as arrow keys, and the window's own events (close, focus, expose).
#pragma once

#include "platform/machine.h"

// What a poll's share of the host's events came to.
enum class PollNews {
    Held,    // a button change waits for the program's mouse poll: nothing taken
    None,    // nothing arrived
    Some,    // events arrived
};

// Takes the host's events for one poll: at once while the program's polls
// keep finding news, waiting a few ms for the next event once they have not
// for a while (so an idle program leaves the CPU idle).
PollNews TakeHostEvents(PollKind kind);

// Something happened (an event, a present, a delay): the next polls take
// events at once again.
void NoteHostNews();

// The window's HostWait (see clock_pacing.h): waits at most ms for a host
// event, takes it and presents if due.
void WaitForHostEvents(int ms);
