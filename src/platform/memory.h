// Conventional memory: the free bytes the program may allocate from, measured
// at start-up. A block of n bytes costs n rounded up to 8. Asking for more
// than is free is the platform's heap failure: run-time error 203 at the
// caller, reported by the exit handler.
#pragma once

#include <cstdint>
#include <version>

// Where a call was made, for the run-time error location. The standard one
// where the library has it; clang 14 on GCC's library (the fuzz build) lacks
// it, and gets the same from the compiler's builtins.
#if defined(__cpp_lib_source_location)
#include <source_location>
using CallSite = std::source_location;
#else
struct CallSite {
    const char* file;
    unsigned lineNumber;
    static constexpr CallSite current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return {file, line};
    }
    constexpr const char* file_name() const { return file; }
    constexpr unsigned line() const { return lineNumber; }
};
#endif

void ResetMemory(uint32_t freeBytes);
// Total free bytes (the program's MemAvail).
uint32_t MemAvail();
// Allocates n bytes (zeroed) and charges the budget; heap failure when too little is free.
// The run-time error location is taken from the calling code.
void* GetMem(uint32_t n, CallSite where = CallSite::current());
// Returns a block of n bytes to the budget.
void FreeMem(void* p, uint32_t n);
// What a block of n bytes costs.
constexpr uint32_t BlockCost(uint32_t n) { return (n + 7u) & ~7u; }
