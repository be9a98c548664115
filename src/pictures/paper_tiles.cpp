// Cutting the sheet's picture into pages of paper (see paper_tiles.h).
#include "pictures/paper_tiles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/graphics.h"
#include "state/drawing_area.h"

namespace {

// A screen page's width: what fills the paper's width at scale 1.
constexpr int ScreenPageWidth = DrawingAreaRight - DrawingAreaLeft + 1;

}  // namespace

// Clips each shape to the half-open window and moves it to the tile's own origin, keeping the
// shapes' order so later ones still paint over earlier ones.
bool CutTile(const VectorPicture& picture, int left, int top, int width, int height, VectorPicture& tile) {
    // Clears whatever the caller's tile held, so tile must not be the same object as picture.
    tile = VectorPicture{};
    tile.width = width;
    tile.height = height;
    tile.twoColour = picture.twoColour;
    // A pattern's dot at x is (x - patternX) & 7 in either picture.
    tile.patternX = picture.patternX - left;
    tile.patternY = picture.patternY - top;
    bool drawn = false;
    for (const VectorShape& shape : picture.shapes) {
        VectorShape part{shape.colour, shape.pattern, {}};
        for (const PixelRect& r : shape.rects) {
            const int x1 = std::max(r.x, left), y1 = std::max(r.y, top);
            const int x2 = std::min(r.x + r.w, left + width), y2 = std::min(r.y + r.h, top + height);
            if (x1 < x2 && y1 < y2) part.rects.push_back(PixelRect{x1 - left, y1 - top, x2 - x1, y2 - y1});
        }
        if (part.rects.empty()) continue;
        // A solid fill in colour 0 stays on the tile, where it can cover earlier shapes, but does
        // not by itself make the tile count as drawn.
        drawn = drawn || shape.colour != 0 || shape.pattern != SolidFill;
        tile.shapes.push_back(std::move(part));
    }
    // Each character on the tile its cell's corner lies on.
    for (const TextRun& t : picture.texts) {
        if (t.y < top || t.y >= top + height) continue;
        const int n = static_cast<int>(t.bytes.size());
        // Both divisions round up to the first cell starting at or past an edge. With t.x 10,
        // cells 8 wide and left 30, (20 + 7) / 8 gives character 3, at x 34. The next tile's first
        // equals this one's last, so no character is repeated or lost.
        const int first = std::clamp((left - t.x + t.cellWidth - 1) / std::max(t.cellWidth, 1), 0, n);
        const int last = std::clamp((left + width - t.x + t.cellWidth - 1) / std::max(t.cellWidth, 1), 0, n);
        if (first >= last) continue;
        TextRun part = t;
        part.x = t.x + first * t.cellWidth - left;
        part.y = t.y - top;
        part.bytes = t.bytes.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
        tile.texts.push_back(std::move(part));
        drawn = true;
    }
    return drawn;
}

std::vector<PdfPage> PaperTiles(const VectorPicture& sheet, PaperSheet paper, int scale, const std::string& name) {
    const PrintableArea room = PrintableAreaOf(paper);
    const double pixelWidth = room.width / ScreenPageWidth * std::max(scale, 1);
    // Rounded down to whole pixels that fit the room; at least 1, or the loops below would not
    // advance.
    const int tileW = std::max(1, static_cast<int>(std::floor(room.width / pixelWidth)));
    // On landscape A4 at scale 1 a pixel is about 1.21 by 2.91 points, so 508.28 points of height
    // hold 174 rows.
    const int tileH = std::max(1, static_cast<int>(std::floor(room.height / (pixelWidth * PixelShape()))));
    std::vector<PdfPage> pages;
    for (int top = 0; top < sheet.height; top += tileH)
        for (int left = 0; left < sheet.width; left += tileW) {
            PdfPage page;
            if (!CutTile(sheet, left, top, std::min(tileW, sheet.width - left), std::min(tileH, sheet.height - top),
                         page.picture))
                continue;
            // A width above 0 makes WritePage place the tile at this scale, so narrower edge tiles
            // are not enlarged to fit.
            page.pixelWidth = pixelWidth;
            page.framed = true;
            pages.push_back(std::move(page));
        }
    if (pages.empty()) {
        PdfPage page;
        CutTile(sheet, 0, 0, std::min(tileW, sheet.width), std::min(tileH, sheet.height), page.picture);
        page.pixelWidth = pixelWidth;
        page.framed = true;
        pages.push_back(std::move(page));
    }
    // Captions wait until blank tiles are dropped, so numbering has no gaps and the total is
    // right.
    const std::string of = " of " + std::to_string(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) pages[i].caption = name + ", page " + std::to_string(i + 1) + of;
    return pages;
}
