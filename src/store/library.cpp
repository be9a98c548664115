// The component library: F6/F7 capture into the library buffer, the capture
// frame, library files and the placement outline. A library file is read
// whole into scratch memory and checked before the buffer is touched, so a
// wrong, oversized or truncated file leaves the component in memory as it
// was; saving goes through a temporary file like every save.
#include "store/library.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formats/byte_source.h"
#include "formats/library_format.h"
#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/xor_draw.h"
#include "state/configuration.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/file_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

LibraryHeader ComponentHeader{};
int16_t GhostX1 = 0, GhostY1 = 0, GhostX2 = 0, GhostY2 = 0;

namespace {

constexpr PopupColours LoadTitle = {{2, 1}, {15, 0}, 5, {8, 1}};

// The drawing area's width and height less a margin, which the ghost frame
// is centred in.
constexpr int16_t CentringWidth = 635;
constexpr int16_t CentringHeight = 170;

// Where placement keeps the pointer: screen rectangle, and the cursor shape.
constexpr int16_t PlacementMinX = 12, PlacementMinY = 38;
constexpr int16_t PlacementMaxX = 627, PlacementMaxY = 187;
constexpr int PlacementCursor = 4;

std::string EnteredLibraryName;

std::string LibraryPath(const std::string& name) { return LibraryDirectory + name + ".LIB"; }

bool NameCancelled(const std::string& name) { return name.empty() || name == EscapeMarker; }

// Replaces the buffer's records with count new ones, each filled by fill(k, record).
template <typename Fill>
void FillLibrary(uint16_t count, Fill fill) {
    ReleaseLibrary();
    for (uint16_t k = 1; k <= count; ++k) {
        LibraryBuffer[k] = static_cast<VectorRecord*>(GetMem(VectorRecordSize));
        fill(k, *LibraryBuffer[k]);
    }
    LibraryCount = count;
    ComponentHeader.recordCount = count;
}

// A pin's line, drawing-area coordinates.
struct PinLine {
    int16_t x1, y1, x2, y2;
};

// The line of pin i (0-based) at the ghost frame; false for no line.
bool PinLineOf(int i, PinLine& l) {
    const LibraryHeader& h = ComponentHeader;
    const auto px = static_cast<int16_t>(h.pinX[i] - h.captureMinX + GhostX1);
    const auto py = static_cast<int16_t>(h.pinY[i] - h.captureMinY + GhostY1);
    // Extended lines run to the area's edge unless the frame stands too near
    // it; XOR and the kernel reach the edge at slightly different places.
    const bool two = TwoColourMode;
    switch (h.pinDirection[i]) {
    case 'U':
        if (!ExtendedPins) l = {px, static_cast<int16_t>(GhostY1 - 5), px, py};
        else if (GhostY1 >= (two ? 5 : -23)) l = {px, 0, px, py};
        else return false;
        return true;
    case 'D':
        if (!ExtendedPins) l = {px, py, px, static_cast<int16_t>(GhostY2 + 5)};
        else if (GhostY2 <= (two ? 165 : 166)) l = {px, py, px, static_cast<int16_t>(two ? 170 : 169)};
        else return false;
        return true;
    case 'L':
        if (!ExtendedPins) l = {static_cast<int16_t>(GhostX1 - 10), py, px, py};
        else if (GhostX1 >= (two ? 10 : 11)) l = {static_cast<int16_t>(two ? 0 : 1), py, px, py};
        else return false;
        return true;
    case 'R':
        if (!ExtendedPins) l = {px, py, static_cast<int16_t>(GhostX2 + 10), py};
        else if (GhostX2 <= (two ? 625 : 650)) l = {px, py, 635, py};
        else return false;
        return true;
    default: return false;
    }
}

}  // namespace

void StartCapture() {
    if (CaptureStarted || CaptureFramePending) {
        AlarmBeep();
        return;
    }
    CaptureStarted = true;
    CaptureStart = UsedCount;
}

void EndCapture() {
    if (!CaptureStarted || CaptureFramePending || UsedCount <= CaptureStart ||
        UsedCount - CaptureStart > LibraryTableSize) {
        AlarmBeep();
        return;
    }
    const auto n = static_cast<uint16_t>(UsedCount - CaptureStart);
    const uint16_t from = CaptureStart;
    FillLibrary(n, [from](uint16_t k, VectorRecord& r) {
        std::memcpy(&r, Drawing[from + k], VectorRecordSize);
        r.pageCol = 0;
        r.pageRow = 0;
    });
    CaptureStart = UsedCount;
    CaptureStarted = false;
    CaptureFramePending = true;
    ToolMode = ToolRectangle;
}

void SetCaptureFrame() {
    LibraryHeader& h = ComponentHeader;
    int16_t x1 = static_cast<int16_t>(AnchorX + PageXOffset());
    int16_t y1 = static_cast<int16_t>(AnchorY + PageYOffset());
    int16_t x2 = static_cast<int16_t>(PointerX + PageXOffset());
    int16_t y2 = static_cast<int16_t>(PointerY + PageYOffset());
    h.captureMinX = x1 < x2 ? x1 : x2;
    h.captureMaxX = x1 < x2 ? x2 : x1;
    h.captureMinY = y1 < y2 ? y1 : y2;
    h.captureMaxY = y1 < y2 ? y2 : y1;
    for (int i = 0; i < MaxPins; ++i) {
        h.pinX[i] = 0;
        h.pinY[i] = 0;
    }
}

void SaveLibrary() {
    AskFileName(EnteredLibraryName, FileKindLibrary);
    if (NameCancelled(EnteredLibraryName)) return;
    const std::string path = LibraryPath(EnteredLibraryName);
    if (!MayReplaceFile(path, 128)) return;

    // Records the buffer no longer holds (released after a placement) are
    // never written: the count says what follows.
    uint16_t n = 0;
    while (n < LibraryCount && n < LibraryTableSize && LibraryBuffer[n + 1] != nullptr) ++n;
    const std::vector<uint8_t> bytes = EncodeLibrary(ComponentHeader, LibraryBuffer + 1, n);
    SaveWholeFile(path, bytes.data(), bytes.size(), 1);
}

void CentreGhost() {
    const LibraryHeader& h = ComponentHeader;
    const int w = std::abs(h.captureMaxX - h.captureMinX);
    const int hgt = std::abs(h.captureMaxY - h.captureMinY);
    const int x = (CentringWidth - w) / 2;
    const int y = (CentringHeight - hgt) / 2;
    GhostX1 = static_cast<int16_t>(x < 0 ? 0 : x);
    GhostY1 = static_cast<int16_t>(y < 0 ? 0 : y);
    GhostX2 = static_cast<int16_t>(GhostX1 + w);
    GhostY2 = static_cast<int16_t>(GhostY1 + hgt);
}

void LoadLibrary() {
    HideCursor();
    OpenPopup(30, 20, 150, 30, LoadTitle);
    OutTextXY(2, 1, "LOAD LIBRARY");
    AskFileName(EnteredLibraryName, FileKindLibrary);
    ClosePopup();
    WaitButtonsUp();   // a click answering the prompt's offer is not a placement click
    if (NameCancelled(EnteredLibraryName)) {
        ShowCursor();
        return;
    }
    CurrentLibraryName = EnteredLibraryName;
    HideCursor();
    SaveDrawingArea();

    const std::string path = LibraryPath(EnteredLibraryName);
    DosFile f;
    Assign(f, path);
    Reset(f, 1);
    CheckIoStatus();
    if (LastIoStatus != IoOk) {
        ShowIoError(path);
        ShowCursor();
        return;
    }

    // The file is read and checked whole first; the buffer changes only
    // when the whole component is there.
    ByteSource source = DosFileSource(f);
    const LibraryRead read = ReadLibrary(source);
    Close(f);
    IoResult();
    if (read.verdict != LibraryVerdict::Whole) {
        if (read.verdict == LibraryVerdict::EndedEarly) ReportIoStatus(DosReadPastEnd, path);
        else AlarmBeep();
        ShowCursor();
        return;
    }

    ComponentHeader = read.header;
    FillLibrary(read.header.recordCount,
                [&read](uint16_t k, VectorRecord& r) { r = read.records[static_cast<size_t>(k - 1)]; });
    CentreGhost();

    // The component alone, until a key.
    SelectDrawingArea();
    ClearViewPort();
    Redraw(true, 1, LibraryCount, false, false);
    OutTextXY(2, 2, "Total Vectors = " + std::to_string(LibraryCount));
    WaitKey();
    RedrawAll();

    // The pointer starts at the frame's corner taken as a screen position,
    // so until it moves it stands 2 pixels left of and 28 above it.
    HideCursor();
    SetPointerLimits(PlacementMinX, PlacementMinY, PlacementMaxX, PlacementMaxY);
    SetCursorShape(PlacementCursor);
    SetPointerPos(GhostX1, GhostY1);
    ShowCursor();

    // A capture still under way is abandoned, as Esc would: otherwise the
    // first right click would take the outline for its awaited frame.
    CaptureStarted = false;
    CaptureFramePending = false;
    ToolMode = ToolPlacement;
    RubberBandActive = true;
    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(1);
    DrawLibraryOutline();
}

void PlaceLibraryRecord(VectorRecord& w) {
    w.pageCol = static_cast<uint16_t>(PageCol);
    w.pageRow = static_cast<uint16_t>(PageRow);
    const int dx = GhostX1 + PageXOffset() - ComponentHeader.captureMinX;
    const int dy = GhostY1 + PageYOffset() - ComponentHeader.captureMinY;
    w.x1 = static_cast<int16_t>(w.x1 + dx);
    w.x2 = static_cast<int16_t>(w.x2 + dx);
    w.y1 = static_cast<int16_t>(w.y1 + dy);
    w.y2 = static_cast<int16_t>(w.y2 + dy);
}

void DrawLibraryOutline() {
    if (TwoColourMode) Rectangle(GhostX1, GhostY1, GhostX2, GhostY2);
    else XorRectangle(GhostX1, GhostY1, GhostX2, GhostY2, DrawingAreaLeft, DrawingAreaTop);
    const int pins = ComponentHeader.pinCount < 0 ? 0 : ComponentHeader.pinCount;
    for (int i = 0; i < pins && i < MaxPins; ++i) {
        PinLine l{};
        if (!PinLineOf(i, l)) continue;
        if (TwoColourMode) {
            Line(l.x1, l.y1, l.x2, l.y2);
        } else {
            XorLine(static_cast<int16_t>(l.x1 + DrawingAreaLeft), static_cast<int16_t>(l.y1 + DrawingAreaTop),
                    static_cast<int16_t>(l.x2 + DrawingAreaLeft), static_cast<int16_t>(l.y2 + DrawingAreaTop), 1);
        }
    }
}
