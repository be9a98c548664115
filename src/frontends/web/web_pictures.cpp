// The page's pictures of the drawing (see web_pictures.h).
#include "frontends/web/web_pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "circuit/circuit_files.h"
#include "formats/host_text.h"
#include "pictures/sheet_picture.h"
#include "pictures/svg_file.h"
#include "pictures/vector_export.h"
#include "pictures/vector_picture.h"
#include "frontends/shared/window_title.h"
#include "frontends/web/web_frontend.h"
#include "platform/document_status.h"
#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "platform/host_read.h"
#include "platform/video.h"
#include "store/drawing_circuit.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"

namespace {

// The most pixels a picture at the 4:3 shape may have (a canvas of 128 MB).
constexpr int64_t MonitorShapePixelsMax = 32 * 1024 * 1024;

struct PictureState {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};
PictureState P;
std::string SvgText;
std::string PdfBytes;

// Colour numbers (w x h, stride bytes a row) to RGBA rows at the monitor's
// shape, as the export tool's PNG has them: a pixel is 640 x 3 / (200 x 4)
// times as tall as wide, the height rounded to the nearest row, and each
// row the emulated row under its top edge.
const uint32_t* ToPage(const uint8_t* rows, size_t stride, int w, int h, bool twoColour) {
    constexpr int64_t TallUnits = ScreenWidth * MonitorShapeY, WideUnits = ScreenHeight * MonitorShapeX;
    int outH = static_cast<int>((h * TallUnits + WideUnits / 2) / WideUnits);
    const bool shaped = static_cast<int64_t>(w) * outH <= MonitorShapePixelsMax;
    if (!shaped) outH = h;
    P.width = w;
    P.height = outH;
    P.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(outH));
    for (int y = 0; y < outH; ++y) {
        const int row = shaped ? std::min(static_cast<int>(y * WideUnits / TallUnits), h - 1) : y;
        const uint8_t* src = rows + static_cast<size_t>(row) * stride;
        uint32_t* out = P.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) out[x] = PageRgba(src[x], twoColour);
    }
    return P.pixels.data();
}

}  // namespace

const uint32_t* TakeViewPicture() {
    return ToPage(&Screen.pixels[DrawingAreaTop][DrawingAreaLeft], ScreenWidth, DrawingAreaRight - DrawingAreaLeft + 1,
                  DrawingAreaBottom - DrawingAreaTop + 1, Screen.twoColour);
}

const uint32_t* TakeSheetPicture() {
    const GraphicsController controller = Gc;
    SaveGraphicsKernel();
    Picture sheet;
    RenderSheet(sheet);
    RestoreGraphicsKernel();
    Gc = controller;
    return ToPage(sheet.Row(0), static_cast<size_t>(sheet.stride), sheet.width, sheet.height, sheet.twoColour);
}

// The document's title, as the export tool names it by the file: the
// drawing's file name (the long one of a file drive C: shows under an
// alias), or the program's before it has one.
std::string SvgTitle() {
    return Document.fileName.empty() ? std::string(ProgramTitle) : DrawingNameAsUtf8(Document.fileName, Document.hostName);
}

namespace {

// Draws a picture of the drawing (draw does it) and puts back what the
// screen held (the view is drawn again on the screen, record by record
// under the vector collector, over a rubber band or a menu), the kernel's
// state and the graphics controller.
template <class Draw>
void KeepingTheScreen(Draw draw) {
    const GraphicsController controller = Gc;
    SaveGraphicsKernel();
    std::vector<uint8_t> shown(&Screen.pixels[0][0], &Screen.pixels[0][0] + sizeof Screen.pixels);
    const uint32_t version = Screen.version;
    draw();
    std::copy(shown.begin(), shown.end(), &Screen.pixels[0][0]);
    Screen.version = version;
    RestoreGraphicsKernel();
    Gc = controller;
}

const std::string& Svg(bool wholeSheet) {
    VectorPicture picture;
    KeepingTheScreen([&] {
        if (wholeSheet) VectorSheet(picture);
        else VectorView(PageCol, PageRow, picture);
    });
    SvgText = SvgDocument(picture, ColourScheme::Screen, SvgTitle());
    return SvgText;
}

// The PDF as the export tool writes it (its defaults: paper colours, A4),
// through a file of the page's memory.
const std::string& Pdf(bool wholeSheet) {
    constexpr const char* PdfPath = "/tmp/telmox-page.pdf";
    VectorExport what;
    what.view = !wholeSheet;
    what.col = PageCol;
    what.row = PageRow;
    what.scheme = ColourScheme::Paper;
    what.name = SvgTitle();
    what.creator = ProgramTitle;
    std::string reason;
    bool written = false;
    KeepingTheScreen([&] { written = WriteSchematicPdf(PdfPath, what, reason); });
    PdfBytes.clear();
    std::vector<uint8_t> bytes;
    if (written && ReadHostFileStart(PdfPath, SIZE_MAX, bytes) == HostRead::Read) PdfBytes.assign(bytes.begin(), bytes.end());
    std::remove(PdfPath);
    return PdfBytes;
}

}  // namespace

const std::string& TakeViewSvg() { return Svg(false); }
const std::string& TakeSheetSvg() { return Svg(true); }
const std::string& TakeViewPdf() { return Pdf(false); }
const std::string& TakeSheetPdf() { return Pdf(true); }

int PictureWidth() { return P.width; }
int PictureHeight() { return P.height; }

const std::string& TakeCircuitFile(const std::string& name) {
    static std::string text;
    text.clear();
    const CircuitFileKind* kind = CircuitFileNamed(name);
    if (kind == nullptr) return text;
    // The drive's files are read while the program waits in a poll, with no
    // file of its own open; its last I/O status is kept as it was.
    const int status = IoResult();
    const DrawingCircuit d = ReadDrawingCircuit();
    SetIoStatus(status);
    text = kind->write(d.circuit, {SvgTitle(), std::string(ProgramTitle)});
    return text;
}
