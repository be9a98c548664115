// The drawing area: the part of the screen below the menu bar in which the
// sheet is shown and every tool works. Pointer positions, anchors and tool
// state are kept relative to its top-left corner; world coordinates add the
// current page's offsets to that.
#pragma once

#include <cstdint>

// Screen corners of the drawing area, both included.
constexpr int16_t DrawingAreaLeft = 2;
constexpr int16_t DrawingAreaTop = 28;
constexpr int16_t DrawingAreaRight = 637;
constexpr int16_t DrawingAreaBottom = 197;

// Kernel viewport := the drawing area, clipping on. Called after every dialog
// and full-screen view that moved the viewport elsewhere.
void SelectDrawingArea();

// The two-colour save of the drawing area. Two-colour mode has no XOR path
// for rubber bands, so a clean copy of the area's B800h memory is kept and
// copied back over a temporary figure: bank rows 14..99 of each bank, less
// the very last byte. The start-up allocates the two buffers; both calls do
// nothing in 16-colour mode or before the buffers exist.
constexpr uint16_t LineSaveSize = 6879;
extern uint8_t* EvenLineSave;
extern uint8_t* OddLineSave;
void SaveDrawingArea();
void RestoreDrawingArea();
