// The process: exit code, exit handler chain and run-time error location.
// Ending the program from deep inside a polling loop unwinds to RunProgram,
// which then runs the chain the way DOS ran a program's exit procedures.
#include "platform/process.h"

ProcessState Process;

void ResetProcess() { Process = ProcessState{0, false, 0, 0, 0, nullptr}; }

void Halt(int code) {
    Process.exitCode = code;
    throw MachineStop{code, true};
}

void RunError(int code, uint16_t segment, uint16_t offset) {
    Process.exitCode = code;
    Process.runtimeError = code;
    Process.errorSet = true;
    Process.errorSegment = segment;
    Process.errorOffset = offset;
    throw MachineStop{code, true};
}

void AbortMachine(int code) { throw MachineStop{code, false}; }

int RunProgram(int (*program)(int, char**), int argc, char** argv) {
    try {
        Process.exitCode = program(argc, argv);
    } catch (const MachineStop& stop) {
        if (!stop.runExitHandlers) return stop.code;
    }
    // Each handler may install the next one before it returns or halts again.
    while (Process.exitProc != nullptr) {
        ExitHandler handler = Process.exitProc;
        Process.exitProc = nullptr;
        try {
            handler();
        } catch (const MachineStop& stop) {
            if (!stop.runExitHandlers) return stop.code;
        }
    }
    return Process.exitCode;
}
