// Replay scripts: the steps a scenario test feeds to the program, one a line.
// Machine steps (adapter, memory, mouse none, fail, append) set up the PC before it is
// switched on; every other step is queued on the input feed and reaches the
// program when it waits for input. A script is parsed whole before anything
// runs, so a mistake on any line stops the run with that line's number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

struct ScriptStep {
    enum Kind {
        Adapter,      // adapter = AdapterKind
        Memory,       // memory = free bytes
        MouseNone,
        FailRegister,
        FailInit,
        Append,       // text = host folder searched after drive C:
        Printer,      // printerStatus = BIOS status byte
        Move,         // x, y
        Down,         // buttons
        Up,           // buttons (all three for "up all")
        Click,        // buttons; x, y when hasPosition
        Key,          // ch, scan; ctrlBreak for ctrl-break
        Type,         // text
        Idle,         // ms
        Screenshot,   // text = file name
        Close,        // closeAnswer: the host asks to close, answered so
    } kind;
    int line = 0;                 // 1-based line of the script
    int adapter = AdapterVga;
    uint32_t memory = 0;
    uint8_t printerStatus = 0;
    int x = 0, y = 0;
    bool hasPosition = false;
    uint16_t buttons = 0;
    uint8_t ch = 0, scan = 0;
    bool ctrlBreak = false;
    uint32_t ms = 0;
    CloseAnswer closeAnswer = CloseGoOn;
    std::string text{};
};

struct ScriptError {
    int line = 0;                 // 0 when the script as a whole is wrong
    std::string message;
};

// Reads a script file whole. False when the path cannot be read as a file
// (missing, unreadable, a directory).
bool ReadScriptFile(const std::string& path, std::string& text);

// Parses a whole script. Returns false with the first error's line and a
// message naming what is wrong; steps then holds the steps before it.
bool ParseScript(const std::string& source, std::vector<ScriptStep>& steps, ScriptError& error);


// True for the steps that set up the machine before it is switched on.
bool IsMachineStep(const ScriptStep& step);

// Applies the machine steps to the setup (later steps win).
void ApplyMachineSteps(const std::vector<ScriptStep>& steps, MachineSetup& setup);

// Queues every other step on the input feed of the headless machine, in
// order. Screenshots are written to the host path the step names; a failed
// write is reported on standard error and counted in ScreenshotFailures().
void FeedScriptSteps(const std::vector<ScriptStep>& steps);
int ScreenshotFailures();
