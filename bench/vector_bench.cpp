// Figures for the export tool's vector files: the whole sheet with 10000
// records spread over it, filled boxes, filled circles and flood fills among
// them, as a PDF (wanted under 250 ms and 60 MB at the peak) and as an SVG
// (under 150 ms and 4 MB of file), a view's SVG (under 20 ms), and the same
// for the acceptance-style sheet (under 250 ms, 60 MB and 2 MB), and three
// hostile drawings (under a second each, SVG and PDF). The peer
// is cairo drawing the same figures as plain vector primitives into a PDF;
// the PDF's figures report the ratio. They report; they never fail a run.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "frontends/export/export_machine.h"
#include "pictures/pdf_file.h"
#include "pictures/sheet_picture.h"
#include "pictures/svg_file.h"
#include "pictures/vector_picture.h"
#include "frontends/headless/input_feed.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "store/pages.h"
#include "store/vector_store.h"

#include "bench_sheet.h"

namespace {

void FillVectorStore(int width, int height) { FillSheetStore(width, height, 1717, KindFilledCircle); }
void FillAcceptance() { FillAcceptanceStore(SheetWidth(), SheetHeight(), 2929); }

std::string OutputPath(const char* extension) {
    return "/tmp/telmox-vector-bench-" + std::to_string(getpid()) + extension;
}

double FileMegabytes(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 ? static_cast<double>(st.st_size) / (1024.0 * 1024.0) : 0.0;
}

bool WriteSheetPdf(const std::string& path) {
    PdfDocument doc;
    doc.pages.emplace_back();
    VectorSheet(doc.pages.back().picture);
    doc.pages.back().caption = "BENCH.SCH";
    doc.title = "BENCH.SCH";
    std::string reason;
    return WriteVectorPdf(path, doc, reason);
}

// The peak memory of the part of a process of its own (forked before the
// store is filled) that fills the store and writes the sheet's PDF, in MB:
// the child gives back what the benchmarks before it left free and starts
// its peak afresh, so what the figure holds is the export's.
double PdfPeakMegabytes(const std::string& path, void (*fillStore)()) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        malloc_trim(0);
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        fillStore();
        WriteSheetPdf(path);
        long kb = -1024;
        if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f) != nullptr)
                if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
            std::fclose(f);
        }
        (void)!write(pipeEnds[1], &kb, sizeof kb);
        _exit(0);
    }
    close(pipeEnds[1]);
    long kb = -1024;
    if (read(pipeEnds[0], &kb, sizeof kb) != static_cast<ssize_t>(sizeof kb)) kb = -1024;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<double>(kb) / 1024.0;
}

// The whole sheet of the store fillStore fills, as a PDF: its time, peak
// memory and file size; and as an SVG: its time and file size.
void SheetPdfFigures(benchmark::State& state, void (*fillStore)()) {
    const std::string path = OutputPath(".pdf");
    const double peak = PdfPeakMegabytes(path, fillStore);
    fillStore();
    for (auto _ : state) benchmark::DoNotOptimize(WriteSheetPdf(path));
    state.counters["file_MB"] = FileMegabytes(path);
    state.counters["peak_rss_MB"] = peak;
    std::remove(path.c_str());
    ReleaseAll();
}

void SheetSvgFigures(benchmark::State& state, void (*fillStore)()) {
    const std::string path = OutputPath(".svg");
    fillStore();
    for (auto _ : state) {
        VectorPicture picture;
        VectorSheet(picture);
        std::string reason;
        benchmark::DoNotOptimize(WriteSvgFile(path, picture, ColourScheme::Screen, "BENCH.SCH", reason));
    }
    state.counters["file_MB"] = FileMegabytes(path);
    std::remove(path.c_str());
    ReleaseAll();
}

void FillWholeSheet() { FillVectorStore(SheetWidth(), SheetHeight()); }

void BM_VectorSheetPdf(benchmark::State& state) { SheetPdfFigures(state, FillWholeSheet); }
BENCHMARK(BM_VectorSheetPdf)->Unit(benchmark::kMillisecond);

void BM_VectorSheetSvg(benchmark::State& state) { SheetSvgFigures(state, FillWholeSheet); }
BENCHMARK(BM_VectorSheetSvg)->Unit(benchmark::kMillisecond);

// A view of the sheet of 10000 records: the page at its middle, with the
// records culled as the editor culls them.
void BM_VectorSheetViewSvg(benchmark::State& state) {
    FillVectorStore(SheetWidth(), SheetHeight());
    const std::string path = OutputPath(".svg");
    for (auto _ : state) {
        VectorPicture picture;
        VectorView(13, 40, picture);
        std::string reason;
        benchmark::DoNotOptimize(WriteSvgFile(path, picture, ColourScheme::Screen, "BENCH.SCH", reason));
    }
    state.counters["file_MB"] = FileMegabytes(path);
    std::remove(path.c_str());
    ReleaseAll();
}
BENCHMARK(BM_VectorSheetViewSvg)->Unit(benchmark::kMillisecond);

// All 10000 records in one view, as the PNG view's figure has them: each
// record drawn over many others.
void BM_VectorViewSvg(benchmark::State& state) {
    StartExportMachine(AdapterVga);
    SetFeedExhaustLimit(0);
    BenchLcg g{99};
    for (int i = 0; i < DrawingTableSize; ++i) {
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        const int x = g.Next(600), y = g.Next(160);
        r.x1 = static_cast<int16_t>(x);
        r.y1 = static_cast<int16_t>(y);
        r.pageCol = 1;
        r.pageRow = 1;
        r.colour = static_cast<uint16_t>(1 + g.Next(15));
        r.lineStyle = static_cast<uint16_t>(g.Next(4));
        ShapeInView(r, i % 5, x, y, g);
    }
    const std::string path = OutputPath(".svg");
    for (auto _ : state) {
        VectorPicture picture;
        VectorView(1, 1, picture);
        std::string reason;
        benchmark::DoNotOptimize(WriteSvgFile(path, picture, ColourScheme::Screen, "BENCH.SCH", reason));
    }
    state.counters["file_MB"] = FileMegabytes(path);
    std::remove(path.c_str());
    ReleaseAll();
}
BENCHMARK(BM_VectorViewSvg)->Unit(benchmark::kMillisecond);

cairo_status_t Discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

void SetColour(cairo_t* cr, uint16_t colour) {
    const uint32_t rgb = ShownRgb(static_cast<uint8_t>(colour), false);
    cairo_set_source_rgb(cr, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// A page for the peer's PDF: the whole sheet fitted on A4, pixels 2.4 times as tall as wide.
cairo_t* CairoSheetPage(cairo_surface_t*& pdf) {
    pdf = cairo_pdf_surface_create_for_stream(Discard, nullptr, 841.89, 595.28);
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 841.89 / SheetWidth(), 595.28 / (SheetHeight() * 2.4));
    cairo_scale(cr, 1, 2.4);
    cairo_set_line_width(cr, 1);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 8);
    return cr;
}

void CairoFinish(cairo_t* cr, cairo_surface_t* pdf) {
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
}

void CairoEllipse(cairo_t* cr, double x, double y, double rx, double ry, double from, double to) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, std::max(rx, 0.5), std::max(ry, 0.5));
    cairo_arc(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
}

// One record as cairo's own figure; a flood fill is left to the caller.
void CairoRecord(cairo_t* cr, const VectorRecord& r) {
    SetColour(cr, r.colour);
    switch (r.kind) {
    case KindLine:
        cairo_move_to(cr, r.x1, r.y1);
        cairo_line_to(cr, r.x2, r.y2);
        cairo_stroke(cr);
        break;
    case KindRectangle:
        cairo_rectangle(cr, r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
        cairo_stroke(cr);
        break;
    case KindCircle:
    case KindFilledCircle:
        CairoEllipse(cr, r.x1, r.y1, r.radius, r.radius * 0.4167, 0, 2 * M_PI);
        if (r.kind == KindCircle) cairo_stroke(cr);
        else cairo_fill(cr);
        break;
    case KindArc:
        CairoEllipse(cr, r.x1, r.y1, r.radiusX, r.radius, -r.endAngle * M_PI / 180, -r.startAngle * M_PI / 180);
        cairo_stroke(cr);
        break;
    case KindFilledBox:
        cairo_rectangle(cr, r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
        cairo_fill(cr);
        break;
    case KindCharacter: {
        const char text[2] = {static_cast<char>(r.character), 0};
        cairo_move_to(cr, r.x1, r.y1 + 7);
        cairo_show_text(cr, text);
        break;
    }
    default: break;
    }
}

// The peer: the same records as cairo's own figures, one primitive each (a
// flood fill fills the rectangle it lies in), onto a PDF stream that is
// thrown away.
void BM_CairoPeerPdf(benchmark::State& state) {
    FillVectorStore(SheetWidth(), SheetHeight());
    for (auto _ : state) {
        cairo_surface_t* pdf = nullptr;
        cairo_t* cr = CairoSheetPage(pdf);
        const VectorRecord* lastBox = nullptr;
        for (uint16_t i = 1; i <= UsedCount; ++i) {
            const VectorRecord& r = *Drawing[i];
            CairoRecord(cr, r);
            if (r.kind == KindRectangle) lastBox = &r;
            if (r.kind == KindFloodFill && lastBox != nullptr) {
                cairo_rectangle(cr, lastBox->x1, lastBox->y1, lastBox->x2 - lastBox->x1, lastBox->y2 - lastBox->y1);
                cairo_fill(cr);
            }
        }
        CairoFinish(cr, pdf);
    }
    ReleaseAll();
}
BENCHMARK(BM_CairoPeerPdf)->Unit(benchmark::kMillisecond);

// The acceptance-style sheet (bench_sheet.h): records of every kind over the
// whole sheet and 20 flood fills in open parts of it, each bounded by its
// page's view, as a PDF (wanted under 250 ms, 60 MB at the peak and 2 MB of
// file) and an SVG, and cairo drawing the same figures (a fill as its page's
// view) as its PDF, the peer of the PDF's time.
void BM_AcceptanceSheetPdf(benchmark::State& state) { SheetPdfFigures(state, FillAcceptance); }
BENCHMARK(BM_AcceptanceSheetPdf)->Unit(benchmark::kMillisecond);

void BM_AcceptanceSheetSvg(benchmark::State& state) { SheetSvgFigures(state, FillAcceptance); }
BENCHMARK(BM_AcceptanceSheetSvg)->Unit(benchmark::kMillisecond);

void BM_CairoPeerAcceptancePdf(benchmark::State& state) {
    FillAcceptance();
    const int viewW = SheetWidth() - PageXTable[LastPageCol], viewH = SheetHeight() - PageYTable[LastPageRow];
    for (auto _ : state) {
        cairo_surface_t* pdf = nullptr;
        cairo_t* cr = CairoSheetPage(pdf);
        for (uint16_t i = 1; i <= UsedCount; ++i) {
            const VectorRecord& r = *Drawing[i];
            CairoRecord(cr, r);
            if (r.kind == KindFloodFill) {
                cairo_rectangle(cr, PageXTable[r.pageCol], PageYTable[r.pageRow], viewW, viewH);
                cairo_fill(cr);
            }
        }
        CairoFinish(cr, pdf);
    }
    ReleaseAll();
}
BENCHMARK(BM_CairoPeerAcceptancePdf)->Unit(benchmark::kMillisecond);

// The hostile drawings, full size: 10000 filled boxes over the whole sheet
// in turn in every colour and pattern, each changing its outline and the
// part of its inside its page shows; and a comb of 60 lines on the middle
// page flooded by the same blank fill 9940 times. Each wanted under a
// second as SVG and as PDF.
void FillSheetBoxes() {
    StartExportMachine(AdapterVga);
    SetFeedExhaustLimit(0);
    for (int i = 0; i < DrawingTableSize; ++i) {
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = KindFilledBox;
        r.x2 = static_cast<int16_t>(SheetWidth() - 1);
        r.y2 = static_cast<int16_t>(SheetHeight() - 1);
        r.pageCol = r.pageRow = 1;
        r.colour = static_cast<uint16_t>(1 + i % 15);
        r.fillPattern = static_cast<uint16_t>(1 + i % 11);
    }
}

void FillComb() {
    StartExportMachine(AdapterVga);
    SetFeedExhaustLimit(0);
    constexpr int Col = 15, Row = 40, Teeth = 60;
    const int x = PageXTable[Col], y = PageYTable[Row];
    for (int i = 0; i < DrawingTableSize; ++i) {
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        r.pageCol = Col;
        r.pageRow = Row;
        r.colour = 1;
        if (i < Teeth) {
            r.kind = KindLine;
            r.x1 = r.x2 = static_cast<int16_t>(x + 8 * i);
            r.y1 = static_cast<int16_t>(y);
            r.y2 = static_cast<int16_t>(y + 150);
        } else {
            r.kind = KindFloodFill;
            r.x1 = static_cast<int16_t>(x + 60);
            r.y1 = static_cast<int16_t>(y + 50);
            r.fillPattern = 0;
        }
    }
}

// 10000 circles round one centre in seven radii of about 2000 in turn, a
// colour each time: each ring's box is most of the sheet, its pixels a thin
// curve, and nearly every ring ends under a later one.
void FillRings() {
    StartExportMachine(AdapterVga);
    SetFeedExhaustLimit(0);
    for (int i = 0; i < DrawingTableSize; ++i) {
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = KindCircle;
        r.x1 = 2300;
        r.y1 = 2000;
        r.pageCol = r.pageRow = 1;
        r.colour = static_cast<uint16_t>(1 + i % 15);
        r.radius = static_cast<uint16_t>(2000 + i % 7);
    }
}

void BM_RingsSvg(benchmark::State& state) { SheetSvgFigures(state, FillRings); }
BENCHMARK(BM_RingsSvg)->Unit(benchmark::kMillisecond);

void BM_RingsPdf(benchmark::State& state) { SheetPdfFigures(state, FillRings); }
BENCHMARK(BM_RingsPdf)->Unit(benchmark::kMillisecond);

void BM_SheetBoxesSvg(benchmark::State& state) { SheetSvgFigures(state, FillSheetBoxes); }
BENCHMARK(BM_SheetBoxesSvg)->Unit(benchmark::kMillisecond);

void BM_SheetBoxesPdf(benchmark::State& state) { SheetPdfFigures(state, FillSheetBoxes); }
BENCHMARK(BM_SheetBoxesPdf)->Unit(benchmark::kMillisecond);

void BM_CombSvg(benchmark::State& state) { SheetSvgFigures(state, FillComb); }
BENCHMARK(BM_CombSvg)->Unit(benchmark::kMillisecond);

void BM_CombPdf(benchmark::State& state) { SheetPdfFigures(state, FillComb); }
BENCHMARK(BM_CombPdf)->Unit(benchmark::kMillisecond);

}  // namespace
