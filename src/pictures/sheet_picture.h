// The pictures the export tool (and the page) make of a schematic, drawn by
// the editor's own repaint on the emulated PC: the drawing area as the
// editor shows it with a page current, or the whole sheet at once on a
// surface of its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Colour numbers, row after row; the picture is the part from (left, top)
// of width x height pixels.
struct Picture {
    std::vector<uint8_t> pixels;
    int stride = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool twoColour = false;

    const uint8_t* Row(int y) const {
        return pixels.data() + static_cast<size_t>(top + y) * static_cast<size_t>(stride) + static_cast<size_t>(left);
    }
    uint8_t At(int x, int y) const { return Row(y)[x]; }
};

// Blank columns and rows kept around the drawn part of the whole sheet.
constexpr int SheetMarginX = 8;
constexpr int SheetMarginY = 4;

// The watcher told around each record as it is drawn (store/redraw.h).
class RecordWatcher;

// The drawing area exactly as the editor's repaint leaves it with page
// (col, row) current: the same culling by page stamps, fills held to the view.
void RenderView(int16_t col, int16_t row, Picture& out, RecordWatcher* watcher = nullptr);

// Every record in order at its world position on a surface as large as the
// sheet: no culling, fills held to what is drawn and to the sheet's edge.
// The picture is the drawn part with a small margin, inside the sheet; an
// empty drawing gives the first page's view, blank.
void RenderSheet(Picture& out, RecordWatcher* watcher = nullptr);

// The sheet's size in world pixels: from page (1, 1) to the far corner of the
// view of the last page.
int SheetWidth();
int SheetHeight();
