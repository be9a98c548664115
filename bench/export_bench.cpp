// Figures for the export tool: a --view PNG of a 10000-record drawing
// (wanted under 20 ms) and the whole sheet with 10000 records spread over it
// (wanted under 300 ms, peak memory under 100 MB), each from the store to
// the written file. They report; they never fail a run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "frontends/export/export_machine.h"
#include "frontends/export/picture_files.h"
#include "frontends/host/sheet_picture.h"
#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "store/vector_store.h"

#include "bench_drawing.h"

namespace {

// 10000 records within width x height world pixels from (0, 0): lines,
// rectangles, circles, filled boxes, characters, and every 25th a flood fill
// inside the rectangle before it.
void FillStore(int width, int height) {
    StartExportMachine(AdapterVga);
    SetFeedExhaustLimit(0);
    BenchLcg g{4242};
    int lastX = 0, lastY = 0, lastColour = 1;
    for (int i = 0; i < DrawingTableSize; ++i) {
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        const int x = g.Next(width - 110), y = g.Next(height - 40);
        r.x1 = static_cast<int16_t>(x);
        r.y1 = static_cast<int16_t>(y);
        r.pageCol = static_cast<uint16_t>(1 + x / 160 < 26 ? 1 + x / 160 : 26);
        r.pageRow = static_cast<uint16_t>(1 + y / 50 < 81 ? 1 + y / 50 : 81);
        r.colour = static_cast<uint16_t>(1 + g.Next(15));
        r.lineStyle = static_cast<uint16_t>(g.Next(4));
        if (i % 25 == 24) {
            r.kind = KindFloodFill;
            r.x1 = static_cast<int16_t>(lastX + 2);
            r.y1 = static_cast<int16_t>(lastY + 2);
            r.colour = static_cast<uint16_t>(lastColour);
            r.fillPattern = static_cast<uint16_t>(g.Next(12));
            continue;
        }
        switch (i % 5) {
        case 0:
            r.kind = KindLine;
            r.x2 = static_cast<int16_t>(x + g.Next(100));
            r.y2 = static_cast<int16_t>(y + g.Next(40));
            break;
        case 1:
            r.kind = KindRectangle;
            r.lineStyle = 0;
            r.x2 = static_cast<int16_t>(x + 5 + g.Next(100));
            r.y2 = static_cast<int16_t>(y + 5 + g.Next(30));
            lastX = x;
            lastY = y;
            lastColour = r.colour;
            break;
        case 2:
            r.kind = KindCircle;
            r.x1 = static_cast<int16_t>(x + 40);
            r.y1 = static_cast<int16_t>(y + 15);
            r.radius = static_cast<uint16_t>(g.Next(31));
            break;
        case 3:
            ShapeFilledBox(r, x, y, g);
            break;
        default:
            ShapeCharacter(r, g);
            break;
        }
    }
}

std::string OutputPath() { return "/tmp/telmox-export-bench-" + std::to_string(getpid()) + ".png"; }

void BM_ExportViewPng(benchmark::State& state) {
    FillStore(636, 170);
    const std::string path = OutputPath();
    for (auto _ : state) {
        Picture p;
        RenderView(1, 1, p);
        benchmark::DoNotOptimize(WritePicturePng(path, p, PngOptions{}));
    }
    std::remove(path.c_str());
    ReleaseAll();
}
BENCHMARK(BM_ExportViewPng)->Unit(benchmark::kMillisecond);

void BM_ExportWholeSheetPng(benchmark::State& state) {
    FillStore(SheetWidth(), SheetHeight());
    const std::string path = OutputPath();
    int pictureW = 0, pictureH = 0;
    for (auto _ : state) {
        Picture p;
        RenderSheet(p);
        benchmark::DoNotOptimize(WritePicturePng(path, p, PngOptions{}));
        pictureW = p.width;
        pictureH = p.height;
    }
    std::remove(path.c_str());
    ReleaseAll();
    struct rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["picture_w"] = pictureW;
    state.counters["picture_h"] = pictureH;
    // The benchmark process's peak, which the sheet export sets.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ExportWholeSheetPng)->Unit(benchmark::kMillisecond);

}  // namespace
