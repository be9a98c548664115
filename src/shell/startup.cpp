// The program's entry: the platform services come up, the exit report is put
// in place, the mouse and the graphics adapter are checked, the screen frame
// is drawn, the memory for drawing elements is measured, the configuration
// is read and the main loop runs. When the loop ends, graphics are shut and
// memory released, and the program ends with exit code 0.
#include "shell/startup.h"

#include <algorithm>
#include <string>

#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "shell/config.h"
#include "shell/editor_reset.h"
#include "shell/exit_report.h"
#include "shell/host_close.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/recovery.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/display_class.h"
#include "toolkit/file_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "tools/component_outline.h"
#include "tools/guides.h"
#include "tools/rubber_band.h"

namespace {

// Exit codes of the program's own stops.
constexpr int ExitRegistrationFailed = 16;
constexpr int ExitGraphicsInitFailed = 32;
constexpr int ExitOutOfMemory = 128;

// The adapters the program can run on, by the driver number the kernel's
// detection reports, and the driver and mode each of them gets.
constexpr VideoChoice VideoTable[] = {
    {1, DriverCga, ModeCgaHi, true},         // CGA
    {2, DriverCga, ModeCgaHi, true},         // MCGA
    {3, DriverEgaVga, ModeEgaLo, false},     // EGA
    {4, DriverEgaVga, ModeEgaLo, false},     // EGA64
    {8, DriverAtt, ModeAtt400Med, true},     // ATT400
    {9, DriverEgaVga, ModeVgaLo, false},     // VGA
};

}  // namespace

const VideoChoice* FindVideoChoice(int detected) {
    for (const VideoChoice& v : VideoTable) {
        if (v.detected == detected) return &v;
    }
    return nullptr;
}

namespace {

void RefuseAdapter() {
    WriteLine("");
    AlarmBeep();
    TextColor(4);
    WriteLine("<<< Error >>>: Need one of the following Graphics Cards to run:");
    WriteLine("CGA, MCGA, EGA, EGA64, ATT400, or VGA!");
    Halt(0);
}

void VideoSetUp() {
    int detected = 0, detectedMode = 0;
    DetectGraph(detected, detectedMode);
    const VideoChoice* choice = FindVideoChoice(detected);
    if (choice == nullptr) RefuseAdapter();

    if (RegisterBGIdriver(choice->driver) < 0) Halt(ExitRegistrationFailed);
    int driver = choice->driver;
    int mode = choice->mode;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) Halt(ExitGraphicsInitFailed);
    if (RegisterBGIfont(TriplexFont) < 0) Halt(ExitRegistrationFailed);

    SetDisplayClass(choice->twoColour);
    if (TwoColourMode) {
        EvenLineSave = static_cast<uint8_t*>(GetMem(LineSaveSize));
        OddLineSave = static_cast<uint8_t*>(GetMem(LineSaveSize));
    }
}

void MemorySetUp() {
    const uint32_t free = MemAvail();
    // Seven digits hold any conventional memory; a larger figure shows as the most they hold.
    const std::string digits = std::to_string(std::min<uint32_t>(free, 9999999));
    digits.copy(StartMemoryText, sizeof StartMemoryText - 1);
    StartMemoryText[digits.size()] = '\0';
    if (free <= DialogMemory) {
        AlarmBeep();
        Halt(ExitOutOfMemory);
    }
    // What is left above the memory kept for dialogs is shared out as 28-byte records.
    const uint32_t records = (free - DialogMemory) / VectorRecordSize;
    VectorCapacity = static_cast<uint16_t>(std::min<uint32_t>(records, DrawingTableSize));
}

void ReleaseLineSaves() {
    if (EvenLineSave != nullptr) FreeMem(EvenLineSave, LineSaveSize);
    if (OddLineSave != nullptr) FreeMem(OddLineSave, LineSaveSize);
    EvenLineSave = nullptr;
    OddLineSave = nullptr;
}

}  // namespace

void ShutDownEditor() {
    if (MeasureWindowShown) ToggleMeasure();
    CloseGraph();
    ReleaseAll();
    if (TwoColourMode) ReleaseLineSaves();
}

void StartEditorSession() {
    InstallEditorReset();
    InstallToolOverlays();
    InstallComponentPlacement();
    ResetEditor();
    ResetRecovery();
    CurrentSchematicName.clear();
    CurrentLibraryName.clear();
}

int TelmoxMain(int argc, char** argv) {
    // The machine itself is already on; these are the program's own units.
    ResetPopups();
    ResetMouseLayer();
    CalibrateBlink();
    PrinterOpen();

    SavedExitHandler = Process.exitProc;
    Process.exitProc = ExitReport;

    PendingCommandLineLoad = static_cast<uint16_t>(argc > 1 ? argc - 1 : 0);
    CommandLineSchematic.clear();
    if (argc > 1 && argv[1] != nullptr) CommandLineSchematic = std::string(argv[1]).substr(0, MaxSchematicNameLength);

    InstallHostAnswers();
    CheckMouseDriver();
    StartEditorSession();

    // A new run owns no save buffers yet (a run that was stopped early never
    // gave its own back, and its heap went with it).
    EvenLineSave = nullptr;
    OddLineSave = nullptr;
    VideoSetUp();
    DrawScreenFrame();
    ApplyDrawingAttributes();
    HideCursor();
    if (TwoColourMode) SaveDrawingArea();
    MemorySetUp();
    ReadConfig();
    ShowCursor();
    PrevPointerX = PointerX;
    PrevPointerY = PointerY;

    PendingRecoveryOffer = true;
    MainLoop();

    // Alt-X and "y": whatever was not saved is given up.
    DiscardRecovery();
    ShutDownEditor();
    return 0;
}
