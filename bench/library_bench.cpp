// Figures for library placement: one placement step, the outline of a
// component with 14 extended pins erased and drawn again at a new pointer
// position (wanted under 50 us), and placing one copy of a 500-record
// component with the range redraw of the copy (under 2 ms). They report;
// they never fail a run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "frontends/headless/input_feed.h"
#include "platform/memory.h"
#include "state/configuration.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"
#include "tools/placement.h"
#include "tools/rubber_band.h"
#include "../tests/support/editor_machine.h"

namespace {

// A component of count records inside a 120 x 40 frame with 14 pins, two
// on each of the sides and the rest left and right, in placement.
void StartPlacement(bool twoColour, uint16_t count) {
    StartEditorMachine(twoColour);
    SetFeedExhaustLimit(0);
    ReleaseLibrary();
    LibraryHeader& h = ComponentHeader;
    h = LibraryHeader{};
    h.captureMinX = 1000;
    h.captureMinY = 500;
    h.captureMaxX = 1120;
    h.captureMaxY = 540;
    const char dirs[] = "UUDDLLLLLRRRRR";
    for (int i = 0; i < MaxPins; ++i) {
        h.pinDirection[i] = dirs[i];
        const bool side = dirs[i] == 'L' || dirs[i] == 'R';
        h.pinX[i] = static_cast<int16_t>(dirs[i] == 'R' ? 1120 : side ? 1000 : 1030 + 30 * (i % 2));
        h.pinY[i] = static_cast<int16_t>(dirs[i] == 'D' ? 540 : side ? 505 + 7 * (i % 5) : 500);
    }
    h.pinCount = MaxPins;
    for (uint16_t k = 1; k <= count; ++k) {
        LibraryBuffer[k] = static_cast<VectorRecord*>(GetMem(VectorRecordSize));
        VectorRecord& r = *LibraryBuffer[k];
        std::memset(&r, 0, VectorRecordSize);
        r.kind = k % 3 == 0 ? KindRectangle : KindLine;
        r.x1 = static_cast<int16_t>(1000 + k % 120);
        r.y1 = static_cast<int16_t>(500 + k % 40);
        r.x2 = static_cast<int16_t>(1000 + (k * 7) % 120);
        r.y2 = static_cast<int16_t>(500 + (k * 3) % 40);
        r.colour = 15;
    }
    LibraryCount = count;
    h.recordCount = count;
    ExtendedPins = true;
    CentreGhost();
    ToolMode = ToolPlacement;
    RubberBandActive = true;
    SaveDrawingArea();
    PlacementStartShape();
}

void BM_PlacementStep(benchmark::State& state) {
    StartPlacement(state.range(0) != 0, 1);
    int16_t step = 0;
    for (auto _ : state) {
        PointerX = static_cast<int16_t>(100 + step % 300);
        PointerY = static_cast<int16_t>(20 + step % 90);
        TrackShape();
        PrevPointerX = PointerX;
        PrevPointerY = PointerY;
        ++step;
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) != 0 ? "two-colour" : "16-colour");
}
BENCHMARK(BM_PlacementStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlaceOneCopyOf500Records(benchmark::State& state) {
    StartPlacement(state.range(0) != 0, LibraryTableSize);
    for (auto _ : state) {
        // The store is emptied outside the timing, so each copy is the first.
        state.PauseTiming();
        ReleaseAll();
        state.ResumeTiming();
        PlacementCommitShape();
        benchmark::ClobberMemory();
    }
    ReleaseAll();
    state.SetLabel(state.range(0) != 0 ? "two-colour" : "16-colour");
}
BENCHMARK(BM_PlaceOneCopyOf500Records)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
