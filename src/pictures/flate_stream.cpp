// The PDF's flate streams (see flate_stream.h).
#include "pictures/flate_stream.h"

#include <algorithm>
#include <cstdint>

#ifndef TELMOX_FLATE_STORED
#include <zlib.h>
#endif

namespace {

// The zlib header of a stream with no dictionary, "fastest" level.
constexpr uint8_t ZlibHeader[2] = {0x78, 0x01};
constexpr size_t StoredBlockMax = 65535;
constexpr uint32_t AdlerModulus = 65521;

void PutByte(std::string& out, uint32_t b) { out += static_cast<char>(b & 0xFF); }

}  // namespace

std::string StoredFlateStream(const std::string& data) {
    std::string out;
    out.reserve(data.size() + data.size() / StoredBlockMax * 5 + 16);
    out.append(reinterpret_cast<const char*>(ZlibHeader), sizeof ZlibHeader);
    size_t at = 0;
    do {
        const size_t n = std::min(StoredBlockMax, data.size() - at);
        const bool last = at + n == data.size();
        // A stored block: its header bit 1 on the last, then LEN and ~LEN, little-endian.
        PutByte(out, last ? 1 : 0);
        PutByte(out, static_cast<uint32_t>(n));
        PutByte(out, static_cast<uint32_t>(n >> 8));
        PutByte(out, static_cast<uint32_t>(~n));
        PutByte(out, static_cast<uint32_t>(~n >> 8));
        out.append(data, at, n);
        at += n;
    } while (at < data.size());
    // The data's Adler-32, big-endian.
    uint32_t a = 1, b = 0;
    for (char c : data) {
        a = (a + static_cast<uint8_t>(c)) % AdlerModulus;
        b = (b + a) % AdlerModulus;
    }
    for (uint32_t v : {b >> 8, b, a >> 8, a}) PutByte(out, v);
    return out;
}

#ifdef TELMOX_FLATE_STORED

bool FlateStream(const std::string& data, std::string& out) {
    out = StoredFlateStream(data);
    return true;
}

#else

bool FlateStream(const std::string& data, std::string& out) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    out.assign(size, '\0');
    // The fastest level: a sheet's content is long runs of a few operators,
    // which it packs nearly as well as the best.
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), 1) != Z_OK) {
        out.clear();
        return false;
    }
    out.resize(size);
    return true;
}

#endif
