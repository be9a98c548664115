// The drawing: an ordered table of 28-byte vector records with an insertion
// point. Records 1..UsedCount are visible; UsedCount+1..AllocatedCount are
// erased but kept, in order, until restored, deleted or released.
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

// The persistent drawing element; also the record of schematic and library
// files. Held in memory in exactly its file layout, so its 16-bit fields are
// unaligned: read them by value (copy, or unary +), never bind a reference or
// a pointer to one.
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

constexpr uint16_t DrawingTableSize = 10000;
constexpr uint16_t LibraryTableSize = 500;

// Position i (1-based) holds record i; each a separately allocated block.
extern VectorRecord* Drawing[DrawingTableSize + 1];
extern uint16_t UsedCount;         // visible records, also the insertion point
extern uint16_t AllocatedCount;    // records held
extern VectorRecord* LibraryBuffer[LibraryTableSize + 1];
extern uint16_t LibraryCount;      // records in LibraryBuffer

// Memory kept back for popups, scratch records and the run time. The
// capacity computed at start-up leaves it free at 28 bytes a record; as each
// record really costs a heap block of 32, insertions also stop where one
// more would eat into it, so with a full store every menu, dialog and
// listing still opens and the drawing can still be saved.
constexpr uint32_t DialogMemory = 64000;
// True while one more record leaves DialogMemory free.
bool RecordMemoryLeft();

// Zeroes record i, then stamps it with the current page.
void ClearRecord(uint16_t i);
// New cleared record at the insertion point: Drawing[UsedCount] afterwards.
// Refused with AlarmBeep (returns false, nothing changes) when the store holds
// VectorCapacity records already or RecordMemoryLeft is false; every caller
// then stops adding.
bool InsertRecord();
// Removes the last r visible records (r <= UsedCount) for good: the erased
// records move down r positions in their order and the r blocks left over at
// the end are released.
void DeleteVisibleRecords(uint16_t r);
// Releases records 1..AllocatedCount; both counts become 0.
void ReleaseAll();
// Releases LibraryBuffer 1..LibraryCount; LibraryCount is kept.
void ReleaseLibrary();
