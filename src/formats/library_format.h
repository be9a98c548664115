// Library files (".LIB"): one component, little-endian, no gaps:
//   bytes 0..3    signature: length byte 3, then "QWZ"
//   bytes 4..85   the LibraryHeader below
//   bytes 86..    recordCount vector records of 28 bytes, page stamps 0
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/byte_source.h"
#include "formats/vector_record.h"

constexpr int MaxPins = 14;
// The most records a component holds; a file that announces more is refused.
constexpr uint16_t LibraryRecordLimit = 500;

// The persistent header of a component; also bytes 4..85 of a library file.
// World coordinates. Only pins 1..pinCount mean anything; pinDirection
// entries beyond pinCount keep what they held and are written as they are.
#pragma pack(push, 1)
struct LibraryHeader {
    int16_t captureMinX, captureMinY;   // top-left of the capture frame
    int16_t captureMaxX, captureMaxY;   // bottom-right (never less than the min)
    int16_t pinX[MaxPins];              // pin i is index i - 1
    int16_t pinY[MaxPins];
    int16_t pinCount;                   // 0..14
    char pinDirection[MaxPins];         // 'U', 'D', 'L' or 'R': where the lead leaves
    uint16_t recordCount;               // records in the component (LibraryCount)
};
#pragma pack(pop)
constexpr size_t LibraryHeaderSize = 82;
static_assert(sizeof(LibraryHeader) == LibraryHeaderSize, "a library header is 82 bytes");

constexpr size_t LibrarySignatureSize = 4;
extern const uint8_t LibrarySignature[LibrarySignatureSize];   // 3, 'Q', 'W', 'Z'
constexpr size_t LibraryFileHeadSize = LibrarySignatureSize + LibraryHeaderSize;   // 86

void EncodeLibraryHeader(const LibraryHeader& h, uint8_t out[LibraryHeaderSize]);
void DecodeLibraryHeader(const uint8_t in[LibraryHeaderSize], LibraryHeader& h);

// The whole file: the signature, the header with recordCount set to n, and
// records[0..n-1].
std::vector<uint8_t> EncodeLibrary(const LibraryHeader& h, const VectorRecord* const* records, uint16_t n);

// How a library read ended.
enum class LibraryVerdict {
    Whole,            // the header and every record it announces
    WrongSignature,   // not a library file
    TooManyRecords,   // the header announces more than LibraryRecordLimit
    EndedEarly,       // the file ends (or a read fails) before the header or the records
};

struct LibraryRead {
    LibraryVerdict verdict = LibraryVerdict::Whole;
    LibraryHeader header{};
    std::vector<VectorRecord> records;   // recordCount of them when Whole, else none
};

// Reads the signature, the header and the records, each checked before the
// next is read; a component is given only when it is there whole.
LibraryRead ReadLibrary(ByteSource& source);
