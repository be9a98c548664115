// Figures for undo and redo: a drawing of 10000 records replaced by a load
// of 10000 others, then the load undone and redone in turn, each a splice
// of every record back into the emulated PC's memory (wanted under 5 ms);
// and the same with the repaint that follows it in the editor. They report;
// they never fail a run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_drawing.h"
#include "state/editor_state.h"
#include "store/history.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "../tests/support/editor_machine.h"

namespace {

void UndoOfALoad(benchmark::State& state, bool repaint) {
    StartEditorMachine(false);
    FillStoreInView(1);
    ForgetHistory();
    FillStoreInView(2);   // the load: every record replaced
    NoteChange();
    bool undo = true;
    for (auto _ : state) {
        const bool done = undo ? UndoChange() : RedoChange();
        if (!done) state.SkipWithError("the step was refused");
        if (repaint) RedrawAll();
        undo = !undo;
    }
    state.counters["records"] = AllocatedCount;
    state.counters["step_bytes"] = static_cast<double>(HistoryBytes());
    ReleaseAll();
    ForgetHistory();
}

void BM_UndoOfA10000RecordLoad(benchmark::State& state) { UndoOfALoad(state, false); }
void BM_UndoOfA10000RecordLoadAndRepaint(benchmark::State& state) { UndoOfALoad(state, true); }

}  // namespace

BENCHMARK(BM_UndoOfA10000RecordLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoOfA10000RecordLoadAndRepaint)->Unit(benchmark::kMillisecond);
