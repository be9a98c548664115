// Figures for group editing over a full drawing of 10000 records: every
// record mirrored (and the undo step the main loop's pass then takes of it),
// every record moved, and a copy of 5000 records pasted in front of 5000
// erased ones (each record inserted moves the erased records up, as the
// DOS program's insertion does) and deleted again. They report; they never
// fail a run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_drawing.h"
#include "state/editor_state.h"
#include "store/group_edit.h"
#include "store/history.h"
#include "store/vector_store.h"
#include "../tests/support/editor_machine.h"

namespace {

RecordPositions FirstRecords(uint16_t n) {
    RecordPositions p;
    for (uint16_t i = 1; i <= n; ++i) p.push_back(i);
    return p;
}

void BM_MirrorOf10000RecordsWithItsUndoStep(benchmark::State& state) {
    StartEditorMachine(false);
    FillStoreInView(7);
    ForgetHistory();
    const RecordPositions all = FirstRecords(UsedCount);
    for (auto _ : state) {
        MirrorRecords(all, MirrorAxis::LeftRight);
        NoteChange();
    }
    state.counters["records"] = UsedCount;
    ReleaseAll();
    ForgetHistory();
}

void BM_MoveOf10000Records(benchmark::State& state) {
    StartEditorMachine(false);
    FillStoreInView(7);
    const RecordPositions all = FirstRecords(UsedCount);
    int32_t step = 10;
    for (auto _ : state) {
        MoveRecords(all, step, 5);
        step = -step;
    }
    state.counters["records"] = UsedCount;
    ReleaseAll();
}

void BM_PasteOf5000RecordsBefore5000ErasedAndDelete(benchmark::State& state) {
    StartEditorMachine(false);
    FillStoreInView(7);
    SetUsedCount(5000);   // the last 5000 erased
    const std::vector<VectorRecord> copy = RecordsAt(FirstRecords(5000));
    DeleteRecords(FirstRecords(5000));   // room for the copy: 5000 erased records alone
    RecordPositions pasted;
    for (uint16_t i = 1; i <= 5000; ++i) pasted.push_back(i);
    for (auto _ : state) {
        if (!AppendRecords(copy)) state.SkipWithError("the store refused the copy");
        DeleteRecords(pasted);
    }
    state.counters["erased"] = AllocatedCount - UsedCount;
    ReleaseAll();
}

}  // namespace

BENCHMARK(BM_MirrorOf10000RecordsWithItsUndoStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveOf10000Records)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteOf5000RecordsBefore5000ErasedAndDelete)->Unit(benchmark::kMillisecond);
