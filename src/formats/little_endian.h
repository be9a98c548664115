// The byte order of every file the program writes: 16-bit words low byte
// first, whatever the host's own order. Every codec of the formats floor
// reads and writes its words through these.
#pragma once

#include <cstdint>

inline void PutWord(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline uint16_t GetWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Signed words are stored in two's complement.
inline void PutSignedWord(uint8_t* p, int16_t v) { PutWord(p, static_cast<uint16_t>(v)); }

inline int16_t GetSignedWord(const uint8_t* p) { return static_cast<int16_t>(GetWord(p)); }
