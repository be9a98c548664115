// Figures for the formats floor's readers, from bytes in memory: a schematic
// of 10000 records read whole, one that counts 60000 read only as far as the
// store's 10000, and a component of 500 records. They report; they never
// fail a run.
#include <benchmark/benchmark.h>

#include <vector>

#include "formats/library_format.h"
#include "formats/little_endian.h"
#include "formats/schematic_format.h"

namespace {

// Builds the file bytes from held line records, with count as the number its header gives. The
// coordinates wrap to vary: record 9999 gets x1 = 1999 and x2 = 999.
std::vector<uint8_t> SchematicFile(uint16_t count, uint16_t held) {
    std::vector<VectorRecord> records(held);
    std::vector<const VectorRecord*> pointers;
    for (uint16_t i = 0; i < held; ++i) {
        records[i].kind = KindLine;
        records[i].x1 = static_cast<int16_t>(i % 4000);
        records[i].x2 = static_cast<int16_t>(i % 3000);
        records[i].colour = 15;
        // These pointers stay valid because records has its full size from the start and never
        // grows.
        pointers.push_back(&records[i]);
    }
    std::vector<uint8_t> bytes = EncodeSchematic(pointers.data(), held, 1);
    // The count word, at byte 9, is set apart from the records encoded, so a caller can make the
    // two differ.
    PutWord(bytes.data() + 9, count);
    return bytes;
}

// The file is built once, outside the timing; each pass reads it through a new source.
void ReadSchematicBench(benchmark::State& state, uint16_t count, uint16_t held) {
    const std::vector<uint8_t> file = SchematicFile(count, held);
    for (auto _ : state) {
        ByteSource source = MemorySource(file.data(), file.size());
        const SchematicRead read = ReadSchematic(source, 10000);
        // Keeps the compiler from dropping the read as unused. Freeing the records is timed too,
        // since read dies with each pass.
        benchmark::DoNotOptimize(read.records.data());
    }
}

void BM_ReadSchematic10000(benchmark::State& state) { ReadSchematicBench(state, 10000, 10000); }
// 60000 still fits the 16-bit count, whose top is 65535.
void BM_ReadSchematicCounting60000(benchmark::State& state) { ReadSchematicBench(state, 60000, 60000); }

void BM_ReadLibrary500(benchmark::State& state) {
    // The records stay value-initialised, so all are alike.
    std::vector<VectorRecord> records(LibraryRecordLimit);
    std::vector<const VectorRecord*> pointers;
    for (VectorRecord& r : records) pointers.push_back(&r);
    const std::vector<uint8_t> file = EncodeLibrary(LibraryHeader{}, pointers.data(), LibraryRecordLimit);
    for (auto _ : state) {
        ByteSource source = MemorySource(file.data(), file.size());
        const LibraryRead read = ReadLibrary(source);
        benchmark::DoNotOptimize(read.records.data());
    }
}

}  // namespace

BENCHMARK(BM_ReadSchematic10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSchematicCounting60000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLibrary500)->Unit(benchmark::kMicrosecond);
