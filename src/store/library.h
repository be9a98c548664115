// The component library: a group of records taken from the drawing with a
// capture frame and up to 14 pins, held in LibraryBuffer beside its header,
// written to and read from library files and placed back into the drawing.
// The file's layout is formats/library_format.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/library_format.h"
#include "store/vector_store.h"

// The header of the component in LibraryBuffer.
extern LibraryHeader ComponentHeader;

// The component's frame on the screen while it is placed, drawing-area
// coordinates: set by LoadLibrary, moved by the placement tool.
extern int16_t GhostX1, GhostY1, GhostX2, GhostY2;

// F6: marks the start of a capture (UsedCount now). A capture already under
// way or a frame still awaited is answered with the alarm beep.
void StartCapture();
// F7: copies the records drawn since F6 into LibraryBuffer with page stamps
// 0 and awaits the frame (rectangle tool). The alarm beep, and nothing
// else, without F6, during a pending frame, with no record drawn since F6,
// or with more than the buffer's 500 records.
void EndCapture();
// The capture frame from the rubber band's anchor and the pointer, ordered
// min <= max, in world coordinates; the pin tables are cleared.
void SetCaptureFrame();
// Asks for a name (library form of the file prompt), asks before replacing
// an existing file, and writes the signature, the header and the buffer's
// records through a temporary file that takes the old one's place only when
// complete. Called when pin marking ends, with pinCount set.
void SaveLibrary();
// "Get library": asks for a name, reads the file (refused with the alarm
// beep for a wrong signature or more than 500 records, with "Disk read
// error." for a file that ends early, in both cases leaving the buffer as it
// was), previews the component alone until a key, and starts placement
// (tool 5) with the outline centred in the drawing area.
void LoadLibrary();

// Centres the ghost frame (of the capture frame's size) in the drawing
// area; a frame too large for the area starts at its top or left edge (0).
void CentreGhost();

// A library record as it is placed at the ghost position on the current
// page: stamped with the page, both corners moved so that the capture
// frame's top-left lands on (GhostX1, GhostY1). The preview and placing a
// copy use it alike.
void PlaceLibraryRecord(VectorRecord& w);

// The placement outline at the ghost frame: the rectangle and a line for
// each pin (a short stub, or to the drawing area's edge with ExtendedPins).
// XOR in 16-colour mode (drawing it twice removes it); kernel drawing in the
// current colour in two-colour mode.
void DrawLibraryOutline();
