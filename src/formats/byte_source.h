// Where the readers of this floor take a file's bytes from: a file read
// front to back. The editor reads DOS files on drive C:, the export tool host
// files, the tests and fuzz targets bytes in memory; the readers see only
// this, so each of them asks for no more than it means to take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/dosfile.h"

struct ByteSource {
    // Reads up to size bytes into `into` and gives how many it read: fewer
    // only at the end of the file, or when the read fails, which also sets
    // status (left 0 otherwise).
    std::function<size_t(uint8_t* into, size_t size, int& status)> read;
};

// A DOS file opened with Reset, read in whole records of its record size
// (every size asked for is a multiple of it, at most 65535 records), one
// BlockRead each; the status is the read's IoResult.
ByteSource DosFileSource(DosFile& f);

// Bytes in memory; the source reads them, it does not keep them.
ByteSource MemorySource(const uint8_t* bytes, size_t size);
