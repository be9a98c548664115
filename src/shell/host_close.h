// The program's answers to the host's requests (platform/host_requests.h)
// and the offer of a recovered drawing at start.
//
// A close (the window's close button, the window manager's close, the
// page's tab) is answered at the poll where it finds the program, whatever
// is open there. With nothing unsaved the program ends at once, as Alt-X
// and "y" end it: the screen shut and the memory released, the exit
// handlers run, exit code 0. With unsaved changes the recovery file is
// brought up to date first, then the front-end asks the user, naming the
// drawing, whether to save, discard or go on (Frontend::askToClose):
// - Save: a named drawing is written to its own file, as Alt-S writes it
//   once its name is confirmed; one without a name gets the program's own
//   file name prompt, as Alt-S asks it, drawn over whatever is open (the
//   popups keep what lies beneath, the graphics kernel's settings are kept
//   aside and put back). The program ends once the drawing is saved; a
//   failed or cancelled save leaves it running, the drawing as it was.
// - Discard: the program ends at once, as above.
// - Go on: nothing happens.
// Ending from a poll unwinds through the program exactly as Ctrl-Break's
// end does, so nothing the program holds is left half done.
//
// An end (SIGTERM, SIGHUP) writes the recovery file and ends the run
// without the exit report; the front-end then ends by the same signal.
#pragma once

// Installs both answers; TelmoxMain does it at start.
void InstallHostAnswers();

// The program's exit has begun (the exit report): a close then ends the
// run at once, with the exit code it has.
void NoteProgramEnding();

// Called by the main loop's first pass, once the command line's schematic
// is loaded (or there is none), where recovery files are kept
// (SetRecoveryKept): when the drawing's recovery file is newer
// than the drawing, says so and asks whether to recover it. Yes loads the
// recovered drawing under the drawing's name, marked as changed; no leaves
// the file until the next clean save or clean end.
void OfferRecovery();
