// Figures for the two drawing paths that must feel instant: a full repaint of
// a 10000-record drawing (wanted under 2 ms) and one rubber-band step of each
// tool (wanted under 50 us); and the repaints of hostile drawings, which
// must never freeze the editor: 10000 of the costliest records a file can
// hold (wanted under 0.5 s) and 200 huge filled circles centred far off the
// sheet (wanted under 20 ms). They report; they never fail a run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "../tests/support/editor_machine.h"
#include "bench_drawing.h"
#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"
#include "tools/rubber_band.h"

namespace {

// With the feed's limit off, no number of polls ends a run.
void StartGraphics(bool twoColour) {
    StartEditorMachine(twoColour);
    SetFeedExhaustLimit(0);
}

// 10000 records on the current page: lines and rectangle outlines of up to
// 100 pixels in all four styles, circles up to radius 30, filled boxes and
// characters, every one inside the view.
void FillDrawing() {
    BenchLcg g{12345};
    for (int i = 0; i < DrawingTableSize; ++i) {
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        int x = g.Next(530), y = g.Next(160);
        r.x1 = static_cast<int16_t>(x);
        r.y1 = static_cast<int16_t>(y);
        r.colour = static_cast<uint16_t>(1 + g.Next(15));
        r.lineStyle = static_cast<uint16_t>(g.Next(4));
        ShapeInView(r, i % 5, x, y, g);
    }
}

// A filled circle of the largest radius a radius field keeps sensible,
// centred far left of the view so that only its right edge crosses it.
void AddFarCircle(BenchLcg& g) {
    InsertRecord();
    VectorRecord& r = *Drawing[UsedCount];
    r.kind = KindFilledCircle;
    r.x1 = static_cast<int16_t>(-16000 + g.Next(200));
    r.y1 = static_cast<int16_t>(-100 + g.Next(400));
    r.radius = 16380;
    r.colour = static_cast<uint16_t>(1 + g.Next(15));
    r.lineStyle = g.Next(2) != 0 ? 128 : 0;
}

// The records that cost most to repaint, in turn: huge filled circles just
// reaching into the view, flood fills of the whole area in a pattern, lines
// across the whole coordinate range that pass far off the view, and filled
// boxes larger than the sheet.
void FillHostileDrawing() {
    BenchLcg g{12345};
    for (int i = 0; i < DrawingTableSize; ++i) {
        if (i % 4 == 0) {
            AddFarCircle(g);
            continue;
        }
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        r.colour = static_cast<uint16_t>(1 + g.Next(15));
        r.lineStyle = static_cast<uint16_t>(g.Next(4) | (g.Next(2) << 7));
        switch (i % 4) {
        case 1:
            r.kind = KindFloodFill;
            r.x1 = static_cast<int16_t>(g.Next(630));
            r.y1 = static_cast<int16_t>(g.Next(165));
            r.fillPattern = static_cast<uint16_t>(1 + g.Next(11));
            break;
        case 2:
            r.kind = KindLine;
            r.x1 = -32000;
            r.y1 = static_cast<int16_t>(-32000 + g.Next(1000));
            r.x2 = 32000;
            r.y2 = static_cast<int16_t>(-20000 + g.Next(1000));
            break;
        default:
            r.kind = KindFilledBox;
            r.x1 = -30000;
            r.y1 = -30000;
            r.x2 = 30000;
            r.y2 = 30000;
            r.fillPattern = static_cast<uint16_t>(g.Next(12));
            break;
        }
    }
}

void BM_RedrawHostileRecords(benchmark::State& state) {
    StartGraphics(false);
    FillHostileDrawing();
    for (auto _ : state) {
        RedrawAll();
        benchmark::ClobberMemory();
    }
    ReleaseAll();
}
BENCHMARK(BM_RedrawHostileRecords)->Unit(benchmark::kMillisecond);

void BM_RedrawTwoHundredHugeFilledCircles(benchmark::State& state) {
    StartGraphics(false);
    BenchLcg g{12345};
    for (int i = 0; i < 200; ++i) AddFarCircle(g);
    for (auto _ : state) {
        RedrawAll();
        benchmark::ClobberMemory();
    }
    ReleaseAll();
}
BENCHMARK(BM_RedrawTwoHundredHugeFilledCircles)->Unit(benchmark::kMillisecond);

void BM_RedrawTenThousandRecords(benchmark::State& state) {
    StartGraphics(state.range(0) != 0);
    FillDrawing();
    for (auto _ : state) {
        RedrawAll();
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) != 0 ? "two-colour" : "16-colour");
    ReleaseAll();
}
BENCHMARK(BM_RedrawTenThousandRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One drag step of a tool's rubber band: erase the last figure, draw the new.
void BM_TrackShapeStep(benchmark::State& state) {
    const auto tool = static_cast<ToolNumber>(state.range(0));
    const bool twoColour = state.range(1) != 0;
    StartGraphics(twoColour);
    ToolMode = tool;
    PickState = PickVerticalRadius;
    PointerX = AnchorX = 318;
    PointerY = AnchorY = 85;
    RubberBandActive = true;
    SetColor(1);
    SaveDrawingArea();
    StartShape();
    PrevPointerX = PointerX;
    PrevPointerY = PointerY;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        PointerX = flip ? 388 : 378;
        PointerY = flip ? 130 : 125;
        TrackShape();
        PrevPointerX = PointerX;
        PrevPointerY = PointerY;
        benchmark::ClobberMemory();
    }
    static const char* const names[] = {"", "rectangle", "circle", "line", "arc"};
    state.SetLabel(std::string(names[tool]) + (twoColour ? " two-colour" : " 16-colour"));
    RubberBandActive = false;
}
BENCHMARK(BM_TrackShapeStep)
    ->ArgsProduct({{ToolRectangle, ToolCircle, ToolLine, ToolArc}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
