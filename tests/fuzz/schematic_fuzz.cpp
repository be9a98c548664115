// Fuzz target: a schematic file read by the reader alone (at the store's
// limit and at a small one: no more records than the limit, and those the
// same bytes when written again), its records read as a circuit (with
// libraries made of its own runs), then loaded from the command line and
// repainted, then shown on another page. The input's length picks the
// display mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "circuit_check.h"
#include "formats/schematic_format.h"
#include "fuzz_machine.h"
#include "state/editor_state.h"
#include "store/redraw.h"
#include "store/schematic_file.h"

namespace {

void CheckReader(const uint8_t* data, size_t size, uint16_t limit) {
    ByteSource source = MemorySource(data, size);
    const SchematicRead read = ReadSchematic(source, limit);
    CheckCircuit(read.records.data(), read.records.size(), LibrariesOf(read.records.data(), read.records.size()));
    if (read.refused) {
        if (size >= VectorRecordSize) abort();
        return;
    }
    const size_t n = read.records.size();
    if (n > limit || n > read.count || read.overLimit != (read.count > limit)) abort();
    std::vector<const VectorRecord*> records;
    for (const VectorRecord& r : read.records) records.push_back(&r);
    const std::vector<uint8_t> again = EncodeSchematic(records.data(), static_cast<uint16_t>(n), 0);
    if (std::memcmp(again.data() + VectorRecordSize, data + VectorRecordSize, n * VectorRecordSize) != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckReader(data, size, 10000);
    CheckReader(data, size, 3);
    StartFuzzMachine(size % 2 != 0);
    PutFuzzFile("F.SCH", data, size);
    CommandLineSchematic.assign(1, 'F');
    PendingCommandLineLoad = 1;
    RunFuzzed(LoadSchematic);
    PageCol = 4;
    PageRow = 4;
    RunFuzzed(RedrawAll);
    FinishFuzzRun();
    return 0;
}
