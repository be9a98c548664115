// Repainting the drawing area from the store, and the two filled shapes the
// kernel does not offer.
#pragma once

#include <cstdint>

// Told around each record as the repaint draws it, with the surface the
// kernel draws on (stride bytes a row): the vector pictures watch the
// kernel's pixels record by record. fillArea is the rectangle of the surface
// a fill of the record (a flood fill, a filled box's inside) is held to: the
// drawing area on the screen, the record's own page on the whole sheet.
struct VectorRecord;
struct ViewPortType;
class RecordWatcher {
public:
    virtual ~RecordWatcher() = default;
    virtual void Before(const VectorRecord& w, int16_t originX, int16_t originY, const ViewPortType& fillArea,
                        const uint8_t* surface, int stride) = 0;
    virtual void After(const VectorRecord& w, const uint8_t* surface, int stride) = 0;
};

// What a repaint draws. Every call names what it asks for beside the plain
// repaint ({}: clear the drawing area and draw records 1..UsedCount).
struct RedrawRequest {
    bool range = false;          // draw records first..last over the screen instead
    uint16_t first = 0, last = 0;
    bool fullScreen = false;     // clear the whole screen first and wait for a key at the end
    bool library = false;        // LibraryBuffer's records, where placing the component would store them
    RecordWatcher* watcher = nullptr;
};
void Redraw(const RedrawRequest& request);
// The ordinary full repaint.
inline void RedrawAll() { Redraw({}); }
// A fingerprint of the drawing area's pixels, what a repaint draws: the
// page's repaint benchmark and its native half show with it that they drew
// the same picture.
uint32_t DrawingAreaHash();

// One record drawn through the kernel in the current viewport, whose
// top-left pixel shows world position (originX, originY): the current page's
// offsets in the editor. No page culling here; that is the repaint's.
// Whether the repaint draws the record with the current page shown: records
// stamped more than a few pages away are culled whatever their coordinates.
bool NearCurrentPage(const VectorRecord& w);
void DrawRecord(const VectorRecord& w, int16_t originX, int16_t originY);

// In viewport coordinates; the inside is filled as far as the viewport reaches.
void DrawFilledBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t pattern, int16_t colour);
void DrawFilledCircle(int16_t x, int16_t y, int16_t r);
