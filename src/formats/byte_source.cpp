// The two byte sources that every reader can take (see byte_source.h).
#include "formats/byte_source.h"

#include <algorithm>
#include <cstring>

// Both sources hand out bytes through one callback and keep a reference or pointer to what they
// read, so the file or the memory must outlive them. The DOS source counts in records and converts
// back to bytes; the memory source advances its own position.
ByteSource DosFileSource(DosFile& f) {
    return {[&f](uint8_t* into, size_t size, int& status) -> size_t {
        const size_t recordSize = f.recordSize == 0 ? 1 : f.recordSize;
        uint16_t got = 0;
        BlockRead(f, into, static_cast<uint16_t>(size / recordSize), &got);
        status = IoResult();
        return static_cast<size_t>(got) * recordSize;
    }};
}

ByteSource MemorySource(const uint8_t* bytes, size_t size) {
    return {[bytes, size, at = size_t{0}](uint8_t* into, size_t want, int& status) mutable -> size_t {
        status = 0;
        // With 10 bytes and a position of 8, asking for 4 gives 2, and the next call gives 0.
        const size_t n = std::min(want, size - at);
        if (n > 0) std::memcpy(into, bytes + at, n);
        at += n;
        return n;
    }};
}
