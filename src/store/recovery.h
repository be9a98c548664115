// The drawing's recovery file: while the drawing has changes that are not
// saved, a copy of it is kept on the host as an ordinary schematic, so a
// crash, a kill, a logout or a lost display costs at most the last few
// seconds of work. The host's side (where the file lies, how it is written)
// is platform/recovery_file.h; this is what goes into it and when.
//
// When: the main loop calls KeepRecovery after every pass. A change not yet
// in the file is written once it is due: RecoveryDelayMs after the last
// write at the soonest, and never sooner than RecoverySpacing times as long
// as the last write took after it, so a slow disk is written a twentieth of
// the time at most. The copy is encoded on the program's thread (a fraction
// of a millisecond for 10000 records) and written on the writer's thread.
// KeepRecoveryNow writes at once, where the process may end next: a signal,
// the display lost, a close question, an exit report.
//
// Until when: a clean save takes the session's recovery files away, and so
// does an end with nothing to keep (an exit, a close that discards); an end
// that is not clean (Ctrl-Break, a run-time error, a signal, a kill) leaves
// them for the next start, which offers the drawing back (OfferRecovery in
// the shell).
#pragma once

#include <cstdint>
#include <string>

constexpr uint64_t RecoveryDelayMs = 2000;
constexpr uint64_t RecoverySpacing = 20;

// The front-ends that run for a user switch it on (the window, the replay,
// the page); off by default, so tests write no such files unless they ask.
void SetRecoveryKept(bool on);
bool RecoveryKept();

// Called by the main loop after every pass.
void KeepRecovery();
// Writes a change not yet in the file now, in the caller, once a write on
// the writer's thread has finished; returns when every write is done.
void KeepRecoveryNow();
// A clean save: the session's recovery files are removed.
void RecoveryDrawingSaved();
// An end with nothing to keep: the same.
void DiscardRecovery();

// The file the drawing goes by, and its recovery file with it: the one it
// was loaded from or saved to ("AMP.SCH", an alias for a long host name),
// else the one named on the command line that is not there yet, else none
// (empty).
std::string RecoveryDrawingFile();

// The recovery file of the drawing of that file name (empty: the drawing
// without a name) when it is newer than the drawing's own file (or that is
// missing) and no running editor holds it.
bool FindNewerRecovery(const std::string& file, std::string& hostPath);
// Takes a recovery file found at start into the session, held as the
// session's own are (unless another editor took it first): it goes with
// them at the next clean save or clean end.
void AdoptRecoveryFile(const std::string& hostPath);

// A new session: no files of its own yet, none held (the switch stays as
// it is).
void ResetRecovery();
