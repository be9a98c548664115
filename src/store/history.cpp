// The undo history: a copy of the store as it was after the last step, and
// two stacks of steps. A step is a splice: at position `at` (records before
// it unchanged), `span` records of the store as it is are replaced by the
// step's records, and the insertion point becomes `used`. Applying a step
// gives back the splice that undoes it, which goes on the other stack.
// A step that changed the schematic's name (a load, Clear memory) puts the
// name back with the records, so the title, the prompts and the record books
// name the drawing shown; a save between steps renames nothing of them.
// Each state of the store the history can reach has an id (that of the
// step that led to it). For each file name the drawing went by, the state
// last loaded from or saved to it is kept (the empty name for the empty
// drawing at start and after Clear memory): undo and redo back to that
// state under that name take the drawing's changed mark off again, so
// undoing a load gives back the drawing before it as unchanged as it was.
#include "store/history.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/document_status.h"
#include "platform/memory.h"
#include "state/editor_state.h"
#include "store/vector_store.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/file_prompt.h"

namespace {

// The name the drawing goes by: the program's own and the one the title shows.
struct DrawingName {
    std::string schematic;
    DocumentName shown;
    bool operator==(const DrawingName&) const = default;
};

DrawingName NameNow() { return {CurrentSchematicName, DocumentNameNow()}; }

void PutName(const DrawingName& n) {
    CurrentSchematicName = n.schematic;
    PutDocumentName(n.shown);
}

struct Step {
    uint16_t at;
    uint16_t span;
    std::vector<VectorRecord> records;
    uint16_t used;
    DrawingName name;       // the name to put back
    DrawingName replaced;   // the name the step replaces
    uint32_t id;            // the state the step leads to, kept on both stacks

    size_t Bytes() const { return sizeof(Step) + records.size() * sizeof(VectorRecord); }
};

// The store as the last step left it, record for record.
std::vector<VectorRecord> seen;
uint16_t seenUsed = 0;
uint32_t seenRevision = 0;
DrawingName seenName;

uint32_t lastId = 0;
uint32_t bottomId = 0;     // the state below the oldest undo step
std::map<std::string, uint32_t> cleanIds;   // file name -> the state last loaded or saved as it

std::deque<Step> undoSteps;
std::deque<Step> redoSteps;
size_t bytesKept = 0;

bool SameRecord(uint16_t position, const VectorRecord& r) {
    return std::memcmp(Drawing[position], &r, VectorRecordSize) == 0;
}

void Keep(std::deque<Step>& stack, Step&& step) {
    bytesKept += step.Bytes();
    stack.push_back(std::move(step));
}

Step Take(std::deque<Step>& stack) {
    Step step = std::move(stack.back());
    stack.pop_back();
    bytesKept -= step.Bytes();
    return step;
}

uint32_t StateId() { return undoSteps.empty() ? bottomId : undoSteps.back().id; }

// The store as it was loaded or saved is where the changed mark comes off.
void NoteClean() {
    if (!Document.changed) cleanIds[Document.fileName] = StateId();
}

bool IsClean() {
    const auto it = cleanIds.find(Document.fileName);
    return it != cleanIds.end() && it->second == StateId();
}

void DropAll(std::deque<Step>& stack) {
    for (const Step& s : stack) bytesKept -= s.Bytes();
    stack.clear();
}

// The oldest undo steps go while the history keeps more than its bound.
void Trim() {
    while (bytesKept > HistoryByteLimit && !undoSteps.empty()) {
        bytesKept -= undoSteps.front().Bytes();
        bottomId = undoSteps.front().id;
        undoSteps.pop_front();
    }
}

void CopyStore(uint16_t from, uint16_t to, std::vector<VectorRecord>& into) {
    for (uint16_t i = from; i <= to; ++i) into.push_back(*Drawing[i]);
}

// Applies the step to the store (and to the copy, which equals it before
// and after) and gives back the step that undoes it; false with the alarm
// beep, and nothing touched, when the records do not fit.
bool Apply(const Step& step, Step& inverse) {
    const uint16_t allocated = AllocatedCount;
    const size_t tail = allocated - step.at - step.span;
    const size_t after = step.at + step.records.size() + tail;
    if (after > allocated && !RoomForRecords(after - allocated)) {
        AlarmBeep();
        return false;
    }

    inverse.at = step.at;
    inverse.span = static_cast<uint16_t>(step.records.size());
    inverse.records.clear();
    inverse.records.reserve(step.span);
    CopyStore(static_cast<uint16_t>(step.at + 1), static_cast<uint16_t>(step.at + step.span), inverse.records);
    inverse.used = UsedCount;
    inverse.name = step.replaced;
    inverse.replaced = step.name;
    inverse.id = step.id;

    std::vector<VectorRecord> rest;
    rest.reserve(tail);
    CopyStore(static_cast<uint16_t>(allocated - tail + 1), allocated, rest);
    for (size_t i = allocated + 1; i <= after; ++i) Drawing[i] = static_cast<VectorRecord*>(GetMem(VectorRecordSize));
    for (size_t i = after + 1; i <= allocated; ++i) {
        FreeMem(Drawing[i], VectorRecordSize);
        Drawing[i] = nullptr;
    }
    size_t i = step.at + 1;
    for (const VectorRecord& r : step.records) std::memcpy(Drawing[i++], &r, VectorRecordSize);
    for (const VectorRecord& r : rest) std::memcpy(Drawing[i++], &r, VectorRecordSize);
    AllocatedCount = static_cast<uint16_t>(after);
    UsedCount = step.used;
    MarkDrawingChanged();   // the records put back may be as many as those taken
    if (step.name != step.replaced) PutName(step.name);
    seenName = NameNow();

    seen.erase(seen.begin() + step.at, seen.begin() + step.at + step.span);
    seen.insert(seen.begin() + step.at, step.records.begin(), step.records.end());
    seenUsed = UsedCount;
    seenRevision = StoreRevision;
    return true;
}

bool Move(std::deque<Step>& from, std::deque<Step>& to) {
    NoteChange();   // a change not yet taken is a step of its own
    if (from.empty()) return false;
    Step inverse{};
    if (!Apply(from.back(), inverse)) return false;
    Take(from);
    Keep(to, std::move(inverse));
    Trim();
    if (IsClean()) MarkDrawingUnchanged();
    return true;
}

}  // namespace

void NoteChange() {
    const DrawingName wasName = seenName;
    seenName = NameNow();   // a save renames without a step
    const size_t now = AllocatedCount;
    if (StoreRevision == seenRevision && UsedCount == seenUsed && now == seen.size()) {
        NoteClean();
        return;
    }
    seenRevision = StoreRevision;

    const size_t shorter = std::min(now, seen.size());
    size_t head = 0;
    while (head < shorter && SameRecord(static_cast<uint16_t>(head + 1), seen[head])) ++head;
    size_t tail = 0;
    while (tail < shorter - head && SameRecord(static_cast<uint16_t>(now - tail), seen[seen.size() - 1 - tail])) ++tail;
    if (head == now && head == seen.size() && UsedCount == seenUsed) {
        NoteClean();
        return;
    }

    Step step{};
    step.at = static_cast<uint16_t>(head);
    step.span = static_cast<uint16_t>(now - head - tail);
    step.records.assign(seen.begin() + head, seen.end() - tail);
    step.used = seenUsed;
    step.name = wasName;
    step.replaced = seenName;
    step.id = ++lastId;

    seen.erase(seen.begin() + head, seen.end() - tail);
    std::vector<VectorRecord> added;
    added.reserve(step.span);
    CopyStore(static_cast<uint16_t>(head + 1), static_cast<uint16_t>(head + step.span), added);
    seen.insert(seen.begin() + head, added.begin(), added.end());
    seenUsed = UsedCount;

    DropAll(redoSteps);
    Keep(undoSteps, std::move(step));
    Trim();
    NoteClean();
}

bool UndoChange() { return Move(undoSteps, redoSteps); }

bool RedoChange() { return Move(redoSteps, undoSteps); }

void ForgetHistory() {
    DropAll(undoSteps);
    DropAll(redoSteps);
    seen.clear();
    CopyStore(1, AllocatedCount, seen);
    seenUsed = UsedCount;
    seenRevision = StoreRevision;
    seenName = NameNow();
    bottomId = ++lastId;
    cleanIds.clear();
    NoteClean();
}

size_t UndoStepCount() { return undoSteps.size(); }

size_t RedoStepCount() { return redoSteps.size(); }

size_t HistoryBytes() { return bytesKept; }
