// Looking into a host file that someone named, on the host's side of the PC
// (a schematic handed over by its path, the desktop's user-dirs.dirs, a
// recovery file): the file is opened without waiting, since a FIFO under the
// name would hold the open until some writer came, which may be never, and
// it is read only when it is a regular file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class HostRead {
    Read,         // bytes holds the file's first bytes (up to most)
    Missing,      // no such file, or it cannot be opened
    NotRegular,   // a FIFO, a socket, a device or a folder: not read
    Failed,       // a read failed
};

// Reads up to most bytes from the start of the file.
HostRead ReadHostFileStart(const std::string& hostPath, size_t most, std::vector<uint8_t>& bytes);
