// The ends of the process that come from outside the window: SIGTERM and
// SIGHUP (a logout, a shutdown, a closed terminal) and the X display lost
// ("X connection broken"). Each keeps the drawing's recovery file before
// the process ends (store/recovery.h). SIGINT is not among them: it stays
// the program's Ctrl-Break (clock_pacing.h), whose exit report keeps the
// file as well.
#pragma once

// Installs the signal handlers and, once SDL's video is up on X11, an Xlib
// I/O error handler in front of Xlib's own, which ends the process: it
// writes the recovery file first.
void CatchHostEnds();

// After the run: a run that a signal ended ends the process by the same
// signal, as it would have ended without the handler (exit status 128 +
// signal in a shell). Returns when no signal ended it.
void EndByHostSignal();
