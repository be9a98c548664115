// The store's start of the headless machine; see store_machine.h.
#include "support/store_machine.h"

#include "state/editor_state.h"
#include "store/vector_store.h"

void StartStoreMachine(bool twoColour, MachineSetup setup) {
    ReleaseAll();
    ScreenMachineSteps store;
    store.settings = [] { VectorCapacity = DrawingTableSize; };
    StartScreenMachine(twoColour, setup, store);
}
