// The --view PNG beside its floor: libpng alone writing the same picture
// (the same 4-bit rows, prepared beforehand, with the same header, palette,
// filter and compression level) to the same file. Ours draws nothing here
// either: it takes the view already drawn, so the figure is what the writer
// adds to libpng's own work (the rows scaled to the monitor's shape and
// packed, the palette, the file). Both run in turn in every iteration, so
// a loaded machine slows both alike; the counters give each one's mean time
// and their ratio (wanted within 1.3). Two views: 10000 records of every
// kind, and the drawing area under one patterned fill.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "frontends/export/export_machine.h"
#include "frontends/export/picture_files.h"
#include "frontends/host/png_writer.h"
#include "pictures/sheet_picture.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "store/vector_store.h"

#include "bench_sheet.h"

namespace {

std::string OutputPath() { return "/tmp/telmox-png-floor-" + std::to_string(getpid()) + ".png"; }

// The PNG's rows as libpng takes them: the view at the monitor's shape (the
// row under each output row's top edge), two pixels a byte.
std::vector<std::vector<png_byte>> PackedRows(const Picture& p, int pngWidth, int pngHeight) {
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(pngHeight));
    for (int y = 0; y < pngHeight; ++y) {
        const int source = std::min(static_cast<int>(static_cast<long long>(y) * p.height / pngHeight), p.height - 1);
        const uint8_t* from = p.Row(source);
        std::vector<png_byte>& row = rows[static_cast<size_t>(y)];
        row.assign(static_cast<size_t>(pngWidth + 1) / 2, 0);
        for (int x = 0; x < pngWidth; ++x) row[static_cast<size_t>(x / 2)] |= static_cast<png_byte>((from[x] & 15) << (x % 2 ? 0 : 4));
    }
    return rows;
}

// The floor: libpng writing the rows with our writer's settings.
bool LibpngFloor(const std::string& path, const std::vector<std::vector<png_byte>>& rows, int width) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(rows.size()), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16] = {};
    for (int i = 0; i < 16; ++i) {
        palette[i].red = static_cast<png_byte>(PcPalette[i] >> 16);
        palette[i].green = static_cast<png_byte>(PcPalette[i] >> 8);
        palette[i].blue = static_cast<png_byte>(PcPalette[i]);
    }
    png_set_PLTE(png, info, palette, 16);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (const std::vector<png_byte>& row : rows) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Ours and the floor in turn on the view drawn from the store.
void ViewAgainstFloor(benchmark::State& state) {
    Picture view;
    RenderView(1, 1, view);
    int w = 0, h = 0;
    PngSize(view.width, view.height, PngOptions{}, w, h);
    const std::vector<std::vector<png_byte>> rows = PackedRows(view, w, h);
    const std::string path = OutputPath();
    double ours = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(WritePicturePng(path, view, PngOptions{}));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(LibpngFloor(path, rows, w));
        const auto t2 = std::chrono::steady_clock::now();
        ours += Ms(t1 - t0);
        floor += Ms(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["floor_ms"] = floor / n;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    std::remove(path.c_str());
    ReleaseAll();
}

void BM_ViewPngAgainstLibpngFloor(benchmark::State& state) {
    FillSheetStore(636, 170, 4242, KindCircle);
    ViewAgainstFloor(state);
}
BENCHMARK(BM_ViewPngAgainstLibpngFloor)->Unit(benchmark::kMillisecond);

void BM_PatternViewPngAgainstLibpngFloor(benchmark::State& state) {
    StartExportMachine(AdapterVga);
    InsertRecord();
    VectorRecord& r = *Drawing[UsedCount];
    r.kind = KindFilledBox;
    r.x1 = 0;
    r.y1 = 0;
    r.x2 = 635;
    r.y2 = 169;
    r.pageCol = 1;
    r.pageRow = 1;
    r.colour = 14;
    r.fillPattern = 9;
    ViewAgainstFloor(state);
}
BENCHMARK(BM_PatternViewPngAgainstLibpngFloor)->Unit(benchmark::kMillisecond);

}  // namespace
