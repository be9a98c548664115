// Figures for getting about a big sheet: Find's search through 10000 records
// spread over the whole sheet, a third of them characters in runs of eight,
// for a text no run holds, so every run is read (wanted well under 1 ms);
// and the overview of that sheet, every page used, drawn over the drawing
// area (under 20 ms). They report; they never fail a run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "frontends/headless/input_feed.h"
#include "store/pages.h"
#include "store/sheet_navigation.h"
#include "store/sheet_overview.h"
#include "store/vector_store.h"
#include "../tests/support/editor_machine.h"
#include "bench_drawing.h"

namespace {

// 10000 records over all 2106 pages: runs of eight characters, lines and
// rectangles, each record stamped with the page its first point lies on.
void FillWholeSheet() {
    BenchLcg g{2027};
    while (UsedCount < DrawingTableSize) {
        const int16_t x = static_cast<int16_t>(g.Next(LastPageCol * PageStepX));
        const int16_t y = static_cast<int16_t>(g.Next(LastPageRow * PageStepY));
        const int kind = g.Next(3);
        for (int k = 0; k < (kind == 0 ? 8 : 1) && UsedCount < DrawingTableSize; ++k) {
            if (!InsertRecord()) return;
            VectorRecord& r = *Drawing[UsedCount];
            r.x1 = static_cast<int16_t>(x + k * CharacterCellWidth);
            r.y1 = y;
            r.colour = static_cast<uint16_t>(1 + g.Next(15));
            if (kind == 0) {
                ShapeCharacter(r, g);
            } else {
                r.kind = kind == 1 ? KindLine : KindRectangle;
                r.x2 = static_cast<int16_t>(x + g.Next(100));
                r.y2 = static_cast<int16_t>(y + g.Next(40));
            }
            r.pageCol = static_cast<uint16_t>(ColumnOfX(x));
            r.pageRow = static_cast<uint16_t>(RowOfY(y));
        }
    }
}

void BM_FindInTenThousandRecords(benchmark::State& state) {
    StartEditorMachine(false);
    SetFeedExhaustLimit(0);
    FillWholeSheet();
    for (auto _ : state) benchmark::DoNotOptimize(FindRunAfter("no such text", 0));
    ReleaseEditorMachine();
}
BENCHMARK(BM_FindInTenThousandRecords)->Unit(benchmark::kMicrosecond);

void BM_OverviewOfTheWholeSheet(benchmark::State& state) {
    StartEditorMachine(state.range(0) != 0);
    SetFeedExhaustLimit(0);
    FillWholeSheet();
    for (auto _ : state) {
        SheetUse use;
        ReadSheetUse(use);
        DrawOverview(use, LayOutOverview(use));
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) != 0 ? "two-colour" : "16-colour");
    ReleaseEditorMachine();
}
BENCHMARK(BM_OverviewOfTheWholeSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
