// The drawing store: the table of vector records, the insertion point that
// separates visible from erased records, and the library buffer's release.
// Records are separate 28-byte blocks from conventional memory, so a full
// drawing costs what it did on the PC and the memory report stays honest.
#include "store/vector_store.h"

#include <cstring>

#include "platform/document_status.h"
#include "platform/memory.h"
#include "state/editor_state.h"
#include "toolkit/alarm_beep.h"

VectorRecord* Drawing[DrawingTableSize + 1] = {};
uint16_t UsedCount = 0;
uint16_t AllocatedCount = 0;
VectorRecord* LibraryBuffer[LibraryTableSize + 1] = {};
uint16_t LibraryCount = 0;
uint32_t StoreRevision = 0;

namespace {

VectorRecord* NewRecord() { return static_cast<VectorRecord*>(GetMem(VectorRecordSize)); }

}  // namespace

void ClearRecord(uint16_t i) {
    if (i == 0 || i > DrawingTableSize || Drawing[i] == nullptr) return;
    std::memset(Drawing[i], 0, VectorRecordSize);
    Drawing[i]->pageCol = static_cast<uint16_t>(PageCol);
    Drawing[i]->pageRow = static_cast<uint16_t>(PageRow);
}

// The capacity computed at start-up keeps memory back for popups and
// buffers; the table itself never holds more than its 10000 positions.
uint16_t DrawingCapacity() { return VectorCapacity < DrawingTableSize ? VectorCapacity : DrawingTableSize; }

bool RoomForRecords(size_t n) {
    return AllocatedCount + n <= DrawingCapacity() && MemAvail() >= DialogMemory + n * BlockCost(VectorRecordSize);
}

bool InsertRecord() {
    if (!RoomForRecords(1)) {
        AlarmBeep();
        return false;
    }
    ++StoreRevision;
    if (UsedCount < AllocatedCount) {
        // Erased records move up one position by copying, keeping their
        // order, so the new record can take the insertion point.
        Drawing[AllocatedCount + 1] = NewRecord();
        ClearRecord(static_cast<uint16_t>(AllocatedCount + 1));
        for (uint16_t i = AllocatedCount; i > UsedCount; --i) {
            std::memcpy(Drawing[i + 1], Drawing[i], VectorRecordSize);
        }
    }
    SetUsedCount(static_cast<uint16_t>(UsedCount + 1));
    ++AllocatedCount;
    if (UsedCount == AllocatedCount) Drawing[UsedCount] = NewRecord();
    ClearRecord(UsedCount);
    return true;
}

bool ReplaceDrawing(const std::vector<VectorRecord>& records) {
    ReleaseAll();
    ResetEditor();
    for (const VectorRecord& r : records) {
        if (!InsertRecord()) return false;
        *Drawing[UsedCount] = r;
    }
    return true;
}

void SetUsedCount(uint16_t n) {
    if (n != UsedCount) MarkDrawingChanged();
    UsedCount = n;
}

void DeleteVisibleRecords(uint16_t r) {
    if (r > UsedCount) r = UsedCount;
    if (r == 0) return;
    ++StoreRevision;
    const uint16_t erased = static_cast<uint16_t>(AllocatedCount - UsedCount);
    for (uint16_t k = 1; k <= erased; ++k) {
        std::memcpy(Drawing[UsedCount - r + k], Drawing[UsedCount + k], VectorRecordSize);
    }
    for (uint16_t i = static_cast<uint16_t>(AllocatedCount - r + 1); i <= AllocatedCount; ++i) {
        FreeMem(Drawing[i], VectorRecordSize);
        Drawing[i] = nullptr;
    }
    SetUsedCount(static_cast<uint16_t>(UsedCount - r));
    AllocatedCount = static_cast<uint16_t>(AllocatedCount - r);
}

void ReleaseAll() {
    ++StoreRevision;
    for (uint16_t i = 1; i <= AllocatedCount && i <= DrawingTableSize; ++i) {
        if (Drawing[i] != nullptr) FreeMem(Drawing[i], VectorRecordSize);
        Drawing[i] = nullptr;
    }
    SetUsedCount(0);
    AllocatedCount = 0;
}

void ReleaseLibrary() {
    for (uint16_t i = 1; i <= LibraryCount && i <= LibraryTableSize; ++i) {
        if (LibraryBuffer[i] != nullptr) FreeMem(LibraryBuffer[i], VectorRecordSize);
        LibraryBuffer[i] = nullptr;
    }
}
