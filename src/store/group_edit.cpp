// Group edits of the drawing (see group_edit.h). A record changed in place
// (moved, mirrored) is a change the undo history must see as well as a
// record added or removed: each edit bumps StoreRevision and marks the
// drawing changed.
#include "store/group_edit.h"

#include <algorithm>
#include <cstring>

#include "formats/character_runs.h"
#include "platform/document_status.h"
#include "platform/memory.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "toolkit/alarm_beep.h"

namespace {

void Unite(RecordBox& box, const RecordBox& e) {
    if (e.Empty()) return;
    if (box.Empty()) {
        box = e;
        return;
    }
    box.left = std::min(box.left, e.left);
    box.top = std::min(box.top, e.top);
    box.right = std::max(box.right, e.right);
    box.bottom = std::max(box.bottom, e.bottom);
}

void NoteRecordsChanged() {
    ++StoreRevision;
    MarkDrawingChanged();
}

// The runs of characters among the records (formats/character_runs.h).
std::vector<CharacterRun> RunsOf(VectorRecord* const* records, size_t count) {
    std::vector<const VectorRecord*> seen(records, records + count);
    return CharacterRuns(seen);
}

// Each record stamped with the page it now stands on (StampOnPageShown), a
// run of characters with that of its first, so the run stays one (runs) as
// it was before the change.
void Restamp(VectorRecord* const* records, size_t count, const std::vector<CharacterRun>& runs) {
    for (size_t i = 0; i < count; ++i) StampOnPageShown(*records[i]);
    for (const CharacterRun& run : runs) {
        const VectorRecord& first = *records[run.first];
        for (uint32_t k = run.first + 1; k <= run.last; ++k) {
            records[k]->pageCol = first.pageCol;
            records[k]->pageRow = first.pageRow;
        }
    }
}

std::vector<VectorRecord*> PointersAt(const RecordPositions& positions) {
    std::vector<VectorRecord*> records;
    records.reserve(positions.size());
    for (uint16_t p : positions) records.push_back(Drawing[p]);
    return records;
}

}  // namespace

RecordBox GroupBox(const std::vector<VectorRecord>& records) {
    RecordBox box;
    for (const VectorRecord& r : records) Unite(box, ExtentOf(r));
    return box;
}

RecordBox GroupBoxAt(const RecordPositions& positions) {
    RecordBox box;
    for (uint16_t p : positions) Unite(box, ExtentOf(*Drawing[p]));
    return box;
}

std::vector<VectorRecord> RecordsAt(const RecordPositions& positions) {
    std::vector<VectorRecord> records;
    records.reserve(positions.size());
    for (uint16_t p : positions) records.push_back(*Drawing[p]);
    return records;
}

void DeleteRecords(const RecordPositions& positions) {
    if (positions.empty()) return;
    NoteRecordsChanged();
    // Every record held, erased ones included, moves down over the deleted
    // ones before it.
    size_t next = 0;   // the next position to delete, in positions
    uint16_t to = 1;
    for (uint16_t from = 1; from <= AllocatedCount; ++from) {
        if (next < positions.size() && positions[next] == from) {
            ++next;
            continue;
        }
        if (to != from) std::memcpy(Drawing[to], Drawing[from], VectorRecordSize);
        ++to;
    }
    const auto removed = static_cast<uint16_t>(next);
    for (uint16_t i = to; i <= AllocatedCount; ++i) {
        FreeMem(Drawing[i], VectorRecordSize);
        Drawing[i] = nullptr;
    }
    SetUsedCount(static_cast<uint16_t>(UsedCount - removed));
    AllocatedCount = static_cast<uint16_t>(AllocatedCount - removed);
}

bool AppendRecords(const std::vector<VectorRecord>& records) {
    if (records.empty()) return true;
    if (!RoomForRecords(records.size())) {
        AlarmBeep();
        return false;
    }
    for (const VectorRecord& r : records) {
        InsertRecord();   // cannot refuse: the whole group fits
        std::memcpy(Drawing[UsedCount], &r, VectorRecordSize);
    }
    return true;
}

void TranslateGroup(VectorRecord* const* records, size_t count, int32_t dx, int32_t dy) {
    const std::vector<CharacterRun> runs = RunsOf(records, count);
    for (size_t i = 0; i < count; ++i) TranslateRecord(*records[i], dx, dy);
    Restamp(records, count, runs);
}

void MoveRecords(const RecordPositions& positions, int32_t dx, int32_t dy) {
    if (positions.empty() || (dx == 0 && dy == 0)) return;
    NoteRecordsChanged();
    const std::vector<VectorRecord*> records = PointersAt(positions);
    TranslateGroup(records.data(), records.size(), dx, dy);
}

void MirrorGroup(VectorRecord* const* records, size_t count, MirrorAxis axis, int32_t across) {
    if (axis == MirrorAxis::UpsideDown) {
        // Each character keeps its row: a run upside down is its characters
        // upside down in their places.
        for (size_t i = 0; i < count; ++i) MirrorUpsideDown(*records[i], across);
        return;
    }
    std::vector<bool> inRun(count, false);
    for (const CharacterRun& run : RunsOf(records, count)) {
        // The run's box goes where it mirrors to, its characters in their
        // order inside it.
        const RecordBox first = ExtentOf(*records[run.first]), last = ExtentOf(*records[run.last]);
        const int32_t dx = across - last.right - first.left;
        for (uint32_t k = run.first; k <= run.last; ++k) {
            TranslateRecord(*records[k], dx, 0);
            inRun[k] = true;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (!inRun[i]) MirrorLeftRight(*records[i], across);
    }
}

void MirrorRecords(const RecordPositions& positions, MirrorAxis axis) {
    if (positions.empty()) return;
    const RecordBox box = GroupBoxAt(positions);
    const int32_t across = axis == MirrorAxis::LeftRight ? box.left + box.right : box.top + box.bottom;
    const std::vector<VectorRecord*> records = PointersAt(positions);
    const std::vector<CharacterRun> runs = RunsOf(records.data(), records.size());
    const std::vector<VectorRecord> before = RecordsAt(positions);
    MirrorGroup(records.data(), records.size(), axis, across);
    Restamp(records.data(), records.size(), runs);
    // A group that is its own mirror image (a circle, a label alone) is no
    // change: no undo step and no change mark.
    for (size_t i = 0; i < records.size(); ++i) {
        if (std::memcmp(records[i], &before[i], VectorRecordSize) != 0) {
            NoteRecordsChanged();
            return;
        }
    }
}
