// The process: its exit code, the chain of exit handlers, and the location of
// a run-time error. Halt and RunError end the program from wherever they are
// called: the machine unwinds to RunProgram, which then runs the exit
// handlers one after the other (a handler may install the next one) and
// returns the final exit code.
#pragma once

#include <cstdint>

using ExitHandler = void (*)();

struct ProcessState {
    int exitCode;
    bool errorSet;              // a run-time error location is set
    uint16_t errorSegment, errorOffset;
    int runtimeError;           // the run-time error number (203 heap overflow, ...)
    ExitHandler exitProc;       // the handler run at the end; null for none
};
extern ProcessState Process;

// What Halt, RunError and AbortMachine throw to unwind to RunProgram. Only
// RunProgram (and test harnesses standing in for it) catch it.
struct MachineStop {
    int code;
    bool runExitHandlers;
};

// Ends the program with the code; does not return.
[[noreturn]] void Halt(int code);
// Ends the program with a run-time error at a code location; does not return.
[[noreturn]] void RunError(int code, uint16_t segment, uint16_t offset);

// Ends the run at once without running the exit handlers (the replay does this
// when its script runs out while the program still waits for input).
[[noreturn]] void AbortMachine(int code);

// Runs program(argc, argv) as the machine's process; returns its exit code
// after the exit handlers ran. Halt, RunError and Ctrl-Break all end here.
int RunProgram(int (*program)(int, char**), int argc, char** argv);

void ResetProcess();
