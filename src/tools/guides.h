// Cursor guides (a full-width horizontal and a full-height vertical line
// through the pointer, each with optional tick marks) and the measurement
// window, which shows how far the pointer is from where the window opened.
// Both are temporary overlays, never stored: XOR in 16-colour mode, the
// screen save area in two-colour mode.
#pragma once

#include <cstdint>

// The measurement's reference point, drawing-area coordinates; the scroll
// steps move it with the drawing.
extern int16_t MeasureRefX, MeasureRefY;

// Draws the switched-on guides at the pointer, when they are not on the
// screen and the pointer is inside the drawing area.
void ShowGuides();
// Takes the guides off the screen where they were drawn. In two-colour mode
// restore = true restores the saved drawing area (which removes a rubber
// band as well); restore = false leaves the restore to the caller.
void HideGuides(bool restore);
// Alt-T: opens or closes the measurement window.
void ToggleMeasure();
// Puts the open measurement window back over a screen drawn anew beneath
// it, with its reference point kept; nothing when it is closed.
void RepaintMeasureWindow();
// Rewrites the window's "Length = " and " Height = " figures for the pointer.
void MeasureUpdate();
// A scroll step moved the view by (dx, dy) world pixels: the open window's
// reference point stays on the same world point.
void MoveMeasureReference(int16_t dx, int16_t dy);
// Before a load's reset: the measurement window closed, the guides off.
void CloseOverlays();
