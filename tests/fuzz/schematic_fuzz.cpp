// Fuzz target: a schematic file loaded from the command line and repainted,
// then shown on another page. The input's length picks the display mode.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "state/editor_state.h"
#include "store/redraw.h"
#include "store/schematic_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
