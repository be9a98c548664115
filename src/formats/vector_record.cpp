// The vector record's file form, field by field at its offset.
#include "formats/vector_record.h"

#include <cstddef>

#include "formats/little_endian.h"

// The offsets the codec uses and the record struct describe the same layout.
static_assert(offsetof(VectorRecord, x1) == 1 && offsetof(VectorRecord, x2) == 5 &&
              offsetof(VectorRecord, pageCol) == 9 && offsetof(VectorRecord, colour) == 13 &&
              offsetof(VectorRecord, startAngle) == 17 && offsetof(VectorRecord, lineStyle) == 21 &&
              offsetof(VectorRecord, radius) == 23 && offsetof(VectorRecord, radiusX) == 25 &&
              offsetof(VectorRecord, character) == 27);

// Goes field by field through the little-endian helpers, since a plain copy of the packed struct
// would match the file only on a little-endian host. All 28 bytes of out are written, so the
// caller need not clear it first.
void EncodeVectorRecord(const VectorRecord& r, uint8_t out[VectorRecordSize]) {
    out[0] = r.kind;
    PutSignedWord(out + 1, r.x1);
    PutSignedWord(out + 3, r.y1);
    PutSignedWord(out + 5, r.x2);
    PutSignedWord(out + 7, r.y2);
    // The low byte goes first: a pageCol of 258 (0102h) is stored as 02h at offset 9 and 01h at
    // offset 10.
    PutWord(out + 9, r.pageCol);
    PutWord(out + 11, r.pageRow);
    PutWord(out + 13, r.colour);
    PutWord(out + 15, r.fillPattern);
    PutWord(out + 17, r.startAngle);
    PutWord(out + 19, r.endAngle);
    PutWord(out + 21, r.lineStyle);
    PutWord(out + 23, r.radius);
    PutWord(out + 25, r.radiusX);
    out[27] = r.character;
}

// Mirrors EncodeVectorRecord offset for offset, so the two must change together. Every field of r
// is overwritten, and kind is taken as it stands, without a check against VectorKind.
void DecodeVectorRecord(const uint8_t in[VectorRecordSize], VectorRecord& r) {
    r.kind = in[0];
    r.x1 = GetSignedWord(in + 1);
    r.y1 = GetSignedWord(in + 3);
    r.x2 = GetSignedWord(in + 5);
    r.y2 = GetSignedWord(in + 7);
    r.pageCol = GetWord(in + 9);
    r.pageRow = GetWord(in + 11);
    r.colour = GetWord(in + 13);
    r.fillPattern = GetWord(in + 15);
    r.startAngle = GetWord(in + 17);
    r.endAngle = GetWord(in + 19);
    r.lineStyle = GetWord(in + 21);
    r.radius = GetWord(in + 23);
    r.radiusX = GetWord(in + 25);
    r.character = in[27];
}
