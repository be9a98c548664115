// Fuzz target: TELMOX20.CFG read at start-up, the Options menu opened over
// it and a schematic path built from the directory it gives.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "shell/config.h"
#include "state/editor_state.h"
#include "store/schematic_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(size % 2 != 0);
    PutFuzzFile(ConfigFileName, data, size);
    ReadConfig();
    RunFuzzed(OptionsMenu);
    CommandLineSchematic.assign(1, 'F');
    PendingCommandLineLoad = 1;
    RunFuzzed(LoadSchematic);
    FinishFuzzRun();
    return 0;
}
