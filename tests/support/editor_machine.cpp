// The shared start of the headless machine for the unit tests and benchmarks;
// see editor_machine.h.
#include "editor_machine.h"

#include "frontends/headless/input_feed.h"
#include "shell/config.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/vector_store.h"

void StartEditorMachine(bool twoColour, MachineSetup setup) {
    // The store's records live in the old machine's memory, so they go first.
    ReleaseAll();
    ScreenMachineSteps editor;
    editor.session = StartEditorSession;
    editor.settings = [] {
        VectorCapacity = DrawingTableSize;
        ReadConfig();
    };
    StartScreenMachine(twoColour, setup, editor);
}

void ReleaseEditorMachine() {
    ReleaseAll();
    EvenLineSave = OddLineSave = nullptr;
    RubberBandActive = false;
}

void StartLibraryMachine(bool twoColour, MachineSetup setup) {
    ReleaseLibraryMachine();
    ComponentHeader = LibraryHeader{};
    StartEditorMachine(twoColour, setup);
    SetFeedExhaustLimit(3000);
}

void ReleaseLibraryMachine() {
    ReleaseAll();
    ReleaseLibrary();
    LibraryCount = 0;
}

int RunMainLoopPasses() {
    return RunFed([] {
        for (int extra = 0; extra < 4;) {
            MainLoopPass();
            if (FeedPending() == 0) ++extra;
        }
    });
}
