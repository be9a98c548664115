// Stands in for conventional memory and the run-time library's heap. The
// budget is the free memory measured at start-up; every block is charged at
// its heap cost (rounded up to 8 bytes) and credited back when freed. Asking
// for more than is free is the heap overflow of the run time: run-time error
// 203 at the calling code, which the exit handler reports as an address.
#include "platform/memory.h"

#include <cstdlib>
#include <string_view>

#include "platform/process.h"

namespace {

uint32_t freeBytes = 0;

// The "segment" of a code location: a stable 16-bit hash (FNV-1a, folded)
// of the source file's base name, so the same call site always reports the
// same address whatever directory the program was built in.
uint16_t SegmentOf(const char* fileName) {
    std::string_view name(fileName);
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<uint16_t>((h >> 16) ^ (h & 0xFFFFu));
}

[[noreturn]] void HeapOverflow(const CallSite& where) {
    RunError(203, SegmentOf(where.file_name()), static_cast<uint16_t>(where.line()));
}

}  // namespace

void ResetMemory(uint32_t bytes) { freeBytes = bytes; }

uint32_t MemAvail() { return freeBytes; }

void* GetMem(uint32_t n, CallSite where) {
    uint32_t cost = BlockCost(n);
    // A request so large that its cost wraps round is no smaller for it.
    if (cost < n || cost > freeBytes) HeapOverflow(where);
    void* p = std::calloc(n == 0 ? 1 : n, 1);
    if (p == nullptr) HeapOverflow(where);
    freeBytes -= cost;
    return p;
}

void FreeMem(void* p, uint32_t n) {
    if (p == nullptr) return;
    std::free(p);
    freeBytes += BlockCost(n);
}
