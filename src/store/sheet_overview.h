// Ctrl-O, the overview: the used part of the sheet (the pages that hold
// records, with a margin of one page) drawn over the drawing area, scaled to
// fit it, each page that holds records framed, the page shown now filled and
// every record drawn small where it lies. The pointer picks a page, named on the
// overview's last line; a left click shows it, Esc or a right click goes
// back to the page shown before. A key the DOS program never read.
#pragma once

#include <cstdint>

#include "store/pages.h"

// Which pages hold records: a record belongs to the page it was made on (its
// page stamp, held inside the sheet).
struct SheetUse {
    bool used[LastPageCol + 1][LastPageRow + 1];
    int16_t firstCol, lastCol, firstRow, lastRow;   // the used pages' span; 0 when none is used
};
void ReadSheetUse(SheetUse& use);

// Where the overview puts the pages: cols by rows pages from (firstCol,
// firstRow), page k of a row from left + k * width / cols (drawing-area
// coordinates), and so on down.
struct OverviewLayout {
    int16_t firstCol, firstRow, cols, rows;
    int16_t left, top, width, height;
};
// The used span and the page shown, with a margin of one page, held inside
// the sheet, fitted to the drawing area
// above the overview's text line, no page larger than it is on the screen.
OverviewLayout LayOutOverview(const SheetUse& use);
// The page under drawing-area point (x, y); false off the pages.
bool OverviewPageAt(const OverviewLayout& layout, int16_t x, int16_t y, int16_t& col, int16_t& row);
// The screen rectangle of a page of the layout (drawing-area coordinates).
void OverviewPageBox(const OverviewLayout& layout, int16_t col, int16_t row, int16_t& x1, int16_t& y1,
                     int16_t& x2, int16_t& y2);

// Draws the overview into the drawing area (for the command and for its
// benchmark).
void DrawOverview(const SheetUse& use, const OverviewLayout& layout);

// The command: draws, follows the pointer, and shows the page picked.
void ShowOverview();
