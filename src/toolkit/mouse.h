// The program's layer over the mouse driver: position in drawing-area
// coordinates, buttons, the shown flag that keeps the driver's counter from
// drifting, limits, the cross cursor and warping.
#pragma once

#include <cstdint>

#include "platform/mouse.h"

extern int16_t PointerX, PointerY;          // drawing-area coordinates
extern uint16_t PointerButtons;             // MouseButton bits (platform/mouse.h)
extern int16_t PointerOffsetX, PointerOffsetY;  // -2, -28
extern bool CursorShown;

// Driver call with the four words in and out.
void MouseCall(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx);
void CheckMouseDriver();
void ReadPointer();
// The snap grid: 10 pixels across, 5 rows down. Both divide the page steps
// (160 by 50), so the grid is the same in world coordinates on every page.
constexpr int16_t GridStepX = 10, GridStepY = 5;
// PointerX and PointerY (in the drawing area, not on the menu bar) to the
// nearest grid point that the pointer's limits allow; one the limits leave
// no grid point for keeps its value. Only the main loop rounds, for the
// tools: menus and dialogs read the pointer themselves and see it as it is,
// and the host's pointer never moves.
void SnapPointerToGrid();
void WaitButtonsUp();
void HideCursor();
void ShowCursor();
void SetPointerLimits(int16_t xMin, int16_t yMin, int16_t xMax, int16_t yMax);
void SetCursorShape(int n);
void SetPointerPos(int16_t x, int16_t y);
void ResetPointerArea();
void ResetMouseLayer();      // program start: pointer 0,0, cursor not shown
// Part of the editor reset: offsets -2, -28 and the pointer at 0, 0.
void ResetPointerState();
