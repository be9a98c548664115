// Host files of the host-side tools (the export tool, the build's help
// maker), which read and write the host's own files rather than drive C:.
// Outputs are written under a temporary name in the output's folder and put
// in place by a rename only when complete, so a failed run never leaves half
// a file or costs the old one; inputs are read as the formats floor's byte
// sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "formats/byte_source.h"

// The folder a host path names its file in: "." for a bare name, "/" at the root.
std::string FolderOf(const std::string& path);

// Runs write(tempPath), which returns false on failure, then renames the
// temporary file to hostPath. On any failure the temporary file is removed,
// hostPath is untouched and reason says what went wrong.
bool WriteThroughTemporary(const std::string& hostPath, const std::function<bool(const std::string&)>& write,
                           std::string& reason);

// Writes size bytes as the whole file at hostPath; false when it cannot.
bool WriteHostBytes(const std::string& hostPath, const void* bytes, size_t size);

// The whole host file; false with the reason: it cannot be opened or read,
// it is not a regular file (a folder, a FIFO), or it is larger than
// maxBytes, which keeps what a tool holds in memory bounded.
bool ReadHostFile(const std::string& hostPath, std::string& bytes, std::string& reason,
                  size_t maxBytes = SIZE_MAX);

// Standard input up to maxBytes, read until it ends or holds that many;
// more tells whether it goes on past them (the rest is left unread). False
// with the reason when a read fails.
bool ReadStandardInput(std::string& bytes, size_t maxBytes, bool& more, std::string& reason);

// Opens a host input for reading, never waiting: a FIFO named like an input
// would hold the open until some writer came. Only a regular file is
// opened; nullptr with the reason ("is a folder", "is not a regular file",
// the host's error) otherwise.
std::FILE* OpenHostInput(const std::string& hostPath, std::string& reason);

// A host file opened for reading; a failed read's status is its errno.
ByteSource HostFileSource(std::FILE* f);
