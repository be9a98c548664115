// Repainting the drawing area from the store, and the two filled shapes the
// kernel does not offer.
#pragma once

#include <cstdint>

// rangeOnly false: clear the area and draw 1..UsedCount; true: draw first..last
// over the screen. clearScreenAndWait: clear the whole screen first and wait
// for a key at the end. fromDrawing false: LibraryBuffer, translated to the
// placement position.
void Redraw(bool rangeOnly, uint16_t first, uint16_t last, bool clearScreenAndWait, bool fromDrawing);
// The ordinary full repaint.
inline void RedrawAll() { Redraw(false, 0, 0, false, true); }

// One record drawn through the kernel in the current viewport, whose
// top-left pixel shows world position (originX, originY): the current page's
// offsets in the editor. No page culling here; that is the repaint's.
struct VectorRecord;
// Whether the repaint draws the record with the current page shown: records
// stamped more than a few pages away are culled whatever their coordinates.
bool NearCurrentPage(const VectorRecord& w);
void DrawRecord(const VectorRecord& w, int16_t originX, int16_t originY);

// In viewport coordinates; the inside is filled as far as the viewport reaches.
void DrawFilledBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t pattern, int16_t colour);
void DrawFilledCircle(int16_t x, int16_t y, int16_t r);
