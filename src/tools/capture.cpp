// The capture of a component into the library buffer (see capture.h).
#include "tools/capture.h"

#include <vector>

#include "state/editor_state.h"
#include "store/library.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/mouse.h"

// Two flags carry a capture through its stages: CaptureStarted from the mark to the copy, then
// CaptureFramePending while the frame is awaited. EndCapture swaps one for the other, and
// SetCaptureFrame, which tests neither, sets the bounds that the placement outline measures pins
// from.
void StartCapture() {
    if (CaptureStarted || CaptureFramePending) {
        AlarmBeep();
        return;
    }
    CaptureStarted = true;
    CaptureStart = UsedCount;
}

void EndCapture() {
    // Testing UsedCount against CaptureStart first also covers a drawing that has shrunk since the
    // mark.
    if (!CaptureStarted || CaptureFramePending || UsedCount <= CaptureStart ||
        UsedCount - CaptureStart > LibraryTableSize) {
        AlarmBeep();
        return;
    }
    // A component's records carry no page: placing a copy stamps it.
    std::vector<VectorRecord> records;
    // CaptureStart is the last record before the mark: with 10 marked and 13 used, records 11 to
    // 13 are copied.
    for (uint16_t i = CaptureStart + 1u; i <= UsedCount; ++i) {
        records.push_back(*Drawing[i]);
        records.back().pageCol = 0;
        records.back().pageRow = 0;
    }
    ReplaceLibrary(records);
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
    // Each axis is sorted separately, so the drag may run in any direction.
    h.captureMinX = x1 < x2 ? x1 : x2;
    h.captureMaxX = x1 < x2 ? x2 : x1;
    h.captureMinY = y1 < y2 ? y1 : y2;
    h.captureMaxY = y1 < y2 ? y2 : y1;
    for (int i = 0; i < MaxPins; ++i) {
        h.pinX[i] = 0;
        h.pinY[i] = 0;
    }
}
