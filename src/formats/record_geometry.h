// Record geometry: which fields of a vector record are points on the sheet,
// the box its pixels can reach when the kernel draws it, and moving and
// mirroring it. Plain functions over VectorRecord, in world coordinates.
// Users: replicate (moving copies), the repaint (a record seen from the
// view's corner), the pick erase (a record's first point), the vector
// pictures (the pixels a record can change), and whatever edits or reads
// records as figures on the sheet. The page stamps of a moved record are the
// store's (RestampRecord and StampOnPageShown, store/pages.h).
#pragma once

#include <cstdint>

#include "formats/vector_record.h"

// A point of a record, world coordinates.
struct RecordPoint {
    int16_t x, y;
};

// The points of a record, its first point (x1, y1) first: the corner of a
// rectangle or box, the start of a line, the centre of a circle or arc, the
// top-left of a character's cell, the seed of a fill. Rectangles, filled
// boxes and lines have a second point (x2, y2); every other kind, one this
// program does not know included, has the first alone.
struct RecordPoints {
    int count;
    RecordPoint at[2];
};
int PointCount(uint8_t kind);
RecordPoints PointsOf(const VectorRecord& r);

// Pixels from left to right and top to bottom, both included; empty when
// right < left.
struct RecordBox {
    int32_t left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left || bottom < top; }
};

// The box of every pixel the repaint can write for the record: a rectangle's,
// box's or line's corners with the thick line's neighbours (and a box one
// pixel across filled one pixel each side, as the kernel fills it); a
// circle's centre with its radius across and the radius times the kernel's
// aspect down, an arc's with its two radii, both held to the kernel's largest
// radius, plus a thick ring's neighbours; a character's cell; a flood fill's
// seed (the region it fills is only known on the picture). Empty for a
// cleared record or an unknown kind, which draw nothing.
RecordBox ExtentOf(const VectorRecord& r);

// A rectangle's (or a filled box's) four sides as the kernel draws them:
// top, bottom, left, right, each a line with its thick neighbours; together
// their boxes are the outline's extent. A large outline changes only the
// pixels along its sides, which is all the vector pictures look at.
struct RecordSides {
    RecordBox at[4];
};
RecordSides SidesOf(const VectorRecord& r);

// The inside a filled box with corners (x1, y1) and (x2, y2) fills: one
// pixel in from each side; a box one or two pixels across gives an exchanged
// pair of ends, which the swap turns into a span of three or two.
RecordBox FilledBoxInside(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The ring of an ellipse outline (a circle or an arc; an arc draws a part
// of it): its centre and its radii as the kernel holds them. A large ring
// changes only the pixels near its curve, which is all the vector pictures
// look at, row by row.
struct RecordRing {
    int32_t x, y, xr, yr;
};
// False for every other kind.
bool RingOf(const VectorRecord& r, RecordRing& ring);

// How far left and right of the centre, inner..outer, the ring's pixels
// can lie on the row dy below its centre (above when negative), a thick
// ring's and an arc's end points included; empty when outer < inner.
struct RingRow {
    int32_t inner, outer;
};
RingRow RingRowAt(const RecordRing& ring, int32_t dy);

// Moves every point by (dx, dy). False, with the record unchanged, when a
// coordinate would leave the 16-bit range (it would wrap round to some other
// place on the sheet). The page stamps are not touched.
bool TranslateRecord(VectorRecord& r, int32_t dx, int32_t dy);

// The record in the coordinates of a view whose top-left pixel shows world
// point (originX, originY): each coordinate less the origin in 16 bits, as
// the repaint hands it to the kernel (wrapping round, as it always has).
VectorRecord SeenFrom(const VectorRecord& r, int16_t originX, int16_t originY);

// Mirrors left-right about the vertical line x = across / 2 (every x becomes
// across - x: a figure mirrored in its own box passes left + right), or
// upside down about y = across / 2. An arc's angles are mirrored with it (a
// whole ellipse keeps them); a character's cell stays upright, so the cell
// moves to the mirrored place and its glyph is not turned. Mirroring twice
// about the same line gives the record back (angles taken as 0..359). False,
// with the record unchanged, when a coordinate would leave the 16-bit range.
bool MirrorLeftRight(VectorRecord& r, int32_t across);
bool MirrorUpsideDown(VectorRecord& r, int32_t across);
