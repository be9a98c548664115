// Fuzz target: TELMOX20.HLP shown by the help viewer.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "shell/help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(size % 2 != 0);
    PutFuzzFile("TELMOX20.HLP", data, size);
    RunFuzzed(ShowHelp);
    FinishFuzzRun();
    return 0;
}
