// The outline of a component being placed: the capture frame's rectangle at
// the ghost frame and a line for each pin, and the start of placement after
// "Get library" has loaded the component.
#pragma once

// The placement outline at the ghost frame: the rectangle and a line for
// each pin (a short stub, or to the drawing area's edge with ExtendedPins).
// XOR in 16-colour mode (drawing it twice removes it); kernel drawing in the
// current colour in two-colour mode.
void DrawLibraryOutline();

// Placement takes over: the pointer held to the placement area with its
// cursor, a capture still under way abandoned, the placement tool's band
// active and the outline drawn at the ghost frame.
void StartPlacement();
// Sets BeginPlacement (store/library.h) to StartPlacement; an editing
// session calls it at its start.
void InstallComponentPlacement();
