// The emulated PC as a whole: how it is set up before the program starts, and
// the front-end that stands behind its screen, keyboard, mouse, clock and speaker.
// Each device keeps its own state in its own file; this header only ties them
// together so a front-end (window or replay) or a test can start a fresh machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Graphics adapters the machine can present. The numbers are the graphics
// kernel's driver numbers that adapter detection reports.
enum AdapterKind : int {
    AdapterNone = 0,
    AdapterCga = 1,
    AdapterMcga = 2,
    AdapterEga = 3,
    AdapterEga64 = 4,
    AdapterEgaMono = 5,
    AdapterHercules = 7,
    AdapterAtt400 = 8,
    AdapterVga = 9,
};

// The adapters by the names the front-ends' settings and options use.
struct AdapterName {
    const char* name;
    int adapter;
};
constexpr AdapterName AdapterNames[] = {
    {"vga", AdapterVga},   {"ega", AdapterEga},       {"ega64", AdapterEga64}, {"mcga", AdapterMcga},
    {"cga", AdapterCga},   {"att400", AdapterAtt400}, {"none", AdapterNone},
};
// The adapter of a name, upper or lower case; false when no adapter has it.
bool FindAdapter(const std::string& name, int& adapter);

// What the machine looks like when it is switched on.
struct MachineSetup {
    int adapter = AdapterVga;            // what adapter detection finds
    uint32_t freeMemory = 500000;        // conventional memory free for the program
    bool mouseInstalled = true;          // a mouse driver answers function 0
    bool failRegister = false;           // driver / font registration returns negative
    bool failInit = false;               // graphics initialisation returns an error
    std::string driveRoot = ".";         // host directory that is drive C:
    std::string dataFolder{};            // read-only host folder searched after C: (the APPEND path); empty for none
    // The program's own files (its help) as installed, by host path: read
    // under their names where neither C: nor the data folder has them (a
    // data folder of the user's own lacks them), never listed or written.
    std::vector<std::string> ownFiles{};
};

// The hooks a front-end gives the machine. The program never sees these: the
// platform calls them from inside its own functions. Any hook may be null.
enum PollKind {
    PollKeyTest,     // keyboard "is a key waiting?"
    PollKeyRead,     // keyboard read (blocking read loops poll through this)
    PollMouse,       // mouse driver function 3
    PollClock,       // a clock read
};

// What the user answers when the host asks to close with unsaved changes.
enum CloseAnswer {
    CloseGoOn,      // go on editing: nothing happens
    CloseSave,      // save the drawing, then end
    CloseDiscard,   // end without saving
};

struct Frontend {
    // Called on every input poll and clock read, before the device answers; the
    // front-end feeds host input into the devices here and presents the screen.
    void (*poll)(PollKind kind);
    // Milliseconds since the machine started (real or virtual).
    uint64_t (*nowMs)();
    // Blocks (or advances the virtual clock) for ms milliseconds.
    void (*delay)(uint32_t ms);
    // Speaker: frequency in Hz, 0 for silence.
    void (*tone)(uint32_t hz);
    // The program moved the pointer (mouse function 4): screen pixels.
    void (*warpPointer)(int x, int y);
    // A character was written to the text screen at (col, row), 0-based.
    void (*textOut)(int col, int row, uint8_t ch);
    // The screen switched between text and graphics mode.
    void (*modeChanged)(bool graphics);
    // The host asked to close (host_requests.h) while the drawing has unsaved
    // changes: asks the user, naming the drawing ("AMP.SCH", empty for one
    // without a name), whether to save, discard or go on editing. Called
    // from inside a poll; null answers go on.
    CloseAnswer (*askToClose)(const std::string& drawing);
};

// Installs the front-end's hooks (copied). Called once by a front-end's main
// and by tests before ResetMachine.
void SetFrontend(const Frontend& fe);
const Frontend& CurrentFrontend();

// Switches the machine on: every device back to its power-on state, set up as
// given. Called by the front-ends before running the program, and by tests.
void ResetMachine(const MachineSetup& setup);
const MachineSetup& CurrentSetup();

// The front-end's share of a poll: calls the poll hook when one is installed.
void FrontendPoll(PollKind kind);
