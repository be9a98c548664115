// Figures for reading a drawing as a circuit: 300 parts of the starter
// library placed over the sheet, each labelled and wired to the next, the
// rest of 10000 records wires and text; the part finder alone, the whole
// reading (parts, labels, nets and the check), and the netlist and deck
// written of it. Wanted well under a second each. They report; they never
// fail a run.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/circuit/circuit_sheet.h"
#include "bench_drawing.h"
#include "circuit/circuit.h"
#include "circuit/circuit_files.h"

namespace {

constexpr int Parts = 300;
constexpr size_t Records = 10000;

const Sheet& BenchSheet() {
    static const Sheet sheet = [] {
        Sheet s;
        const std::vector<CircuitLibrary>& libs = StarterLibrary();
        BenchLcg g{300};
        CircuitPoint last{};
        for (int k = 0; k < Parts; ++k) {
            const CircuitLibrary& lib = libs[static_cast<size_t>(k) % libs.size()];
            const int x = 20 + (k % 20) * 220, y = 20 + (k / 20) * 100;
            s.pageCol = static_cast<uint16_t>(1 + x / 160);
            s.pageRow = static_cast<uint16_t>(1 + y / 50);
            s.Place(lib, x, y);
            s.Text(x, y + 40, "R" + std::to_string(k + 1) + " 10K");
            const CircuitPoint first = PinAt(lib.name, 1, x, y);
            if (k > 0) s.Wire(last.x, last.y, first.x, first.y);
            last = PinAt(lib.name, lib.header.pinCount, x, y);
        }
        while (s.records.size() < Records) {
            const int x = g.Next(4400), y = g.Next(1600);
            if (g.Next(2) == 0) s.Wire(x, y, x + g.Next(60), y + g.Next(30));
            else s.Text(x, y, "N" + std::to_string(g.Next(100)));
        }
        s.records.resize(Records);
        return s;
    }();
    return sheet;
}

void BM_FindThreeHundredParts(benchmark::State& state) {
    const Sheet& s = BenchSheet();
    size_t found = 0;
    for (auto _ : state) found = FindParts(s.records.data(), s.records.size(), StarterLibrary()).size();
    state.counters["parts"] = static_cast<double>(found);
}
BENCHMARK(BM_FindThreeHundredParts)->Unit(benchmark::kMillisecond);

void BM_ReadCircuitOfTenThousandRecords(benchmark::State& state) {
    const Sheet& s = BenchSheet();
    size_t nets = 0;
    for (auto _ : state) nets = ReadCircuit(s.records.data(), s.records.size(), StarterLibrary(), {}).nets.size();
    state.counters["nets"] = static_cast<double>(nets);
}
BENCHMARK(BM_ReadCircuitOfTenThousandRecords)->Unit(benchmark::kMillisecond);

void BM_NetlistAndDeckOfTenThousandRecords(benchmark::State& state) {
    const Sheet& s = BenchSheet();
    for (auto _ : state) {
        const Circuit c = ReadCircuit(s.records.data(), s.records.size(), StarterLibrary(), {});
        benchmark::DoNotOptimize(KicadNetlist(c, "BENCH.SCH", "bench").size() + SpiceDeck(c, "BENCH.SCH", DefaultSpiceAnalysis).size());
    }
}
BENCHMARK(BM_NetlistAndDeckOfTenThousandRecords)->Unit(benchmark::kMillisecond);

}  // namespace
