// The component library: the buffer that holds one component, its save and
// "Get library", and where the component stands while it is placed. A
// library file is read and checked whole (formats/library_format.h) before
// the buffer is touched, so a wrong, oversized or truncated file leaves the
// component in memory as it was; saving goes through a temporary file like
// every save.
#include "store/library.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formats/byte_source.h"
#include "formats/library_format.h"
#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "state/configuration.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/file_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

LibraryHeader ComponentHeader{};
int16_t GhostX1 = 0, GhostY1 = 0, GhostX2 = 0, GhostY2 = 0;
void (*BeginPlacement)() = nullptr;

namespace {

constexpr PopupColours LoadTitle = {{2, 1}, {15, 0}, 5, {8, 1}};

// The drawing area's width and height less a margin, which the ghost frame
// is centred in.
constexpr int16_t CentringWidth = 635;
constexpr int16_t CentringHeight = 170;

std::string EnteredLibraryName;

std::string LibraryPath(const std::string& name) { return LibraryDirectory + name + ".LIB"; }

bool NameCancelled(const std::string& name) { return name.empty() || name == EscapeMarker; }

// The name prompt of "Get library"; false (the cursor shown again) when it
// was cancelled.
bool AskLibraryName() {
    HideCursor();
    OpenPopup(30, 20, 150, 30, LoadTitle);
    OutTextXY(2, 1, "LOAD LIBRARY");
    AskFileName(EnteredLibraryName, FileKindLibrary);
    ClosePopup();
    WaitButtonsUp();   // a click answering the prompt's offer is not a placement click
    if (!NameCancelled(EnteredLibraryName)) return true;
    ShowCursor();
    return false;
}

// The component alone in the drawing area, until a key; then the drawing.
void PreviewComponent() {
    SelectDrawingArea();
    ClearViewPort();
    Redraw({.range = true, .first = 1, .last = LibraryCount, .library = true});
    OutTextXY(2, 2, "Total Vectors = " + std::to_string(LibraryCount));
    WaitKey();
    RedrawAll();
}

}  // namespace

void ReplaceLibrary(const std::vector<VectorRecord>& records) {
    ReleaseLibrary();
    const auto count = static_cast<uint16_t>(records.size());
    for (uint16_t k = 1; k <= count; ++k) {
        LibraryBuffer[k] = static_cast<VectorRecord*>(GetMem(VectorRecordSize));
        *LibraryBuffer[k] = records[k - 1u];
    }
    LibraryCount = count;
    ComponentHeader.recordCount = count;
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
    if (!AskLibraryName()) return;
    CurrentLibraryName = EnteredLibraryName;
    HideCursor();
    SaveDrawingArea();

    const std::string path = LibraryPath(EnteredLibraryName);
    DosFile f;
    if (!OpenToRead(f, path, 1)) {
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
    ReplaceLibrary(read.records);
    CentreGhost();
    PreviewComponent();
    // Placement begins: the outline follows the pointer from now on.
    if (BeginPlacement != nullptr) BeginPlacement();
}

namespace {

// The side a pin's lead leaves by, mirrored.
struct MirroredSide {
    MirrorAxis axis;
    char from, to;
};
constexpr MirroredSide MirroredSides[] = {
    {MirrorAxis::LeftRight, 'L', 'R'}, {MirrorAxis::LeftRight, 'R', 'L'},
    {MirrorAxis::UpsideDown, 'U', 'D'}, {MirrorAxis::UpsideDown, 'D', 'U'},
};

}  // namespace

void MirrorComponent(MirrorAxis axis) {
    LibraryHeader& h = ComponentHeader;
    const bool across = axis == MirrorAxis::LeftRight;
    const int32_t sum = across ? h.captureMinX + h.captureMaxX : h.captureMinY + h.captureMaxY;
    uint16_t n = 0;
    while (n < LibraryCount && n < LibraryTableSize && LibraryBuffer[n + 1] != nullptr) ++n;
    MirrorGroup(LibraryBuffer + 1, n, axis, sum);
    const int pins = std::clamp<int>(h.pinCount, 0, MaxPins);
    for (int i = 0; i < pins; ++i) {
        // The header is packed: its fields are read and written by value.
        if (across) h.pinX[i] = static_cast<int16_t>(sum - h.pinX[i]);
        else h.pinY[i] = static_cast<int16_t>(sum - h.pinY[i]);
        for (const MirroredSide& m : MirroredSides) {
            if (m.axis == axis && h.pinDirection[i] == m.from) {
                h.pinDirection[i] = m.to;
                break;
            }
        }
    }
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
