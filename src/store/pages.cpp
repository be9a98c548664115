// The sheet's page grid: 26 page columns of 160 pixels and 81 page rows of
// 50 pixels. The drawing area always shows the sheet from the top-left corner
// of the current page; scrolling moves that page by ScrollFactor pages.
#include "store/pages.h"

#include "formats/vector_record.h"
#include "platform/graphics.h"
#include "state/configuration.h"
#include "state/drawing_area.h"
#include "store/overlays.h"
#include "store/redraw.h"
#include "toolkit/mouse.h"

// The snap grid rounds the pointer in the drawing area; it is the world's
// grid only because every page starts on a grid point.
static_assert(PageStepX % GridStepX == 0 && PageStepY % GridStepY == 0, "a page step is a whole number of grid steps");

// Entry 0 is not a page; entry k is the world offset of page k.
const int16_t PageXTable[LastPageCol + 1] = {
    0, 0, 160, 320, 480, 640, 800, 960, 1120, 1280,
    1440, 1600, 1760, 1920, 2080, 2240, 2400, 2560, 2720, 2880,
    3040, 3200, 3360, 3520, 3680, 3840, 4000,
};

const int16_t PageYTable[LastPageRow + 1] = {
    0, 0, 50, 100, 150, 200, 250, 300, 350, 400,
    450, 500, 550, 600, 650, 700, 750, 800, 850, 900,
    950, 1000, 1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400,
    1450, 1500, 1550, 1600, 1650, 1700, 1750, 1800, 1850, 1900,
    1950, 2000, 2050, 2100, 2150, 2200, 2250, 2300, 2350, 2400,
    2450, 2500, 2550, 2600, 2650, 2700, 2750, 2800, 2850, 2900,
    2950, 3000, 3050, 3100, 3150, 3200, 3250, 3300, 3350, 3400,
    3450, 3500, 3550, 3600, 3650, 3700, 3750, 3800, 3850, 3900,
    3950, 4000,
};

namespace {

// Moves a page number by delta pages, held inside 1..last. Returns false
// when the page already stands at the edge the step goes towards: such a
// request does nothing at all, not even a redraw.
bool StepPage(int16_t& page, int delta, int16_t last) {
    if ((delta < 0 && page <= 1) || (delta > 0 && page >= last)) return false;
    int next = page + delta;
    if (next < 1) next = 1;
    if (next > last) next = last;
    page = static_cast<int16_t>(next);
    return true;
}

// The repaint after the page changed from (oldX, oldY).
void RepaintMoved(int16_t oldX, int16_t oldY) {
    RedrawAll();
    Overlays.scrolled(static_cast<int16_t>(oldX - PageXOffset()), static_cast<int16_t>(oldY - PageYOffset()));
}

void Scroll(int16_t& page, int direction, int16_t last) {
    int16_t oldX = PageXOffset();
    int16_t oldY = PageYOffset();
    int factor = ScrollFactor < 1 ? 1 : ScrollFactor;
    if (!StepPage(page, direction * factor, last)) return;
    RepaintMoved(oldX, oldY);
}

int16_t HeldIn(int v, int16_t last) { return static_cast<int16_t>(v < 1 ? 1 : v > last ? last : v); }

// 0: nothing asked for.
int16_t RequestedCol = 0, RequestedRow = 0;

}  // namespace

int16_t ColumnOfX(int16_t x) {
    for (int16_t k = LastPageCol; k > 1; --k) {
        if (PageXTable[k] <= x) return k;
    }
    return 1;
}

int16_t RowOfY(int16_t y) {
    for (int16_t k = LastPageRow; k > 1; --k) {
        if (PageYTable[k] <= y) return k;
    }
    return 1;
}

void ShowPage(int16_t col, int16_t row) {
    col = HeldIn(col, LastPageCol);
    row = HeldIn(row, LastPageRow);
    if (col == PageCol && row == PageRow) return;
    const int16_t oldX = PageXOffset(), oldY = PageYOffset();
    PageCol = col;
    PageRow = row;
    RepaintMoved(oldX, oldY);
}

void RequestPage(int16_t col, int16_t row) {
    RequestedCol = HeldIn(col, LastPageCol);
    RequestedRow = HeldIn(row, LastPageRow);
}

bool PageRequested() { return RequestedCol != 0; }

void ShowRequestedPage() {
    if (RequestedCol == 0) return;
    const int16_t col = RequestedCol, row = RequestedRow;
    RequestedCol = RequestedRow = 0;
    ShowPage(col, row);
}

void RestampRecord(VectorRecord& r) {
    r.pageCol = static_cast<uint16_t>(ColumnOfX(r.x1));
    r.pageRow = static_cast<uint16_t>(RowOfY(r.y1));
}

void StampOnPageShown(VectorRecord& r) {
    constexpr int ViewWidth = DrawingAreaRight - DrawingAreaLeft + 1, ViewHeight = DrawingAreaBottom - DrawingAreaTop + 1;
    const int x = r.x1 - PageXOffset(), y = r.y1 - PageYOffset();
    if (x < 0 || x >= ViewWidth || y < 0 || y >= ViewHeight) {
        RestampRecord(r);
        return;
    }
    r.pageCol = static_cast<uint16_t>(PageCol);
    r.pageRow = static_cast<uint16_t>(PageRow);
}

void ScrollLeft() { Scroll(PageCol, -1, LastPageCol); }
void ScrollRight() { Scroll(PageCol, 1, LastPageCol); }
void ScrollUp() { Scroll(PageRow, -1, LastPageRow); }
void ScrollDown() { Scroll(PageRow, 1, LastPageRow); }
