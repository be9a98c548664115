// The native half of the page's repaint benchmark (bench/web_bench.sh): a
// full repaint of the schematic named by TELMOX_BENCH_SCH, which the page's
// half repaints too, so the two figures of one run compare. Without the
// variable it reports nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "frontends/export/export_machine.h"
#include "platform/machine.h"
#include "store/redraw.h"

namespace {

void BM_RepaintSchematicFile(benchmark::State& state) {
    const char* path = std::getenv("TELMOX_BENCH_SCH");
    if (path == nullptr || *path == '\0') {
        state.SkipWithError("TELMOX_BENCH_SCH names no schematic");
        return;
    }
    std::string message;
    if (!StartExportMachine(AdapterVga) || LoadHostSchematic(path, message) == SchematicLoad::Refused) {
        state.SkipWithError(("cannot load " + std::string(path) + ": " + message).c_str());
        return;
    }
    for (auto _ : state) RedrawAll();
    // What the repaint drew, for the page's half to show it drew the same.
    state.counters["drawing"] = DrawingAreaHash();
}
BENCHMARK(BM_RepaintSchematicFile)->Unit(benchmark::kMillisecond);

}  // namespace
