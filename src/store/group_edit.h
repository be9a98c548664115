// Group edits of the drawing: a set of visible records deleted, moved or
// mirrored together, and copies appended. These are ours, beside the DOS
// program's edits, which only ever take records off the drawing's end; the
// records stay plain vector records, so the files are the DOS program's.
// Each edit is one change of the store, and so one step of the undo history
// (store/history.h) when one pass of the main loop makes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/record_geometry.h"
#include "formats/vector_record.h"

// Positions of visible records (1..UsedCount), ascending, each once.
using RecordPositions = std::vector<uint16_t>;

// The union of the records' extents (formats/record_geometry.h), world
// coordinates; empty for no record.
RecordBox GroupBox(const std::vector<VectorRecord>& records);
RecordBox GroupBoxAt(const RecordPositions& positions);

// The records stored at the positions, in the drawing's order.
std::vector<VectorRecord> RecordsAt(const RecordPositions& positions);

// Removes the records at the positions for good: the records after each
// one (the erased ones too) close up in their order and the blocks left
// over at the end are released.
void DeleteRecords(const RecordPositions& positions);

// Appends the records at the insertion point, in order, as the newest
// drawing: all of them, or with the alarm beep none when the store's
// capacity or the emulated memory cannot hold them whole (RoomForRecords, store/vector_store.h).
bool AppendRecords(const std::vector<VectorRecord>& records);

// Moves the records by (dx, dy) and stamps each with the page it now stands
// on (StampOnPageShown), except that the characters of a run
// (formats/character_runs.h) all take the page of its first: the run stays one.
void TranslateGroup(VectorRecord* const* records, size_t count, int32_t dx, int32_t dy);
// TranslateGroup of the records at the positions.
void MoveRecords(const RecordPositions& positions, int32_t dx, int32_t dy);

// Mirroring a group about a line through its box: left to right about the
// vertical centre line, or upside down about the horizontal one.
enum class MirrorAxis : uint8_t { LeftRight, UpsideDown };

// Mirrors the records about the line at across / 2 (across: the box's
// left + right, or top + bottom). Text stays readable: a run of characters
// written together (formats/character_runs.h) keeps its order and moves as a
// whole, each character upright. Arcs' angles and fills' seeds mirror with
// their figures. The page stamps are not touched.
void MirrorGroup(VectorRecord* const* records, size_t count, MirrorAxis axis, int32_t across);

// Mirrors the records at the positions about their box's centre line and
// stamps them as TranslateGroup does; a group that is its own mirror image
// is left unchanged, the drawing not marked as changed.
void MirrorRecords(const RecordPositions& positions, MirrorAxis axis);
