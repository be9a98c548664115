// The sheet's page grid, the mapping between screen, drawing-area and world
// coordinates, and the four scroll steps.
#pragma once

#include <cstdint>

#include "state/drawing_area.h"
#include "state/editor_state.h"

extern const int16_t PageXTable[27];   // 1..26: 160 * (k - 1)
extern const int16_t PageYTable[82];   // 1..81: 50 * (k - 1)

// World coordinates shown at the drawing area's top-left pixel.
inline int16_t PageXOffset() { return PageXTable[PageCol]; }
inline int16_t PageYOffset() { return PageYTable[PageRow]; }

int16_t ColumnOfX(int16_t x);
int16_t RowOfY(int16_t y);
void ScrollLeft();
void ScrollRight();
void ScrollUp();
void ScrollDown();

