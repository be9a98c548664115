// Pictures of the schematic in the store, drawn through the editor's repaint
// (see sheet_picture.h). The whole sheet is drawn by lending the graphics
// kernel a surface of the sheet's size with the drawing area's corner at the
// same place as on the screen, so fill patterns fall on the same pixels as
// they do when page (1, 1) is shown.
#include "pictures/sheet_picture.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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

void RenderSheet(Picture& out, RecordWatcher* watcher) {
    const ViewPortType area = DrawingArea();
    const int sheetW = SheetWidth(), sheetH = SheetHeight();
    // The kernel writes whole groups of 8 pixels: the surface's width is a multiple of 8.
    out.stride = (area.x1 + sheetW + 7) / 8 * 8;
    const int surfaceH = area.y1 + sheetH;
    out.pixels.assign(static_cast<size_t>(out.stride) * static_cast<size_t>(surfaceH), 0);
    out.twoColour = TwoColourMode;

    SetDrawSurface(out.pixels.data(), out.stride, surfaceH);
    SetViewPort(area.x1, area.y1, area.x1 + sheetW - 1, area.y1 + sheetH - 1, true);
    ApplyDrawingAttributes();
    for (uint16_t i = 1; i <= UsedCount; ++i) {
        if (Drawing[i] == nullptr) continue;
        if (watcher != nullptr) watcher->Before(*Drawing[i], 0, 0, out.pixels.data(), out.stride);
        DrawRecord(*Drawing[i], 0, 0);
        if (watcher != nullptr) watcher->After(*Drawing[i], out.pixels.data(), out.stride);
    }
    SetDrawSurface(nullptr, 0, 0);
    SelectDrawingArea();
    ApplyDrawingAttributes();

    // The drawn part: the first and last rows and columns holding a colour.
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
