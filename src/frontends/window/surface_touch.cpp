// The window surface's pages touched ahead of the first present (see
// surface_touch.h).
#include "frontends/window/surface_touch.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace {

// A page of every size the kernel uses is at least this long, so a touch
// this far apart reaches every page.
constexpr size_t TouchStep = 4096;
// The surface is touched in pieces of this many bytes, taken in turn by
// whichever thread is free, the program's own too once it waits.
constexpr size_t PieceBytes = 16 * TouchStep;
// Three helpers hand out the pages of a 1280x960 surface in about a
// millisecond, less than the program's start-up takes; more gain little.
constexpr int MostHelpers = 3;

struct TouchState {
    // POSIX threads, not SDL's: SDL_CreateThread waits until the new thread
    // runs, and on a busy host that wait came three times before the first
    // picture.
    pthread_t helpers[MostHelpers] = {};
    int running = 0;
    uint8_t* pixels = nullptr;
    size_t bytes = 0;
    size_t pieces = 0;
    std::atomic<size_t> nextPiece{0};
};

TouchState T;

// Touches pieces until none is left: each page's first byte read and
// written back, which makes the kernel give the page without changing it.
void* TouchPieces(void*) {
    for (;;) {
        const size_t piece = T.nextPiece.fetch_add(1, std::memory_order_relaxed);
        if (piece >= T.pieces) return nullptr;
        const size_t start = piece * PieceBytes;
        volatile uint8_t* bytes = T.pixels + start;
        const size_t length = std::min(PieceBytes, T.bytes - start);
        for (size_t i = 0; i < length; i += TouchStep) bytes[i] = bytes[i];
    }
}

}  // namespace

void StartSurfaceTouch(SDL_Surface* s) {
    FinishSurfaceTouch();
    if (s == nullptr || s->pixels == nullptr || s->pitch <= 0 || s->h <= 0) return;
    T.pixels = static_cast<uint8_t*>(s->pixels);
    T.bytes = static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
    T.pieces = (T.bytes + PieceBytes - 1) / PieceBytes;
    T.nextPiece.store(0, std::memory_order_relaxed);
    // The program's own thread goes on with the start-up meanwhile.
    const int helpers = std::clamp(SDL_GetCPUCount() - 1, 1, MostHelpers);
    for (int i = 0; i < helpers; ++i) {
        if (pthread_create(&T.helpers[T.running], nullptr, TouchPieces, nullptr) != 0) break;
        ++T.running;
    }
}

void FinishSurfaceTouch() {
    if (T.pixels == nullptr) return;
    TouchPieces(nullptr);
    for (int i = 0; i < T.running; ++i) pthread_join(T.helpers[i], nullptr);
    T.running = 0;
    T.pixels = nullptr;
}
