// Fuzz target: a library file loaded by "Get library", previewed, then its
// outline moved about with its pin lines and one copy placed. The input's
// length picks the display mode.
#include <cstddef>
#include <cstdint>

#include "frontends/headless/input_feed.h"
#include "fuzz_machine.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "toolkit/mouse.h"
#include "tools/placement.h"
#include "tools/shapes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(size % 2 != 0);
    PutFuzzFile("F.LIB", data, size);
    ExtendedPins = size % 3 != 0;
    FeedText("F");
    FeedKey(13);
    RunFuzzed(LoadLibrary);
    if (ToolMode == ToolPlacement) {
        RunFuzzed([] {
            const int16_t spots[][2] = {{10, 10}, {300, 80}, {625, 159}, {10, 159}};
            for (const auto& s : spots) {
                PointerX = s[0];
                PointerY = s[1];
                TrackShape();
                PrevPointerX = PointerX;
                PrevPointerY = PointerY;
            }
            CommitShape();
            CancelShape();
        });
    }
    FinishFuzzRun();
    return 0;
}
