// Erase, restore and delete by count, and the pick erase. Erase and restore
// only move the insertion point (UsedCount); delete moves the erased records
// down over the deleted ones and releases the blocks left over at the end.
#include "store/erase.h"

#include <cstdlib>
#include <string>

#include "formats/record_geometry.h"
#include "platform/graphics.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/bitmap_font.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

constexpr const char* CountQuestion = "How many vectors: ";
constexpr int CountDigits = 4;
constexpr int16_t PickReach = 5;   // pixels around a first point that still hit it

constexpr PopupColours CountColours{{15, 1}, {1, 0}, 1, {3, 1}};

// The number typed, 1 for an empty entry; false when Esc was pressed.
bool AskCount(uint16_t& n) {
    HideCursor();
    // The two-colour prompt is wider: its bitmap font doubles every dot.
    int16_t right = 340, entryX = 240;
    if (!TwoColourMode) {
        const int16_t w = static_cast<int16_t>(TextWidth(CountQuestion));
        right = static_cast<int16_t>(w + 73);
        entryX = static_cast<int16_t>(w - 27);
    }
    OpenPopup(50, 30, right, 40, CountColours);
    BitmapText(CountQuestion, 31, 31, Pick(CountColours.text), FontMode);
    const std::string text = InputLine(entryX, 1, Pick(CountColours.text), Pick(CountColours.fill), InputDigits, CountDigits, 1);
    ClosePopup();
    SelectDrawingArea();
    ApplyDrawingAttributes();
    ShowCursor();
    if (text == EscapeMarker) return false;
    n = text.empty() ? 1 : static_cast<uint16_t>(std::atoi(text.c_str()));
    return true;
}

}  // namespace

void EraseVectors(EraseMode mode, uint16_t n) {
    if (n == 0 && mode != EraseRestoreAll && !AskCount(n)) return;
    const uint16_t used = UsedCount, allocated = AllocatedCount;
    switch (mode) {
    case EraseRestore:
        if (used == allocated) return;
        SetUsedCount(static_cast<uint16_t>(used + n < allocated ? used + n : allocated));
        break;
    case EraseHide:
        if (used == 0) return;
        SetUsedCount(static_cast<uint16_t>(n >= used ? 0 : used - n));
        break;
    case EraseRestoreAll:
        if (used == allocated) return;
        SetUsedCount(allocated);
        break;
    case EraseDelete:
        if (used == 0) return;
        DeleteVisibleRecords(n < used ? n : used);
        break;
    default: return;
    }
    RedrawAll();
}

uint16_t PickRecord(int16_t x, int16_t y) {
    for (uint16_t i = 1; i <= UsedCount; ++i) {
        // Only the first point counts, whatever the kind.
        const RecordPoint p = PointsOf(*Drawing[i]).at[0];
        if (p.x - PickReach <= x && x <= p.x + PickReach && p.y - PickReach <= y && y <= p.y + PickReach) return i;
    }
    return 0;
}

void PickErase(int16_t x, int16_t y) {
    if (UsedCount == 0) return;
    const uint16_t i = PickRecord(x, y);
    if (i != 0) EraseVectors(EraseHide, static_cast<uint16_t>(UsedCount - i + 1));
}
