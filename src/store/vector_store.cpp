// The drawing store: the table of vector records, the insertion point that
// separates visible from erased records, and the library buffer's release.
// Records are separate 28-byte blocks from conventional memory, so a full
// drawing costs what it did on the PC and the memory report stays honest.
#include "store/vector_store.h"

#include <cstring>

#include "platform/memory.h"
#include "state/editor_state.h"
#include "toolkit/alarm_beep.h"

VectorRecord* Drawing[DrawingTableSize + 1] = {};
uint16_t UsedCount = 0;
uint16_t AllocatedCount = 0;
VectorRecord* LibraryBuffer[LibraryTableSize + 1] = {};
uint16_t LibraryCount = 0;

namespace {

void PutWord(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t GetWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

VectorRecord* NewRecord() { return static_cast<VectorRecord*>(GetMem(VectorRecordSize)); }

}  // namespace

void EncodeVectorRecord(const VectorRecord& r, uint8_t out[VectorRecordSize]) {
    out[0] = r.kind;
    PutWord(out + 1, static_cast<uint16_t>(r.x1));
    PutWord(out + 3, static_cast<uint16_t>(r.y1));
    PutWord(out + 5, static_cast<uint16_t>(r.x2));
    PutWord(out + 7, static_cast<uint16_t>(r.y2));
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

void DecodeVectorRecord(const uint8_t in[VectorRecordSize], VectorRecord& r) {
    r.kind = in[0];
    r.x1 = static_cast<int16_t>(GetWord(in + 1));
    r.y1 = static_cast<int16_t>(GetWord(in + 3));
    r.x2 = static_cast<int16_t>(GetWord(in + 5));
    r.y2 = static_cast<int16_t>(GetWord(in + 7));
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

void ClearRecord(uint16_t i) {
    if (i == 0 || i > DrawingTableSize || Drawing[i] == nullptr) return;
    std::memset(Drawing[i], 0, VectorRecordSize);
    Drawing[i]->pageCol = static_cast<uint16_t>(PageCol);
    Drawing[i]->pageRow = static_cast<uint16_t>(PageRow);
}

bool RecordMemoryLeft() { return MemAvail() >= DialogMemory + BlockCost(VectorRecordSize); }

bool InsertRecord() {
    // The capacity computed at start-up keeps memory back for popups and
    // buffers; the table itself never holds more than its 10000 positions.
    uint16_t capacity = VectorCapacity < DrawingTableSize ? VectorCapacity : DrawingTableSize;
    if (AllocatedCount >= capacity || !RecordMemoryLeft()) {
        AlarmBeep();
        return false;
    }
    if (UsedCount < AllocatedCount) {
        // Erased records move up one position by copying, keeping their
        // order, so the new record can take the insertion point.
        Drawing[AllocatedCount + 1] = NewRecord();
        ClearRecord(static_cast<uint16_t>(AllocatedCount + 1));
        for (uint16_t i = AllocatedCount; i > UsedCount; --i) {
            std::memcpy(Drawing[i + 1], Drawing[i], VectorRecordSize);
        }
    }
    ++UsedCount;
    ++AllocatedCount;
    if (UsedCount == AllocatedCount) Drawing[UsedCount] = NewRecord();
    ClearRecord(UsedCount);
    return true;
}

void DeleteVisibleRecords(uint16_t r) {
    if (r > UsedCount) r = UsedCount;
    if (r == 0) return;
    const uint16_t erased = static_cast<uint16_t>(AllocatedCount - UsedCount);
    for (uint16_t k = 1; k <= erased; ++k) {
        std::memcpy(Drawing[UsedCount - r + k], Drawing[UsedCount + k], VectorRecordSize);
    }
    for (uint16_t i = static_cast<uint16_t>(AllocatedCount - r + 1); i <= AllocatedCount; ++i) {
        FreeMem(Drawing[i], VectorRecordSize);
        Drawing[i] = nullptr;
    }
    UsedCount = static_cast<uint16_t>(UsedCount - r);
    AllocatedCount = static_cast<uint16_t>(AllocatedCount - r);
}

void ReleaseAll() {
    for (uint16_t i = 1; i <= AllocatedCount && i <= DrawingTableSize; ++i) {
        if (Drawing[i] != nullptr) FreeMem(Drawing[i], VectorRecordSize);
        Drawing[i] = nullptr;
    }
    UsedCount = 0;
    AllocatedCount = 0;
}

void ReleaseLibrary() {
    for (uint16_t i = 1; i <= LibraryCount && i <= LibraryTableSize; ++i) {
        if (LibraryBuffer[i] != nullptr) FreeMem(LibraryBuffer[i], VectorRecordSize);
        LibraryBuffer[i] = nullptr;
    }
}
