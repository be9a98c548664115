// The sheet's page grid, the mapping between screen, drawing-area and world
// coordinates, and the four scroll steps.
#pragma once

#include <cstdint>

#include "state/drawing_area.h"
#include "state/editor_state.h"

// A page is PageStepX by PageStepY world pixels; the sheet has LastPageCol
// columns and LastPageRow rows of them, numbered from 1.
constexpr int16_t PageStepX = 160, PageStepY = 50;
constexpr int16_t LastPageCol = 26, LastPageRow = 81;

extern const int16_t PageXTable[LastPageCol + 1];   // 1..26: PageStepX * (k - 1)
extern const int16_t PageYTable[LastPageRow + 1];   // 1..81: PageStepY * (k - 1)

// World coordinates shown at the drawing area's top-left pixel.
inline int16_t PageXOffset() { return PageXTable[PageCol]; }
inline int16_t PageYOffset() { return PageYTable[PageRow]; }

int16_t ColumnOfX(int16_t x);
int16_t RowOfY(int16_t y);
// Shows page (col, row), each held inside the sheet, as a scroll step to it
// would: repainted, the tools' overlays following. Nothing happens when that
// page is shown already.
void ShowPage(int16_t col, int16_t row);
// A page asked for from outside the program (the web page's overview): kept
// until the main loop's next pass, which shows it when no figure is being
// dragged, so it never cuts into a command.
void RequestPage(int16_t col, int16_t row);
void ShowRequestedPage();
// Whether a page asked for from outside is waiting.
bool PageRequested();
// Stamps a record with the page that holds its first point, as a record
// moved on the sheet (a replicated copy) is stamped.
struct VectorRecord;
void RestampRecord(VectorRecord& r);
// Stamps a record that a group edit moved, mirrored or pasted where the
// page shown holds it with the page shown, as a record drawn there is
// stamped; one whose first point lies beyond that page's view as
// RestampRecord does. The stamp bounds a fill in the whole-sheet pictures,
// so a fill edited in place keeps the region the screen shows it filling.
void StampOnPageShown(VectorRecord& r);
void ScrollLeft();
void ScrollRight();
void ScrollUp();
void ScrollDown();

