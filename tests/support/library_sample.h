// A library header with a value of its own in every field, and its bytes
// written out by hand, for the tests of the library file and its commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/library_format.h"

namespace library_sample {

using Bytes = std::vector<uint8_t>;

inline void PutWord(Bytes& b, int v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

inline LibraryHeader SampleHeader() {
    LibraryHeader h{};
    h.captureMinX = -3;
    h.captureMinY = 20;
    h.captureMaxX = 300;
    h.captureMaxY = 1000;
    for (int i = 0; i < MaxPins; ++i) {
        h.pinX[i] = static_cast<int16_t>(100 + i);
        h.pinY[i] = static_cast<int16_t>(-200 - i);
        h.pinDirection[i] = "UDLRUDLRUDLRxy"[i];
    }
    h.pinCount = 12;
    h.recordCount = 40000;
    return h;
}

inline Bytes SampleHeaderBytes() {
    Bytes b;
    for (int v : {-3, 20, 300, 1000}) PutWord(b, v);
    for (int i = 0; i < MaxPins; ++i) PutWord(b, 100 + i);
    for (int i = 0; i < MaxPins; ++i) PutWord(b, -200 - i);
    PutWord(b, 12);
    for (char c : std::string("UDLRUDLRUDLRxy")) b.push_back(static_cast<uint8_t>(c));
    PutWord(b, 40000);
    return b;
}

}  // namespace library_sample
