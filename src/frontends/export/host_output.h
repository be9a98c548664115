// Output files of the export tool on the host: whether an output may be
// written at all. They are written through frontends/host/host_files.h.
#pragma once

#include <string>

// Why an output cannot be written at all, or "" when it can: the folder
// must exist, and an existing file is replaced only when force is given.
std::string OutputRefusal(const std::string& hostPath, bool force);
