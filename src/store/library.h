// The component library: a group of records taken from the drawing with a
// capture frame and up to 14 pins (the capture is the tools floor's,
// tools/capture.h), held in LibraryBuffer beside its header, written to and
// read from library files and placed back into the drawing. The file's
// layout is formats/library_format.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/library_format.h"
#include "store/group_edit.h"
#include "store/vector_store.h"

// The header of the component in LibraryBuffer.
extern LibraryHeader ComponentHeader;

// The component's frame on the screen while it is placed, drawing-area
// coordinates: set by LoadLibrary, moved by the placement tool.
extern int16_t GhostX1, GhostY1, GhostX2, GhostY2;

// Replaces the buffer's records with copies of records; recordCount
// follows.
void ReplaceLibrary(const std::vector<VectorRecord>& records);

// Asks for a name (library form of the file prompt), asks before replacing
// an existing file, and writes the signature, the header and the buffer's
// records through a temporary file that takes the old one's place only when
// complete. Called when pin marking ends, with pinCount set.
void SaveLibrary();
// "Get library": asks for a name, reads the file (refused with the alarm
// beep for a wrong signature or more than 500 records, with "Disk read
// error." for a file that ends early, in both cases leaving the buffer as it
// was), previews the component alone until a key, centres the ghost frame
// and begins placement.
void LoadLibrary();
// Set by the tools floor when an editing session starts
// (InstallComponentPlacement, tools/component_outline.h): the placement
// tool takes over with the outline at the ghost frame. Until it is set a
// loaded component is only previewed, which is right for a machine that
// never places one.
extern void (*BeginPlacement)();

// Centres the ghost frame (of the capture frame's size) in the drawing
// area; a frame too large for the area starts at its top or left edge (0).
void CentreGhost();

// The component mirrored in its capture frame, left to right about the
// frame's vertical centre line or upside down about its horizontal one:
// its records (as a group, store/group_edit.h) and its pins, whose leads
// then leave by the mirrored side. The frame stays where it is.
void MirrorComponent(MirrorAxis axis);

// A library record as it is placed at the ghost position on the current
// page: stamped with the page, both corners moved so that the capture
// frame's top-left lands on (GhostX1, GhostY1). The preview and placing a
// copy use it alike.
void PlaceLibraryRecord(VectorRecord& w);
