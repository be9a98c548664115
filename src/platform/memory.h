// Conventional memory: the free bytes the program may allocate from, measured
// at start-up. A block of n bytes costs n rounded up to 8. Asking for more
// than is free is the platform's heap failure: run-time error 203 at the
// caller, reported by the exit handler.
#pragma once

#include <cstdint>
#include <source_location>

void ResetMemory(uint32_t freeBytes);
// Total free bytes (the program's MemAvail).
uint32_t MemAvail();
// Allocates n bytes (zeroed) and charges the budget; heap failure when too little is free.
// The run-time error location is taken from the calling code.
void* GetMem(uint32_t n, std::source_location where = std::source_location::current());
// Returns a block of n bytes to the budget.
void FreeMem(void* p, uint32_t n);
// What a block of n bytes costs.
constexpr uint32_t BlockCost(uint32_t n) { return (n + 7u) & ~7u; }
