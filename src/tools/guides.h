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
// Alt-V, Alt-H, F8: in every state of the editor, also during a drag.
void ToggleVGuide();
void ToggleHGuide();
void ToggleGuideTicks();
// Alt-T: opens or closes the measurement window.
void ToggleMeasure();
// Puts the open measurement window back over a screen drawn anew beneath
// it, with its reference point kept; nothing when it is closed.
void RepaintMeasureWindow();
// Rewrites the window's "Length = " and " Height = " figures for the pointer.
void MeasureUpdate();

// Sets the store's overlay hooks (store/overlays.h) to these overlays. Run
// when an editing session starts.
void InstallToolOverlays();
