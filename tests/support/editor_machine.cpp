// The shared start of the headless machine for the unit tests and benchmarks;
// see editor_machine.h.
#include "editor_machine.h"

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "shell/config.h"
#include "shell/editor_reset.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "toolkit/file_prompt.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

uint8_t EvenSaveBuffer[LineSaveSize];
uint8_t OddSaveBuffer[LineSaveSize];

void StartEditorMachine(bool twoColour, MachineSetup setup) {
    // The store's records live in the old machine's memory, so they go first.
    ReleaseAll();
    setup.adapter = twoColour ? AdapterCga : AdapterVga;
    StartHeadlessMachine(setup);
    ResetPopups();
    ResetMouseLayer();
    StartEditorSession();

    int driver = twoColour ? DriverCga : DriverEgaVga;
    int mode = twoColour ? ModeCgaHi : ModeVgaLo;
    RegisterBGIdriver(driver);
    InitGraph(driver, mode, "");
    SetDisplayClass(twoColour);
    // The save area's buffers are the test's own, not the emulated heap's,
    // so the memory figures the tests check are those of the store alone.
    EvenLineSave = twoColour ? EvenSaveBuffer : nullptr;
    OddLineSave = twoColour ? OddSaveBuffer : nullptr;

    VectorCapacity = DrawingTableSize;
    ReadConfig();
    PendingCommandLineLoad = 0;
    SelectDrawingArea();
    ApplyDrawingAttributes();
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

int AreaPixel(int x, int y) { return ScreenPixel(x + 2, y + 28); }

std::vector<uint8_t> Snapshot() {
    return std::vector<uint8_t>(&Screen.pixels[0][0], &Screen.pixels[0][0] + ScreenWidth * ScreenHeight);
}

bool TextShown(int x, int y, const std::string& text, int fg, int bg) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* glyph = DefaultFontGlyph(static_cast<uint8_t>(text[i]));
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (ScreenPixel(x + 8 * static_cast<int>(i) + c, y + r) != (((glyph[r] >> (7 - c)) & 1) ? fg : bg))
                    return false;
    }
    return true;
}

int Beeps() {
    int n = 0;
    for (const ToneChange& t : ToneHistory()) n += t.hz == 800 ? 1 : 0;
    return n;
}
