// Fuzz target: a replay script parsed and, when it parses, run against the
// whole program on the headless machine. Screenshot steps are left out: they
// would write files wherever the input names them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "frontends/replay/script.h"
#include "fuzz_machine.h"
#include "platform/memory.h"
#include "shell/startup.h"
#include "state/drawing_area.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptStep> steps;
    ScriptError error;
    if (!ParseScript(text, steps, error)) return 0;
    std::vector<ScriptStep> fed;
    for (const ScriptStep& s : steps)
        if (s.kind != ScriptStep::Screenshot) fed.push_back(s);
    MachineSetup setup;
    setup.driveRoot = FuzzDrive();
    ApplyMachineSteps(fed, setup);
    StartHeadlessMachine(setup);
    SetFlushToDisk(false);
    SetFeedExhaustLimit(3000);
    FeedScriptSteps(fed);
    static char name[] = "telmox";
    static char* argv[] = {name, nullptr};
    RunFed([] { TelmoxMain(1, argv); });
    // A run the feed ended never reached the shutdown that releases these.
    for (uint8_t** save : {&EvenLineSave, &OddLineSave}) {
        if (*save != nullptr) FreeMem(*save, LineSaveSize);
        *save = nullptr;
    }
    FinishFuzzRun();
    return 0;
}
