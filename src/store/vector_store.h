// The drawing: an ordered table of 28-byte vector records with an insertion
// point. Records 1..UsedCount are visible; UsedCount+1..AllocatedCount are
// erased but kept, in order, until restored, deleted or released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/library_format.h"
#include "formats/vector_record.h"

constexpr uint16_t DrawingTableSize = 10000;
// The library buffer holds one component.
constexpr uint16_t LibraryTableSize = LibraryRecordLimit;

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
// The most records the drawing takes: the capacity computed at start-up,
// never more than the table's 10000 positions.
uint16_t DrawingCapacity();
// Whether n more records fit: the store stays within DrawingCapacity and
// their blocks leave DialogMemory free. Whatever adds records checks here,
// a whole set at once where it must go in whole or not at all.
bool RoomForRecords(size_t n);

// Bumped by every operation here that adds, moves or frees records, so the
// undo history (store/history.h) compares the records only after a pass of
// the main loop that may have changed them.
extern uint32_t StoreRevision;

// Moves the insertion point to n (insert, erase, restore, delete, release):
// every change to the visible drawing goes through here, and one that moves
// it marks the drawing changed for the window's title.
void SetUsedCount(uint16_t n);
// Zeroes record i, then stamps it with the current page.
void ClearRecord(uint16_t i);
// New cleared record at the insertion point: Drawing[UsedCount] afterwards.
// Refused with AlarmBeep (returns false, nothing changes) when the store holds
// as many records as it takes or the memory is short (RoomForRecords); every
// caller then stops adding.
bool InsertRecord();
// What a load does with the records of a file: the drawing released, the
// editor's state reset, then each record inserted in order until the store
// refuses one. False when it refused (InsertRecord beeped).
bool ReplaceDrawing(const std::vector<VectorRecord>& records);
// Removes the last r visible records (r <= UsedCount) for good: the erased
// records move down r positions in their order and the r blocks left over at
// the end are released.
void DeleteVisibleRecords(uint16_t r);
// Releases records 1..AllocatedCount; both counts become 0.
void ReleaseAll();
// Releases LibraryBuffer 1..LibraryCount; LibraryCount is kept.
void ReleaseLibrary();
