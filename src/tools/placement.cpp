// Library placement. A placed copy is the library's records moved so that
// the capture frame's corner lands at the outline's corner on the current
// page, stored at the insertion point and drawn by a range redraw.
#include "tools/placement.h"

#include <cstring>
#include <cstdlib>

#include "platform/graphics.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"
#include "toolkit/alarm_beep.h"
#include "tools/component_outline.h"
#include "tools/group_selection.h"
#include "tools/guides.h"

namespace {

// The outline moves only while its right edge stays left of x 618 and its
// bottom edge above y 170 of the drawing area.
constexpr int16_t OutlineRightLimit = 618;
constexpr int16_t OutlineBottomLimit = 170;

}  // namespace

void PlacementStartShape() {
    SetLineStyle(SolidLn, 0, NormWidth);
    DrawLibraryOutline();
}

void PlacementTrackShape() {
    const auto w = static_cast<int16_t>(std::abs(GhostX2 - GhostX1));
    const auto h = static_cast<int16_t>(std::abs(GhostY2 - GhostY1));
    if (PointerX + w < OutlineRightLimit && PointerY + h < OutlineBottomLimit) {
        GhostX1 = PointerX;
        GhostY1 = PointerY;
        GhostX2 = static_cast<int16_t>(PointerX + w);
        GhostY2 = static_cast<int16_t>(PointerY + h);
    }
    DrawLibraryOutline();
}

bool PlacementCommitShape() {
    if (LibraryCount == 0) return true;   // an empty component places nothing
    uint16_t n = 0;
    while (n < LibraryCount && n < LibraryTableSize && LibraryBuffer[n + 1] != nullptr) ++n;
    if (n == 0) return true;
    // The whole copy or none of it: a component is never left half placed.
    if (!RoomForRecords(n)) {
        AlarmBeep();
        return false;
    }
    InsertRecord();
    const uint16_t first = UsedCount;
    for (uint16_t i = 1; i <= n; ++i) {
        VectorRecord& r = *Drawing[UsedCount];
        std::memcpy(&r, LibraryBuffer[i], VectorRecordSize);
        PlaceLibraryRecord(r);
        if (i < n) InsertRecord();
    }
    ShowCursor();
    Redraw({.range = true, .first = first, .last = UsedCount});
    HideCursor();
    return true;
}

void PlacementErase(bool) {
    if (!TwoColourMode) DrawLibraryOutline();   // still at the place it was drawn
}

void PlacementResume() { DrawLibraryOutline(); }

void PlacementCancel() {
    ReleaseLibrary();
    HideCursor();
    ResetPointerArea();
}

bool PlacementKey(const Band& band, uint8_t ch, uint8_t scan) {
    MirrorAxis axis{};
    if (!MirrorKeyAxis(ch, scan, axis)) return false;
    band.takeOff();
    MirrorComponent(axis);
    band.putBack();
    if (HorizontalGuide || VerticalGuide) ShowGuides();
    return true;
}

void PlacementScrolled() {
    HideCursor();
    SaveDrawingArea();
    DrawLibraryOutline();
}
