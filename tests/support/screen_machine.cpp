// The lower floors' start of the headless machine; see screen_machine.h.
#include "support/screen_machine.h"

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "state/editor_state.h"
#include "toolkit/display_class.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

uint8_t EvenSaveBuffer[LineSaveSize];
uint8_t OddSaveBuffer[LineSaveSize];

namespace {

void ResetLowerFloors() {
    ResetEditorState();
    ResetPointerState();
}

}  // namespace

void StartScreenMachine(bool twoColour, MachineSetup setup, const ScreenMachineSteps& steps) {
    setup.adapter = twoColour ? AdapterCga : AdapterVga;
    StartHeadlessMachine(setup);
    ResetPopups();
    ResetMouseLayer();
    (steps.session ? steps.session : ResetLowerFloors)();

    int driver = twoColour ? DriverCga : DriverEgaVga;
    int mode = twoColour ? ModeCgaHi : ModeVgaLo;
    RegisterBGIdriver(driver);
    InitGraph(driver, mode, "");
    SetDisplayClass(twoColour);
    // The save area's buffers are the test's own, not the emulated heap's,
    // so the memory figures the tests check are those of the store alone.
    EvenLineSave = twoColour ? EvenSaveBuffer : nullptr;
    OddLineSave = twoColour ? OddSaveBuffer : nullptr;

    if (steps.settings) steps.settings();
    PendingCommandLineLoad = 0;
    SelectDrawingArea();
    ApplyDrawingAttributes();
}
