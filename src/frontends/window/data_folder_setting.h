// The folders the window's PC reads after drive C:: the data folder
// (TELMOX_APPEND, else the one installed with the program) and, whatever
// TELMOX_APPEND names, the program's own help as installed, so F1 finds it
// with a data folder of the user's own (a library folder) too.
#pragma once

#include <string>

#include "platform/machine.h"

// value: TELMOX_APPEND's text, null when it is not set; installed: the data
// folder that comes with the program, empty when none was found. Sets the
// setup's data folder and own files; returns what to say on standard error,
// empty for nothing.
std::string ReadDataFolderSetting(const char* value, const std::string& installed, MachineSetup& setup);

// Whether a folder (or a link to one) is at path.
bool IsHostFolder(const std::string& path);
