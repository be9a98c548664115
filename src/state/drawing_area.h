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
