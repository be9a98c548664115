// Switching the emulated PC on: every device to its power-on state.
#include "platform/machine.h"

#include <strings.h>

#include "platform/document_status.h"
#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "platform/host_requests.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/speaker.h"
#include "platform/textscreen.h"
#include "platform/video.h"

namespace {
// Holds the installed hooks and the current setup, which the rest of the platform reads through
// the accessors. ResetMachine replaces the setup and resets the devices but leaves the hooks, so a
// front-end installed beforehand stays in place.
Frontend frontend{};
MachineSetup setup{};
}  // namespace

// On false, adapter is left untouched. Hercules and the mono EGA have no entry in the table, so no
// name finds them.
bool FindAdapter(const std::string& name, int& adapter) {
    for (const AdapterName& a : AdapterNames) {
        if (strcasecmp(name.c_str(), a.name) == 0) {
            adapter = a.adapter;
            return true;
        }
    }
    return false;
}

void SetFrontend(const Frontend& fe) { frontend = fe; }
const Frontend& CurrentFrontend() { return frontend; }
const MachineSetup& CurrentSetup() { return setup; }

void FrontendPoll(PollKind kind) {
    // A program that waits for a key has finished whatever it was printing.
    if (kind == PollKeyTest || kind == PollKeyRead) PrinterEndJob();
    // Mouse and clock polls reach the hook without ending the print job.
    if (frontend.poll != nullptr) frontend.poll(kind);
}

void ResetMachine(const MachineSetup& s) {
    // Stored first, so CurrentSetup already gives the new values while the devices reset.
    setup = s;
    ResetProcess();
    ResetHostRequests();
    ResetDisplay();
    ResetGraphicsKernel();
    ResetTextScreen();
    ResetKeyboard();
    ResetMouseDriver(s.mouseInstalled);
    ResetMemory(s.freeMemory);
    ResetDosFiles(s.driveRoot, s.dataFolder, s.ownFiles);
    ResetPrinter();
    ResetDocumentStatus();
    NoSound();
}
