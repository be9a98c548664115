// Moved and mirrored records for the part finder (moved_records.h).
#include "circuit/moved_records.h"

#include <cstring>

// ShapeValue hashes what this leaves and IsMovedCopy compares it, so both agree on which bytes
// count as place.
void ClearPlace(VectorRecord& r) { r.x1 = r.y1 = r.x2 = r.y2 = r.pageCol = r.pageRow = 0; }

bool IsMovedCopy(const VectorRecord& r, const VectorRecord& model, int16_t dx, int16_t dy) {
    const RecordPoints pa = PointsOf(r), pb = PointsOf(model);
    if (pa.count != pb.count) return false;
    // The sum is cut to 16 bits just as MatchesAt cuts dx and dy, so an offset that wrapped still
    // matches: from -30000 to 30000 dx is -5536, and -30000 - 5536 wraps back to 30000.
    for (int i = 0; i < pa.count; ++i)
        if (pa.at[i].x != static_cast<int16_t>(pb.at[i].x + dx) || pa.at[i].y != static_cast<int16_t>(pb.at[i].y + dy))
            return false;
    VectorRecord a = r, b = model;
    ClearPlace(a);
    ClearPlace(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool RecordsEqual(const std::vector<VectorRecord>& a, const std::vector<VectorRecord>& b) {
    // Empty vectors may hand memcmp a null pointer, so they are settled first.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

bool MirrorVariant(std::vector<VectorRecord>& records, std::vector<CircuitPoint>& pins, CircuitBox& frame, PartMirror m) {
    // A mirrored x is minX + maxX - x: in a frame from 10 to 50, 10 becomes 50 and 20 becomes 40.
    // The sum can exceed 16 bits, hence int32_t.
    const int32_t acrossX = frame.minX + frame.maxX, acrossY = frame.minY + frame.maxY;
    const bool leftRight = m == PartMirror::LeftRight || m == PartMirror::Both;
    const bool upsideDown = m == PartMirror::UpDown || m == PartMirror::Both;
    for (VectorRecord& r : records) {
        // On failure the records before this one stay mirrored, so the caller must drop the whole
        // set, as VariantsOf does.
        if (leftRight && !MirrorLeftRight(r, acrossX)) return false;
        if (upsideDown && !MirrorUpsideDown(r, acrossY)) return false;
    }
    // The pins and the frame as the same mirror moves a point; the frame
    // stays in its own box.
    for (CircuitPoint& p : pins) {
        if (leftRight) p.x = static_cast<int16_t>(acrossX - p.x);
        if (upsideDown) p.y = static_cast<int16_t>(acrossY - p.y);
    }
    return true;
}
