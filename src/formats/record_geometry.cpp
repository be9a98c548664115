// Record geometry (see record_geometry.h). The extents follow how the
// graphics kernel draws each figure: a line adds its thick neighbours across
// its minor axis only, a rectangle is four such lines, an ellipse's thick
// ring reaches one pixel past each radius.
#include "formats/record_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "platform/graphics.h"
#include "state/editor_state.h"

namespace {

// Points per kind, KindRectangle on: the kinds with a second point are the
// figures given by two corners or two ends.
constexpr int KindPoints[] = {
    2,  // KindRectangle
    2,  // KindFilledBox
    1,  // KindCircle
    1,  // KindFilledCircle
    2,  // KindLine
    1,  // KindArc
    1,  // KindCharacter
    1,  // KindFloodFill
};
static_assert(std::size(KindPoints) == KindFloodFill - KindRectangle + 1, "a row for every kind");

bool InWordRange(int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

// The thick line's extra pixel each side, 0 for a thin line.
int32_t ThickReach(const VectorRecord& r) { return (r.lineStyle & ThickLineBit) != 0 ? 1 : 0; }

RecordBox Corners(const VectorRecord& r, int32_t spareX, int32_t spareY) {
    return RecordBox{std::min<int32_t>(r.x1, r.x2) - spareX, std::min<int32_t>(r.y1, r.y2) - spareY,
                     std::max<int32_t>(r.x1, r.x2) + spareX, std::max<int32_t>(r.y1, r.y2) + spareY};
}

// An ellipse of radii xr, yr (as the kernel holds them) around the first
// point. The midpoint walk steps along x at the top and bottom, where a
// thick ring adds the pixels above and below, and along y at the left and
// right ends, where it adds those beside; a flat ellipse steps along x
// everywhere, one of no width along y.
RecordBox EllipseBox(const VectorRecord& r, int32_t xr, int32_t yr) {
    const int32_t w = ThickReach(r);
    const int32_t spareX = yr == 0 ? 0 : w;
    const int32_t spareY = yr != 0 && xr == 0 ? 0 : w;
    return RecordBox{r.x1 - xr - spareX, r.y1 - yr - spareY, r.x1 + xr + spareX, r.y1 + yr + spareY};
}

// The radii the kernel draws a circle or an arc with, each held to its
// largest radius; false for every other kind.
bool EllipseRadii(const VectorRecord& r, int32_t& xr, int32_t& yr) {
    if (r.kind == KindCircle || r.kind == KindFilledCircle) {
        xr = r.radius;
        yr = AspectRadius(r.radius);
    } else if (r.kind == KindArc) {
        xr = r.radiusX;
        yr = r.radius;
    } else {
        return false;
    }
    xr = std::min<int32_t>(xr, MaxFigureRadius);
    yr = std::min<int32_t>(yr, MaxFigureRadius);
    return true;
}

// How far a ring's pixel can lie from the true curve, across the rows or
// along them: the midpoint walk keeps each point within a pixel of the
// curve in the direction it does not step in (half a pixel, and the turn
// between its two regions), a thick ring adds its neighbour, and an arc's
// end points are the curve's own points rounded.
constexpr int32_t RingSlack = 3;

// A character's cell turned into its place after a mirror: the cell's far
// edge comes to where its corner was.
constexpr int32_t CellSpanX = CharacterCellWidth - 1;
constexpr int32_t CellSpanY = CharacterCellHeight - 1;

int32_t Mod360(int32_t a) { return (a % 360 + 360) % 360; }

// The arc the kernel draws runs counter-clockwise from the start angle;
// mirrored it runs clockwise, so the image of the end angle starts it.
// angleOf gives the mirrored direction of one angle.
template <class Mirror>
void MirrorAngles(VectorRecord& r, Mirror angleOf) {
    if (r.endAngle - r.startAngle >= 360) return;  // the whole ellipse, symmetric
    const int32_t start = Mod360(angleOf(r.endAngle)), end = Mod360(angleOf(r.startAngle));
    r.startAngle = static_cast<uint16_t>(start);
    r.endAngle = static_cast<uint16_t>(end);
}

// Mirrors the x (or y) coordinates of the points, and a character's cell as
// a whole; false when one would leave the 16-bit range.
bool MirrorCoordinates(VectorRecord& r, int32_t across, bool horizontal) {
    const int32_t cellSpan = r.kind == KindCharacter ? (horizontal ? CellSpanX : CellSpanY) : 0;
    const int32_t a1 = across - (horizontal ? r.x1 : r.y1) - cellSpan;
    const int32_t a2 = across - (horizontal ? r.x2 : r.y2);
    const bool second = PointCount(r.kind) == 2;
    if (!InWordRange(a1) || (second && !InWordRange(a2))) return false;
    (horizontal ? r.x1 : r.y1) = static_cast<int16_t>(a1);
    if (second) (horizontal ? r.x2 : r.y2) = static_cast<int16_t>(a2);
    return true;
}

}  // namespace

int PointCount(uint8_t kind) {
    if (kind < KindRectangle || kind > KindFloodFill) return 1;
    return KindPoints[kind - KindRectangle];
}

RecordPoints PointsOf(const VectorRecord& r) {
    RecordPoints p{PointCount(r.kind), {{r.x1, r.y1}, {0, 0}}};
    if (p.count == 2) p.at[1] = RecordPoint{r.x2, r.y2};
    return p;
}

RecordBox ExtentOf(const VectorRecord& r) {
    const int32_t w = ThickReach(r);
    switch (r.kind) {
    case KindRectangle:
        // Top and bottom are horizontal lines, thick above and below; the
        // sides are vertical lines, thick left and right, unless the
        // rectangle is flat and they are single points drawn as lines across.
        return Corners(r, r.y1 != r.y2 ? w : 0, w);
    case KindFilledBox: {
        // The outline, and the inside: a box one pixel across has its inside
        // one pixel each side of it.
        const int32_t spareX = r.x1 == r.x2 ? 1 : (r.y1 != r.y2 ? w : 0);
        const int32_t spareY = r.y1 == r.y2 ? 1 : w;
        return Corners(r, spareX, spareY);
    }
    case KindLine: {
        // Thick neighbours across the minor axis: above and below a line
        // that runs more across than down.
        const bool acrossMajor = std::abs(r.x2 - r.x1) >= std::abs(r.y2 - r.y1);
        return Corners(r, acrossMajor ? 0 : w, acrossMajor ? w : 0);
    }
    case KindCircle:
    case KindFilledCircle:
    case KindArc: {
        int32_t xr = 0, yr = 0;
        EllipseRadii(r, xr, yr);
        return EllipseBox(r, xr, yr);
    }
    case KindCharacter: return RecordBox{r.x1, r.y1, r.x1 + CellSpanX, r.y1 + CellSpanY};
    case KindFloodFill: return RecordBox{r.x1, r.y1, r.x1, r.y1};
    default: return RecordBox{};
    }
}

RecordSides SidesOf(const VectorRecord& r) {
    auto side = [&](int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
        VectorRecord line = r;
        line.kind = KindLine;
        line.x1 = x1;
        line.y1 = y1;
        line.x2 = x2;
        line.y2 = y2;
        return ExtentOf(line);
    };
    return RecordSides{{side(r.x1, r.y1, r.x2, r.y1), side(r.x1, r.y2, r.x2, r.y2), side(r.x1, r.y1, r.x1, r.y2),
                        side(r.x2, r.y1, r.x2, r.y2)}};
}

RecordBox FilledBoxInside(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    auto ends = [](int32_t a, int32_t b, int32_t& from, int32_t& to) {
        from = std::min(a, b) + 1;
        to = std::max(a, b) - 1;
        if (from > to) std::swap(from, to);   // the exchanged pair of a box one or two pixels across
    };
    RecordBox in;
    ends(x1, x2, in.left, in.right);
    ends(y1, y2, in.top, in.bottom);
    return in;
}

bool RingOf(const VectorRecord& r, RecordRing& ring) {
    if (r.kind != KindCircle && r.kind != KindArc) return false;
    ring.x = r.x1;
    ring.y = r.y1;
    return EllipseRadii(r, ring.xr, ring.yr);
}

RingRow RingRowAt(const RecordRing& ring, int32_t dy) {
    // The curve's distance from the centre on the row t away from its
    // middle row, for t anywhere on the real line.
    auto across = [&](double t) {
        if (t <= 0) return static_cast<double>(ring.xr);
        if (t >= ring.yr) return 0.0;
        const double f = t / ring.yr;
        return ring.xr * std::sqrt(1.0 - f * f);
    };
    const double d = std::abs(static_cast<double>(dy));
    // Past the curve's neighbour rows there is nothing (a thick ring's
    // neighbour is the last); the box of its reach says the same.
    if (d > ring.yr + 1) return RingRow{0, -1};
    const int32_t outer = std::min<int32_t>(ring.xr + 1, static_cast<int32_t>(std::floor(across(d - RingSlack))) + RingSlack);
    const int32_t inner = std::max<int32_t>(0, static_cast<int32_t>(std::ceil(across(d + RingSlack))) - RingSlack);
    return RingRow{inner, outer};
}

bool TranslateRecord(VectorRecord& r, int32_t dx, int32_t dy) {
    const bool second = PointCount(r.kind) == 2;
    if (!InWordRange(r.x1 + dx) || !InWordRange(r.y1 + dy) ||
        (second && (!InWordRange(r.x2 + dx) || !InWordRange(r.y2 + dy))))
        return false;
    r.x1 = static_cast<int16_t>(r.x1 + dx);
    r.y1 = static_cast<int16_t>(r.y1 + dy);
    if (second) {
        r.x2 = static_cast<int16_t>(r.x2 + dx);
        r.y2 = static_cast<int16_t>(r.y2 + dy);
    }
    return true;
}

VectorRecord SeenFrom(const VectorRecord& r, int16_t originX, int16_t originY) {
    VectorRecord v = r;
    v.x1 = static_cast<int16_t>(r.x1 - originX);
    v.y1 = static_cast<int16_t>(r.y1 - originY);
    if (PointCount(r.kind) == 2) {
        v.x2 = static_cast<int16_t>(r.x2 - originX);
        v.y2 = static_cast<int16_t>(r.y2 - originY);
    }
    return v;
}

bool MirrorLeftRight(VectorRecord& r, int32_t across) {
    if (!MirrorCoordinates(r, across, true)) return false;
    if (r.kind == KindArc) MirrorAngles(r, [](int32_t a) { return 180 - a; });
    return true;
}

bool MirrorUpsideDown(VectorRecord& r, int32_t across) {
    if (!MirrorCoordinates(r, across, false)) return false;
    if (r.kind == KindArc) MirrorAngles(r, [](int32_t a) { return -a; });
    return true;
}
