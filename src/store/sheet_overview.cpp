// The overview of the sheet (see sheet_overview.h).
#include "store/sheet_overview.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "formats/record_geometry.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/xor_draw.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "store/overlays.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"

namespace {

constexpr int16_t AreaWidth = DrawingAreaRight - DrawingAreaLeft + 1;    // 636
constexpr int16_t AreaHeight = DrawingAreaBottom - DrawingAreaTop + 1;   // 170
// The last line names the page under the pointer.
constexpr int16_t TextLineHeight = 10;
// 170 - 10 - 1 gives 159 map rows, 0 to 158. Row 159 stays blank between the map and the label,
// whose text starts at row 161.
constexpr int16_t MapHeight = AreaHeight - TextLineHeight - 1;
constexpr int16_t TextLineY = MapHeight + 2;

// The overview's colours in both display classes.
constexpr ModeColour UsedFrame = {3, 1};
constexpr ModeColour ShownPage = {14, 1};
constexpr ModeColour LabelText = {15, 1};
constexpr int ShownPagePattern = 9;   // a close dot, so the records stay visible on it in two-colour mode

// Widens first..last by margin on both sides, held to 1..limit, then stores the start and returns
// the count. Pages 3..5 with margin 1 and limit 26 give from = 2 and a count of 5; 1..1 gives from
// = 1 and a count of 2.
int16_t Span(int16_t first, int16_t last, int16_t margin, int16_t limit, int16_t& from) {
    from = static_cast<int16_t>(std::max(1, first - margin));
    const int16_t to = static_cast<int16_t>(std::min<int>(limit, last + margin));
    return static_cast<int16_t>(to - from + 1);
}

// Position of page index k (0-based) of n along a side of length size.
int16_t Edge(int k, int n, int16_t size) { return static_cast<int16_t>(k * size / n); }

std::string PageLabel(int16_t col, int16_t row) {
    char text[40];
    std::snprintf(text, sizeof text, "Page %d,%d", col, row);
    return text;
}

// Wipes rows 160 to 169 before writing, so a shorter label leaves nothing of a longer one behind.
// The map above is not touched, so the label can change without a repaint.
void DrawLabel(const std::string& text) {
    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(0);
    for (int y = TextLineY - 1; y < AreaHeight; ++y) Line(0, y, AreaWidth - 1, y);
    SetColor(Pick(LabelText));
    OutTextXY(2, TextLineY, text);
}

// The hovered page's frame, XORed (16-colour modes only).
void XorPage(const OverviewLayout& l, int16_t col, int16_t row) {
    // Column 0 stands for no page, so the first hover has no old frame to remove. Drawing the same
    // frame a second time takes it off again, so each call that shows one needs a matching call
    // with the same page.
    if (TwoColourMode || col == 0) return;
    int16_t x1, y1, x2, y2;
    OverviewPageBox(l, col, row, x1, y1, x2, y2);
    XorRectangle(x1, y1, x2, y2, DrawingAreaLeft, DrawingAreaTop);
}

}  // namespace

void ReadSheetUse(SheetUse& use) {
    // The caller's structure is reset first. firstCol then stays 0 for an empty drawing, which is
    // how LayOutOverview tells that no page is used.
    use = SheetUse{};
    for (uint16_t i = 1; i <= UsedCount; ++i) {
        const VectorRecord& w = *Drawing[i];
        // The stamps index the used table, so a page number outside the sheet is counted on the
        // nearest edge page instead of indexing past the table.
        const int16_t col = static_cast<int16_t>(std::clamp<int>(w.pageCol, 1, LastPageCol));
        const int16_t row = static_cast<int16_t>(std::clamp<int>(w.pageRow, 1, LastPageRow));
        use.used[col][row] = true;
        if (use.firstCol == 0) {
            use.firstCol = use.lastCol = col;
            use.firstRow = use.lastRow = row;
        }
        use.firstCol = std::min(use.firstCol, col);
        use.lastCol = std::max(use.lastCol, col);
        use.firstRow = std::min(use.firstRow, row);
        use.lastRow = std::max(use.lastRow, row);
    }
}

OverviewLayout LayOutOverview(const SheetUse& use) {
    OverviewLayout l{};
    // The page shown is always on the overview, so it can be marked.
    const bool any = use.firstCol != 0;
    // Without records the range is just the current page; otherwise it is stretched to take that
    // page in.
    const int16_t firstCol = any ? std::min(use.firstCol, PageCol) : PageCol;
    const int16_t lastCol = any ? std::max(use.lastCol, PageCol) : PageCol;
    const int16_t firstRow = any ? std::min(use.firstRow, PageRow) : PageRow;
    const int16_t lastRow = any ? std::max(use.lastRow, PageRow) : PageRow;
    l.cols = Span(firstCol, lastCol, 1, LastPageCol, l.firstCol);
    // One page of margin on each side, where the sheet has one, lets the user pick an empty page
    // next to the used ones.
    l.rows = Span(firstRow, lastRow, 1, LastPageRow, l.firstRow);
    // Each side is scaled on its own and never enlarged beyond the pages' real size. A small range
    // therefore fills only part of the area and is centred below.
    l.width = static_cast<int16_t>(std::min<int>(AreaWidth, l.cols * PageStepX));
    l.height = static_cast<int16_t>(std::min<int>(MapHeight, l.rows * PageStepY));
    l.left = static_cast<int16_t>((AreaWidth - l.width) / 2);
    l.top = static_cast<int16_t>((MapHeight - l.height) / 2);
    return l;
}

// The inverse of OverviewPageBox, in the same drawing area coordinates. For 3 columns over 10
// pixels the edges are 0, 3, 6 and 10: offset 5 gives (6 * 3 - 1) / 10 = 1, offset 6 gives 20 / 10
// = 2. Outside the map col and row are left alone, and ShowOverview relies on that.
bool OverviewPageAt(const OverviewLayout& l, int16_t x, int16_t y, int16_t& col, int16_t& row) {
    if (x < l.left || y < l.top || x >= l.left + l.width || y >= l.top + l.height) return false;
    // The page k whose Edge(k) <= offset < Edge(k + 1).
    col = static_cast<int16_t>(l.firstCol + ((x - l.left + 1) * l.cols - 1) / l.width);
    row = static_cast<int16_t>(l.firstRow + ((y - l.top + 1) * l.rows - 1) / l.height);
    return true;
}

// Corners are inclusive: each box ends one pixel before the next one's edge, so the pages meet
// without gap or overlap. Three columns over 10 pixels become 0..2, 3..5 and 6..9, the last taking
// the spare pixel.
void OverviewPageBox(const OverviewLayout& l, int16_t col, int16_t row, int16_t& x1, int16_t& y1, int16_t& x2,
                     int16_t& y2) {
    const int c = col - l.firstCol, r = row - l.firstRow;
    x1 = static_cast<int16_t>(l.left + Edge(c, l.cols, l.width));
    x2 = static_cast<int16_t>(l.left + Edge(c + 1, l.cols, l.width) - 1);
    y1 = static_cast<int16_t>(l.top + Edge(r, l.rows, l.height));
    y2 = static_cast<int16_t>(l.top + Edge(r + 1, l.rows, l.height) - 1);
}

// Painted from back to front: the fill of the current page, the frames of the used pages, then the
// records, so that the fill hides neither frames nor records.
void DrawOverview(const SheetUse& use, const OverviewLayout& l) {
    SelectDrawingArea();
    ClearViewPort();
    SetLineStyle(SolidLn, 0, NormWidth);
    int16_t x1, y1, x2, y2;
    OverviewPageBox(l, PageCol, PageRow, x1, y1, x2, y2);
    if (PageCol >= l.firstCol && PageCol < l.firstCol + l.cols && PageRow >= l.firstRow &&
        PageRow < l.firstRow + l.rows) {
        SetColor(Pick(ShownPage));
        DrawFilledBox(x1, y1, x2, y2, ShownPagePattern, Pick(ShownPage));
    }
    SetColor(Pick(UsedFrame));
    for (int16_t c = l.firstCol; c < l.firstCol + l.cols; ++c) {
        for (int16_t r = l.firstRow; r < l.firstRow + l.rows; ++r) {
            if (!use.used[c][r]) continue;
            OverviewPageBox(l, c, r, x1, y1, x2, y2);
            Rectangle(x1, y1, x2, y2);
        }
    }
    // The records at the overview's scale, in their colours, clipped to the
    // pages it shows: lines and rectangles as themselves, the rest a dot at
    // the first point.
    const int worldLeft = PageXTable[l.firstCol], worldTop = PageYTable[l.firstRow];
    const int worldWidth = l.cols * PageStepX, worldHeight = l.rows * PageStepY;
    // Clamping to worldWidth - 1 before scaling keeps the result inside the map. With a world 1000
    // wide on 500 pixels, the last position 999 gives 999 * 500 / 1000 = 499.
    const auto mapX = [&](int x) { return l.left + std::clamp(x - worldLeft, 0, worldWidth - 1) * l.width / worldWidth; };
    const auto mapY = [&](int y) { return l.top + std::clamp(y - worldTop, 0, worldHeight - 1) * l.height / worldHeight; };
    // The sheet's last column and row reach past their page step (a view is
    // wider and taller than a step): what lies out there is drawn at the
    // overview's edge.
    const int worldRight = l.firstCol + l.cols - 1 == LastPageCol ? INT16_MAX + 1 : worldLeft + worldWidth;
    // INT16_MAX + 1 is an int above any 16-bit coordinate, so on the last row no point fails the
    // lower bound.
    const int worldBottom = l.firstRow + l.rows - 1 == LastPageRow ? INT16_MAX + 1 : worldTop + worldHeight;
    const auto inside = [&](int x, int y) { return x >= worldLeft && y >= worldTop && x < worldRight && y < worldBottom; };
    for (uint16_t i = 1; i <= UsedCount; ++i) {
        const VectorRecord& w = *Drawing[i];
        const RecordPoints p = PointsOf(w);
        const RecordPoint a = p.at[0], b = p.at[p.count - 1];
        // One end inside is enough to draw the record; mapX and mapY pull the other end to the
        // map's edge.
        if (!inside(a.x, a.y) && !inside(b.x, b.y)) continue;
        // Colour 0 is what DrawLabel wipes with and would not show on the background, so such
        // records are drawn in 15.
        SetColor(TwoColourMode ? 1 : (w.colour == 0 ? 15 : w.colour));
        if (w.kind == KindLine) Line(mapX(a.x), mapY(a.y), mapX(b.x), mapY(b.y));
        else if (p.count == 2) Rectangle(mapX(a.x), mapY(a.y), mapX(b.x), mapY(b.y));
        else PutPixel(mapX(a.x), mapY(a.y), GetColor());
    }
    DrawLabel(PageLabel(PageCol, PageRow));
}

// Lays out the map once, then polls keys and pointer until Esc, the right button or a left click
// on a page. The layout stays valid throughout, since nothing in the loop changes the drawing or
// the current page.
void ShowOverview() {
    SheetUse use;
    ReadSheetUse(use);
    const OverviewLayout layout = LayOutOverview(use);
    HideCursor();
    Overlays.takeOff();
    DrawOverview(use, layout);
    ShowCursor();
    // A button still held from opening the overview would otherwise pick a page or close it at
    // once.
    WaitButtonsUp();

    int16_t hoverCol = 0, hoverRow = 0, pickedCol = 0, pickedRow = 0;
    for (;;) {
        uint8_t key = 0;
        if (KeyPressed()) {
            key = ReadKey();
            // An extended key arrives as 0 followed by a second byte. That byte is dropped here,
            // or the next pass would take it for a key of its own.
            if (key == 0) ReadKey();
        }
        if (key == EscKey) break;
        ReadPointer();
        if (PointerButtons == RightButton) {
            WaitButtonsUp();
            break;
        }
        // Both start at 0 on each pass, so moving off the map counts as a change: the old frame
        // goes and the label returns to the current page.
        int16_t col = 0, row = 0;
        const bool on = OverviewPageAt(layout, PointerX, PointerY, col, row);
        if (col != hoverCol || row != hoverRow) {
            // The cursor is off while the frames change, so its own pixels are not mixed into the
            // XOR.
            HideCursor();
            XorPage(layout, hoverCol, hoverRow);
            hoverCol = col;
            hoverRow = row;
            XorPage(layout, hoverCol, hoverRow);
            DrawLabel(on ? PageLabel(col, row) : PageLabel(PageCol, PageRow));
            ShowCursor();
        }
        if (PointerButtons == LeftButton && on) {
            // Waiting for the release keeps this click from also acting on the drawing once the
            // overview is gone.
            WaitButtonsUp();
            pickedCol = col;
            pickedRow = row;
            break;
        }
    }
    // The drawing back, on the page picked or the one shown before.
    if (pickedCol != 0 && (pickedCol != PageCol || pickedRow != PageRow)) {
        ShowPage(pickedCol, pickedRow);
    } else {
        // The overview has painted over the drawing area, so it needs a repaint even when the page
        // stays the same.
        RedrawAll();
    }
}
