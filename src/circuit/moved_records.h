// What the part finder asks of records beyond their geometry
// (formats/record_geometry.h): whether one record is another moved, and a
// library's records mirrored as group editing mirrors a part.
#pragma once

#include <vector>

#include "circuit/part_finder.h"
#include "formats/record_geometry.h"
#include "formats/vector_record.h"

inline CircuitPoint PointOf(RecordPoint p) { return {p.x, p.y}; }
// Where a record stands: its first point.
inline CircuitPoint FirstPoint(const VectorRecord& r) { return PointOf(PointsOf(r).at[0]); }

// The record with its place taken out: every coordinate and the page
// stamps zero. The second corner of a record of one point means nothing
// (placement moves it all the same), so it goes with the place.
void ClearPlace(VectorRecord& r);
// Whether r is model with its points moved by (dx, dy), on any page.
bool IsMovedCopy(const VectorRecord& r, const VectorRecord& model, int16_t dx, int16_t dy);
bool RecordsEqual(const std::vector<VectorRecord>& a, const std::vector<VectorRecord>& b);
// A library's records, pins and frame mirrored in the frame's own box;
// false when a coordinate would leave the 16-bit range.
bool MirrorVariant(std::vector<VectorRecord>& records, std::vector<CircuitPoint>& pins, CircuitBox& frame, PartMirror m);
