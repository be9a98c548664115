// Hidden temporaries of whole-file writes on the host: a save on drive C:
// and an output of the host-side tools are written under such a name in
// their folder and renamed into place when complete. The name is
// ".telmox-", the writer's process number, "-" and six letters or digits:
// no DOS path can name it, no directory search lists it, and it is never a
// name another program could be writing. The writer keeps a lock on the
// file while it writes, so one left by a program that was killed can be
// told from a live one and removed.
#pragma once

#include <string>

// Makes a new, empty temporary in the folder (a descriptor of it, as openat
// takes it), locked for as long as the returned descriptor or a duplicate
// of it stays open; -1 with errno set. name gets its name in the folder.
int CreateHostTemporary(int folder, std::string& name);

// Gives an unnamed file (O_TMPFILE) a temporary's name in the folder, so it
// can be renamed over its target; false with errno set.
bool LinkHostTemporary(int fd, int folder, std::string& name);

// Removes the temporaries in the folder whose writer is no longer running:
// its process is gone and nothing holds the file's lock. Other hidden files,
// and temporaries of a live writer (this process's own among them), stay.
void RemoveStaleTemporaries(int folder);
