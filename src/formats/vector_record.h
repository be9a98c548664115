// The vector record: the drawing's element and the record of schematic and
// library files, 28 bytes, with its little-endian file form.
#pragma once

#include <cstddef>
#include <cstdint>

enum VectorKind : uint8_t {
    KindRectangle = 128,
    KindFilledBox = 129,
    KindCircle = 130,
    KindFilledCircle = 131,
    KindLine = 132,
    KindArc = 133,
    KindCharacter = 134,
    KindFloodFill = 135,
};

// A character record shows one glyph of the kernel's 8x8 default font, the
// top-left corner of its cell at (x1, y1); the text tool puts each character
// of an entry one cell right of the one before.
constexpr int16_t CharacterCellWidth = 8, CharacterCellHeight = 8;

// The persistent drawing element. Held in memory in exactly its file
// layout, so its 16-bit fields are unaligned: read them by value (copy, or
// unary +), never bind a reference or a pointer to one.
#pragma pack(push, 1)
struct VectorRecord {
    uint8_t kind;          // 0: cleared only
    int16_t x1, y1;        // first point, world coordinates
    int16_t x2, y2;        // second point (rectangle, filled box, line)
    uint16_t pageCol;      // page current when the record was made
    uint16_t pageRow;
    uint16_t colour;
    uint16_t fillPattern;
    uint16_t startAngle;   // arc, degrees
    uint16_t endAngle;
    uint16_t lineStyle;    // bits 0..6 style, bit 7 thick
    uint16_t radius;       // circle radius; arc vertical radius
    uint16_t radiusX;      // arc horizontal radius
    uint8_t character;     // character record
};
#pragma pack(pop)
constexpr size_t VectorRecordSize = 28;
static_assert(sizeof(VectorRecord) == VectorRecordSize, "a vector record is 28 bytes");

// The file form, little-endian, whatever the host's byte order.
void EncodeVectorRecord(const VectorRecord& r, uint8_t out[VectorRecordSize]);
void DecodeVectorRecord(const uint8_t in[VectorRecordSize], VectorRecord& r);
