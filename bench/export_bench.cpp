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
#include "pictures/sheet_picture.h"
#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "store/vector_store.h"

#include "bench_sheet.h"

namespace {

void FillStore(int width, int height) { FillSheetStore(width, height, 4242, KindCircle); }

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
