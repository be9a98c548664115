// Repainting the drawing area from the store. The screen keeps no state of
// its own: every change of view, every erase, restore or load replays the
// visible records in order through the graphics kernel.
#include "store/redraw.h"

#include <cstring>
#include <string>

#include "formats/record_geometry.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/overlays.h"
#include "store/pages.h"
#include "store/transient_mark.h"
#include "store/vector_store.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"

namespace {

// Records made more than this many pages away from the current page lie
// outside the view whatever their coordinates: they are skipped unseen.
constexpr int CullPages = 3;

}  // namespace

bool NearCurrentPage(const VectorRecord& w) {
    return w.pageCol >= PageCol - CullPages && w.pageCol <= PageCol + CullPages &&
           w.pageRow >= PageRow - CullPages && w.pageRow <= PageRow + CullPages;
}

void DrawRecord(const VectorRecord& w, int16_t originX, int16_t originY) {
    int col = w.colour;
    if (TwoColourMode && col > 1) col = 1;
    SetKernelLineStyle(w.lineStyle);
    SetColor(col);
    const VectorRecord v = SeenFrom(w, originX, originY);
    switch (v.kind) {
    case KindRectangle: Rectangle(v.x1, v.y1, v.x2, v.y2); break;
    case KindFilledBox: DrawFilledBox(v.x1, v.y1, v.x2, v.y2, static_cast<int16_t>(v.fillPattern), static_cast<int16_t>(col)); break;
    case KindCircle: Circle(v.x1, v.y1, v.radius); break;
    case KindFilledCircle: DrawFilledCircle(v.x1, v.y1, static_cast<int16_t>(v.radius)); break;
    case KindLine: Line(v.x1, v.y1, v.x2, v.y2); break;
    case KindArc: Ellipse(v.x1, v.y1, v.startAngle, v.endAngle, v.radiusX, v.radius); break;
    case KindCharacter:
        // A character whose corner lies left of or above the area is left
        // out whole; one running off the right or bottom edge is clipped.
        if (v.x1 >= 0 && v.y1 >= 0) OutTextXY(v.x1, v.y1, std::string(1, static_cast<char>(v.character)));
        break;
    case KindFloodFill:
        SetFillStyle(v.fillPattern, col);
        FloodFill(v.x1, v.y1, col);
        ApplyDrawingAttributes();
        break;
    default: break;  // a cleared record, or a kind this program does not know
    }
}

void Redraw(const RedrawRequest& request) {
    HideCursor();
    Overlays.takeOff();
    if (request.fullScreen) ClearDevice();
    SelectDrawingArea();
    uint16_t first = request.first, last = request.last;
    if (!request.range) {
        ClearViewPort();
        first = 1;
        last = UsedCount;
    }
    // Only positions that hold a record are read, whatever range was asked for.
    VectorRecord* const* table = request.library ? LibraryBuffer : Drawing;
    uint16_t tableSize = request.library ? LibraryTableSize : DrawingTableSize;
    if (first < 1) first = 1;
    if (last > tableSize) last = tableSize;

    uint8_t* const screen = &Screen.pixels[0][0];
    ViewPortType area{};
    GetViewSettings(area);
    auto* w = static_cast<VectorRecord*>(GetMem(VectorRecordSize));
    for (uint32_t i = first; i <= last; ++i) {
        if (table[i] == nullptr) continue;
        std::memcpy(w, table[i], VectorRecordSize);
        if (request.library) PlaceLibraryRecord(*w);   // shown where placing it would store it
        if (!NearCurrentPage(*w)) continue;
        if (request.watcher != nullptr) request.watcher->Before(*w, PageXOffset(), PageYOffset(), area, screen, ScreenWidth);
        DrawRecord(*w, PageXOffset(), PageYOffset());
        if (request.watcher != nullptr) request.watcher->After(*w, screen, ScreenWidth);
    }
    FreeMem(w, VectorRecordSize);

    if (request.fullScreen) {
        WaitKey();
    } else {
        SaveDrawingArea();  // the rubber band restores this fresh picture
    }
    Overlays.putBack();
    SelectDrawingArea();
    ApplyDrawingAttributes();
    ShowCursor();
}

uint32_t DrawingAreaHash() {
    return ScreenAreaHash(DrawingAreaLeft, DrawingAreaTop, DrawingAreaRight, DrawingAreaBottom);
}

void DrawFilledBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t pattern, int16_t colour) {
    Rectangle(x1, y1, x2, y2);
    const RecordBox inside = FilledBoxInside(x1, y1, x2, y2);
    int l = inside.left, r = inside.right, t = inside.top, b = inside.bottom;
    // The inside is held to the viewport the box is drawn in: the drawing
    // area in the editor, the whole sheet for the export tool.
    ViewPortType area{};
    GetViewSettings(area);
    l += area.x1; r += area.x1;
    t += area.y1; b += area.y1;
    if (r < area.x1 || l > area.x2 || b < area.y1 || t > area.y2) return;
    if (l < area.x1) l = area.x1;
    if (r > area.x2) r = area.x2;
    if (t < area.y1) t = area.y1;
    if (b > area.y2) b = area.y2;
    // Wiping the inside first gives the fill a region free of borders, so it
    // covers the whole inside whatever was drawn there before.
    SetFillStyle(pattern, colour);
    SetViewPort(l, t, r, b, true);
    ClearViewPort();
    FloodFill(0, 0, colour);
    SetViewPort(area.x1, area.y1, area.x2, area.y2, area.clip);
}

void DrawFilledCircle(int16_t x, int16_t y, int16_t r) {
    // What concentric circles of radius r down to 0 cover, one span a row:
    // a huge circle in a loaded file costs the rows it shows, not its radius
    // times its circumference.
    SolidDisc(x, y, r);
}
