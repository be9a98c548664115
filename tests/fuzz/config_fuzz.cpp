// Fuzz target: the configuration record laid over the defaults and its
// values checked (in range, and the same when written and read again), then
// TELMOX20.CFG read at start-up, the Options menu opened over
// it and a schematic path built from the directory it gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/config_format.h"
#include "fuzz_machine.h"
#include "shell/config.h"
#include "state/editor_state.h"
#include "store/schematic_file.h"

namespace {

bool Same(const ConfigValues& a, const ConfigValues& b) {
    return a.extendedPins == b.extendedPins && a.schematicDirectory == b.schematicDirectory &&
           a.libraryDirectory == b.libraryDirectory && a.scrollFactor == b.scrollFactor;
}

void CheckRecord(const uint8_t* data, size_t size) {
    ConfigRecord r = BlankConfigRecord(ConfigValues{true, "C:\\", "C:\\", 1});
    MergeConfigBytes(r, data, size);
    const ConfigValues v = DecodeConfigValues(r);
    if (v.scrollFactor < 1 || v.scrollFactor > 5 || v.schematicDirectory.size() > 79 ||
        v.libraryDirectory.size() > 79)
        abort();
    EncodeConfigValues(v, r);
    if (!Same(DecodeConfigValues(r), v) || !Same(DecodeConfigValues(BlankConfigRecord(v)), v)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckRecord(data, size);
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
