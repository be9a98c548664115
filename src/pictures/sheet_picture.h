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
    // Of the whole sheet drawn under a work budget: how many costly records
    // were drawn plainly (see RenderSheet).
    int plainRecords = 0;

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
// sheet, none culled. A fill (a flood fill, the inside of a filled box) is
// held, as on the screen, to the drawing area of the page it was made on:
// the rectangle the editor fills when that page is shown (a stamp off the
// page grid counts as the nearest page); the outlines and lines reach as far
// as they go, held to the sheet's edge. The picture is the drawn part (the
// pixels holding a colour, and every character's cell, so a label's text
// stays whole where its last glyphs are blank) with a small margin, inside
// the sheet; an empty drawing gives the first page's view, blank.
//
// pixelBudget bounds the work on any drawing (a thumbnail of a hostile file):
// the pixels the costly records (fills, filled boxes and filled circles) may
// cover between them, each counted by its box. Once a record would go over
// it, it and the costly records after it are drawn plainly: a filled box or
// circle as its outline, a flood fill not at all; out.plainRecords counts them.
constexpr long NoBudget = -1;
void RenderSheet(Picture& out, RecordWatcher* watcher = nullptr, long pixelBudget = NoBudget);

// The sheet's size in world pixels: from page (1, 1) to the far corner of the
// view of the last page.
int SheetWidth();
int SheetHeight();
