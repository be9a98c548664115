// Figures for the drawing aids and the later tools: a flood fill of the whole
// empty drawing area with a pattern (wanted under 0.5 ms), a full repaint of
// a 10000-record drawing with arcs, characters and small fills among the
// shapes (under 3 ms), one guide update on a pointer move with both guides,
// their ticks and the measurement window on (under 50 us), and the pick
// erase's search over 10000 records (under 1 ms). They report; they never
// fail a run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/erase.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"
#include "tools/guide_switches.h"
#include "tools/guides.h"
#include "tools/rubber_band.h"
#include "../tests/support/editor_machine.h"
#include "bench_drawing.h"

namespace {

void StartGraphics(bool twoColour) {
    StartEditorMachine(twoColour);
    SetFeedExhaustLimit(0);
}

void BM_FloodFillEmptyArea(benchmark::State& state) {
    StartGraphics(state.range(0) != 0);
    SelectDrawingArea();
    for (auto _ : state) {
        ClearViewPort();
        SetFillStyle(HatchFill, 1);
        FloodFill(300, 80, 1);
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) != 0 ? "two-colour" : "16-colour");
}
BENCHMARK(BM_FloodFillEmptyArea)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 10000 records on the current page: 500 arcs, 2000 characters and 200
// small fills, each fill inside a box of its own drawn just before it; the
// rest lines, rectangles and circles as in the plain repaint figure.
void FillMixedDrawing() {
    BenchLcg g{54321};
    int arcs = 0, chars = 0, fills = 0;
    for (int i = 0; UsedCount < DrawingTableSize; ++i) {
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        const int x = g.Next(530), y = g.Next(150);
        r.x1 = static_cast<int16_t>(x);
        r.y1 = static_cast<int16_t>(y);
        r.colour = static_cast<uint16_t>(1 + g.Next(15));
        if (fills < 200 && i % 50 == 0 && UsedCount < DrawingTableSize) {
            // A box, then the fill seeded inside it in the box's colour.
            r.kind = KindRectangle;
            r.x2 = static_cast<int16_t>(x + 6 + g.Next(20));
            r.y2 = static_cast<int16_t>(y + 4 + g.Next(10));
            const VectorRecord box = r;
            InsertRecord();
            VectorRecord& f = *Drawing[UsedCount];
            f.kind = KindFloodFill;
            f.x1 = static_cast<int16_t>(box.x1 + 2);
            f.y1 = static_cast<int16_t>(box.y1 + 2);
            f.colour = box.colour;
            f.fillPattern = static_cast<uint16_t>(g.Next(12));
            ++fills;
            continue;
        }
        if (arcs < 500 && i % 20 == 1) {
            r.kind = KindArc;
            r.startAngle = static_cast<uint16_t>(g.Next(361));
            r.endAngle = static_cast<uint16_t>(g.Next(361));
            r.radiusX = static_cast<uint16_t>(g.Next(60));
            r.radius = static_cast<uint16_t>(g.Next(30));
            ++arcs;
            continue;
        }
        if (chars < 2000 && i % 5 == 2) {
            r.kind = KindCharacter;
            r.character = static_cast<uint8_t>(33 + g.Next(90));
            ++chars;
            continue;
        }
        r.lineStyle = static_cast<uint16_t>(g.Next(4));
        ShapeInView(r, i % 3, x, y, g);
    }
}

void BM_RedrawMixedTenThousand(benchmark::State& state) {
    StartGraphics(state.range(0) != 0);
    FillMixedDrawing();
    for (auto _ : state) {
        RedrawAll();
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) != 0 ? "two-colour" : "16-colour");
    ReleaseAll();
}
BENCHMARK(BM_RedrawMixedTenThousand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A pointer move with no figure dragged: the guides come off and go on at
// the new position, and the main loop refreshes the measurement window.
void BM_GuideUpdateOnMove(benchmark::State& state) {
    StartGraphics(state.range(0) != 0);
    PointerX = 300;
    PointerY = 80;
    ToggleMeasure();
    ToggleHGuide();
    ToggleVGuide();
    ToggleGuideTicks();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        PointerX = flip ? 320 : 300;
        PointerY = flip ? 90 : 80;
        MeasureUpdate();
        TrackShape();
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) != 0 ? "two-colour" : "16-colour");
    ToggleMeasure();
    HorizontalGuide = VerticalGuide = GuideTicks = false;
    HideGuides(true);
}
BENCHMARK(BM_GuideUpdateOnMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The pick erase's search through 10000 records for a point no record is
// near: the whole table is walked.
void BM_PickEraseSearch(benchmark::State& state) {
    StartGraphics(false);
    BenchLcg g{54321};
    while (UsedCount < DrawingTableSize) {
        InsertRecord();
        Drawing[UsedCount]->kind = KindLine;
        Drawing[UsedCount]->x1 = static_cast<int16_t>(g.Next(600));
        Drawing[UsedCount]->y1 = static_cast<int16_t>(g.Next(160));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PickRecord(1000, 1000));
    }
    ReleaseAll();
}
BENCHMARK(BM_PickEraseSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
