// Output files of the export tool on the host: written under a temporary
// name in the output's folder and put in place by a rename only when
// complete, so a failed export never leaves half a file or costs the old one.
#pragma once

#include <functional>
#include <string>

// Why an output cannot be written at all, or "" when it can: the folder
// must exist, and an existing file is replaced only when force is given.
std::string OutputRefusal(const std::string& hostPath, bool force);

// Runs write(tempPath), which returns false on failure, then renames the
// temporary file to hostPath. On any failure the temporary file is removed,
// hostPath is untouched and reason says what went wrong.
bool WriteThroughTemporary(const std::string& hostPath, const std::function<bool(const std::string&)>& write,
                           std::string& reason);
