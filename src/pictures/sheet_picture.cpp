// Pictures of the schematic in the store, drawn through the editor's repaint
// (see sheet_picture.h). The whole sheet is drawn by lending the graphics
// kernel a surface of the sheet's size with the drawing area's corner at the
// same place as on the screen, so fill patterns fall on the same pixels as
// they do when page (1, 1) is shown.
#include "pictures/sheet_picture.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "formats/record_geometry.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"

namespace {

// The drawing area's rectangle on the screen.
ViewPortType DrawingArea() {
    SelectDrawingArea();
    ViewPortType area{};
    GetViewSettings(area);
    return area;
}

// The sheet's viewport and where a record's own page lies on it.
struct SheetArea {
    ViewPortType sheet;
    int viewW, viewH;   // the drawing area's size: a page's view

    // The view of page (col, row), a stamp off the grid held to it, as the
    // viewport it is on the sheet's surface; and that view's top-left in world pixels.
    ViewPortType PageView(const VectorRecord& w, int16_t& worldX, int16_t& worldY) const {
        const int col = std::clamp<int>(w.pageCol, 1, LastPageCol), row = std::clamp<int>(w.pageRow, 1, LastPageRow);
        worldX = PageXTable[col];
        worldY = PageYTable[row];
        return ViewPortType{sheet.x1 + worldX, sheet.y1 + worldY, sheet.x1 + worldX + viewW - 1,
                            sheet.y1 + worldY + viewH - 1, true};
    }
};

bool IsFill(const VectorRecord& w) { return w.kind == KindFloodFill || w.kind == KindFilledBox; }

long BoxArea(long x1, long y1, long x2, long y2, const ViewPortType& within) {
    const long w = std::min<long>(std::max(x1, x2), within.x2) - std::max<long>(std::min(x1, x2), within.x1) + 1;
    const long h = std::min<long>(std::max(y1, y2), within.y2) - std::max<long>(std::min(y1, y2), within.y1) + 1;
    return w > 0 && h > 0 ? w * h : 0;
}

// The pixels a costly record may cover, counted by its box (0 for the
// cheap kinds, whose work is held to a few rows or columns of the sheet).
long CostOf(const VectorRecord& w, const SheetArea& a) {
    int16_t px = 0, py = 0;
    const ViewPortType page = a.PageView(w, px, py);
    const ViewPortType world{page.x1 - a.sheet.x1, page.y1 - a.sheet.y1, page.x2 - a.sheet.x1, page.y2 - a.sheet.y1, true};
    switch (w.kind) {
    case KindFloodFill: return static_cast<long>(a.viewW) * a.viewH;
    case KindFilledBox: return BoxArea(w.x1, w.y1, w.x2, w.y2, world);
    case KindFilledCircle: {
        const ViewPortType sheet{0, 0, a.sheet.x2 - a.sheet.x1, a.sheet.y2 - a.sheet.y1, true};
        return BoxArea(long{w.x1} - w.radius, long{w.y1} - w.radius, long{w.x1} + w.radius, long{w.y1} + w.radius, sheet);
    }
    default: return 0;
    }
}

// A record on the sheet; a fill held to its own page's view.
void DrawOnSheet(const VectorRecord& w, const SheetArea& a) {
    if (!IsFill(w)) {
        DrawRecord(w, 0, 0);
        return;
    }
    if (w.kind == KindFilledBox) {
        // The outline reaches as far as it goes; drawn again with the inside
        // below, where it writes the same pixels.
        VectorRecord outline = w;
        outline.kind = KindRectangle;
        DrawRecord(outline, 0, 0);
    }
    int16_t worldX = 0, worldY = 0;
    const ViewPortType page = a.PageView(w, worldX, worldY);
    SetViewPort(page.x1, page.y1, page.x2, page.y2, true);
    DrawRecord(w, worldX, worldY);
    SetViewPort(a.sheet.x1, a.sheet.y1, a.sheet.x2, a.sheet.y2, true);
}

// A costly record over the budget, drawn plainly: a filled shape's outline.
void DrawPlainly(const VectorRecord& w) {
    VectorRecord plain = w;
    if (w.kind == KindFilledBox) plain.kind = KindRectangle;
    else if (w.kind == KindFilledCircle) plain.kind = KindCircle;
    else return;
    DrawRecord(plain, 0, 0);
}

bool RowBlank(const uint8_t* p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

}  // namespace

int SheetWidth() {
    const ViewPortType area = DrawingArea();
    return PageXTable[std::size(PageXTable) - 1] + (area.x2 - area.x1 + 1);
}

int SheetHeight() {
    const ViewPortType area = DrawingArea();
    return PageYTable[std::size(PageYTable) - 1] + (area.y2 - area.y1 + 1);
}

void RenderView(int16_t col, int16_t row, Picture& out, RecordWatcher* watcher) {
    PageCol = col;
    PageRow = row;
    Redraw({.watcher = watcher});
    const ViewPortType area = DrawingArea();
    out.stride = ScreenWidth;
    out.pixels.assign(&Screen.pixels[0][0], &Screen.pixels[0][0] + ScreenWidth * ScreenHeight);
    out.left = area.x1;
    out.top = area.y1;
    out.width = area.x2 - area.x1 + 1;
    out.height = area.y2 - area.y1 + 1;
    out.twoColour = TwoColourMode;
}

void RenderSheet(Picture& out, RecordWatcher* watcher, long pixelBudget) {
    const ViewPortType area = DrawingArea();
    const int sheetW = SheetWidth(), sheetH = SheetHeight();
    // The kernel writes whole groups of 8 pixels: the surface's width is a multiple of 8.
    out.stride = (area.x1 + sheetW + 7) / 8 * 8;
    const int surfaceH = area.y1 + sheetH;
    out.pixels.assign(static_cast<size_t>(out.stride) * static_cast<size_t>(surfaceH), 0);
    out.twoColour = TwoColourMode;

    out.plainRecords = 0;

    SetDrawSurface(out.pixels.data(), out.stride, surfaceH);
    const SheetArea sheet{{area.x1, area.y1, area.x1 + sheetW - 1, area.y1 + sheetH - 1, true},
                          area.x2 - area.x1 + 1, area.y2 - area.y1 + 1};
    SetViewPort(sheet.sheet.x1, sheet.sheet.y1, sheet.sheet.x2, sheet.sheet.y2, true);
    ApplyDrawingAttributes();
    long budgetLeft = pixelBudget;
    // The cells of the characters drawn: text even where its glyphs are
    // blank (a space typed after a label, a glyph the font leaves empty).
    int cellsTop = sheetH, cellsBottom = -1, cellsLeft = sheetW, cellsRight = -1;
    for (uint16_t i = 1; i <= UsedCount; ++i) {
        if (Drawing[i] == nullptr) continue;
        const VectorRecord& w = *Drawing[i];
        if (w.kind == KindCharacter && w.x1 >= 0 && w.y1 >= 0 && w.x1 < sheetW && w.y1 < sheetH) {
            const RecordBox cell = ExtentOf(w);
            cellsLeft = std::min<int>(cellsLeft, cell.left);
            cellsTop = std::min<int>(cellsTop, cell.top);
            cellsRight = std::max<int>(cellsRight, std::min<int>(cell.right, sheetW - 1));
            cellsBottom = std::max<int>(cellsBottom, std::min<int>(cell.bottom, sheetH - 1));
        }
        if (watcher != nullptr) {
            int16_t worldX = 0, worldY = 0;
            watcher->Before(w, 0, 0, sheet.PageView(w, worldX, worldY), out.pixels.data(), out.stride);
        }
        const long cost = pixelBudget == NoBudget ? 0 : CostOf(w, sheet);
        if (cost > 0 && (out.plainRecords > 0 || cost > budgetLeft)) {
            ++out.plainRecords;
            DrawPlainly(w);
        } else {
            budgetLeft -= cost;
            DrawOnSheet(w, sheet);
        }
        if (watcher != nullptr) watcher->After(w, out.pixels.data(), out.stride);
    }
    SetDrawSurface(nullptr, 0, 0);
    SelectDrawingArea();
    ApplyDrawingAttributes();

    // The drawn part: the first and last rows and columns holding a colour,
    // and the characters' cells.
    int top = -1, bottom = -1, left = sheetW, right = -1;
    for (int y = 0; y < sheetH; ++y) {
        const uint8_t* p = out.pixels.data() + static_cast<size_t>(area.y1 + y) * out.stride + area.x1;
        if (RowBlank(p, sheetW)) continue;
        if (top < 0) top = y;
        bottom = y;
        int l = 0;
        while (p[l] == 0) ++l;
        int r = sheetW - 1;
        while (p[r] == 0) --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    if (cellsRight >= 0) {
        top = top < 0 ? cellsTop : std::min(top, cellsTop);
        bottom = std::max(bottom, cellsBottom);
        left = std::min(left, cellsLeft);
        right = std::max(right, cellsRight);
    }
    if (top < 0) {
        // Nothing drawn: the first page as the editor would show it.
        out.left = area.x1;
        out.top = area.y1;
        out.width = area.x2 - area.x1 + 1;
        out.height = area.y2 - area.y1 + 1;
        return;
    }
    left = std::max(left - SheetMarginX, 0);
    right = std::min(right + SheetMarginX, sheetW - 1);
    top = std::max(top - SheetMarginY, 0);
    bottom = std::min(bottom + SheetMarginY, sheetH - 1);
    out.left = area.x1 + left;
    out.top = area.y1 + top;
    out.width = right - left + 1;
    out.height = bottom - top + 1;
}
