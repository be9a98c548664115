// The record geometry against the pixels the repaint really draws: each
// record of a table drawn alone through DrawRecord on a lent surface, its
// pixels inside its extent (and filling it out, for solid figures), and a
// mirrored record drawing the mirror image of the original.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "formats/record_geometry.h"
#include "platform/graphics.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "support/store_machine.h"

namespace {

// A surface the size of a few screens with world (0, 0) in its middle.
constexpr int SurfaceW = 1024, SurfaceH = 640;
// World x runs from -512 to 511 and y from -320 to 319, so world (0, 0) lands on surface pixel
// (512, 320).
constexpr int16_t OriginX = -SurfaceW / 2, OriginY = -SurfaceH / 2;

// The surface starts all zero and the test records draw in nonzero colours, so a nonzero byte
// means a drawn pixel.
struct Drawn {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(SurfaceW) * SurfaceH, 0);
    // Reads 0 off the surface, so scans may step past an edge without bounds checks of their own.
    // World (0, 0) is byte 320 * 1024 + 512 = 328192.
    uint8_t At(int wx, int wy) const {
        const int x = wx - OriginX, y = wy - OriginY;
        if (x < 0 || y < 0 || x >= SurfaceW || y >= SurfaceH) return 0;
        return pixels[static_cast<size_t>(y) * SurfaceW + static_cast<size_t>(x)];
    }
    // The box of the drawn pixels, in world coordinates.
    RecordBox Box() const {
        // Starts inside out, so the first lit pixel sets all four sides. With no pixel lit the box
        // stays that way, left above right, and the extent test asks Empty() before it compares
        // any side.
        RecordBox b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int y = 0; y < SurfaceH; ++y)
            for (int x = 0; x < SurfaceW; ++x) {
                if (pixels[static_cast<size_t>(y) * SurfaceW + static_cast<size_t>(x)] == 0) continue;
                b.left = std::min(b.left, x + OriginX);
                b.right = std::max(b.right, x + OriginX);
                b.top = std::min(b.top, y + OriginY);
                b.bottom = std::max(b.bottom, y + OriginY);
            }
        return b;
    }
};

// The origin is handed over as the page offset, which puts world (0, 0) in the middle. The surface
// is taken back before returning, so the graphics layer holds no pointer to a buffer that dies
// with the Drawn.
Drawn Draw(const VectorRecord& r) {
    Drawn d;
    SetDrawSurface(d.pixels.data(), SurfaceW, SurfaceH);
    SetViewPort(0, 0, SurfaceW - 1, SurfaceH - 1, true);
    DrawRecord(r, OriginX, OriginY);
    SetDrawSurface(nullptr, 0, 0);
    return d;
}

// In colour 15, filled solid, an arc's angles the whole way round.
VectorRecord Make(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style = 0) {
    // Filled in by position, so the values must stay in VectorRecord's field order; a field added
    // in the middle of the struct shifts the colour, pattern, angles and style that follow it.
    return VectorRecord{kind, x1, y1, x2, y2, 0, 0, 15, SolidFill, 0, 360, style, 0, 0, 0};
}

// Centred at (3, -2), off the origin, so geometry that forgot the centre or swapped its
// coordinates would miss the drawn pixels.
VectorRecord Round(uint8_t kind, uint16_t radius, uint16_t style = 0) {
    VectorRecord r = Make(kind, 3, -2, 0, 0, style);
    r.radius = radius;
    return r;
}

// radiusX is the reach across and radius the reach down; the angles are in degrees and replace the
// full turn set by Make.
VectorRecord Arc(uint16_t xr, uint16_t yr, uint16_t start, uint16_t end, uint16_t style = 0) {
    VectorRecord r = Make(KindArc, -5, 7, 0, 0, style);
    r.radiusX = xr;
    r.radius = yr;
    r.startAngle = start;
    r.endAngle = end;
    return r;
}

// The position is the top left corner of the character's cell, not its middle.
VectorRecord Character(uint8_t c) {
    VectorRecord r = Make(KindCharacter, 11, -6, 0, 0);
    r.character = c;
    return r;
}

// Where fillsExtent is false the extent is still an outer bound, but the drawing may stop short of
// it, as a dash pattern or a quarter arc does.
struct Case {
    const char* name;
    VectorRecord r;
    bool fillsExtent;   // the drawn pixels reach every edge of the extent
};

// The degenerate figures (one point, one row, one column, zero radius) are here because that is
// where extents and strokes most easily differ by a pixel.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    // Style bit 0x80 draws thick lines, so each figure below is made once thin and once thick.
    for (uint16_t style : {0, 0x80}) {
        auto add = [&](const char* name, const VectorRecord& r, bool fills) { cases.push_back(Case{name, r, fills}); };
        add("rectangle", Make(KindRectangle, -40, -20, 60, 30, style), true);
        add("rectangle of one point", Make(KindRectangle, 4, 4, 4, 4, style), true);
        add("flat rectangle", Make(KindRectangle, -40, 4, 60, 4, style), true);
        add("upright rectangle of one column", Make(KindRectangle, 4, -20, 4, 30, style), true);
        // The corners are given bottom right first: the geometry has to sort them itself, as the
        // repaint does.
        add("filled box", Make(KindFilledBox, 60, 30, -40, -20, style), true);
        // Narrow boxes need their own cases because the fill can reach past the corners: a box
        // with both x at 4 fills columns 3 to 5, so its extent is wider than its outline.
        add("filled box one pixel across", Make(KindFilledBox, 4, -20, 4, 30, style), true);
        add("filled box two pixels across", Make(KindFilledBox, 4, -20, 5, 30, style), true);
        add("filled box of one point", Make(KindFilledBox, 4, 4, 4, 4, style), true);
        add("flat filled box", Make(KindFilledBox, -40, 4, 60, 4, style), true);
        add("line across", Make(KindLine, -40, -20, 60, 10, style), true);
        add("line down", Make(KindLine, -40, -20, -10, 60, style), true);
        add("line at 45 degrees", Make(KindLine, 30, 30, -10, -10, style), true);
        add("level line", Make(KindLine, -40, 3, 60, 3, style), true);
        add("upright line", Make(KindLine, 3, -40, 3, 60, style), true);
        add("line of one point", Make(KindLine, 3, 3, 3, 3, style), true);
        // The dash pattern may leave the end of the line unlit, so it need not reach the extent's
        // edges.
        add("dashed line", Make(KindLine, -40, -20, 60, 10, static_cast<uint16_t>(style | DashedLn)), false);
        // Radius 299 about x = 3 spans -296 to 302 and still fits the surface. A larger circle
        // that ran off it would be cut, and its box could not equal the extent.
        for (uint16_t radius : {0, 1, 2, 3, 5, 12, 30, 100, 299}) {
            add("circle", Round(KindCircle, radius, style), true);
            add("filled circle", Round(KindFilledCircle, radius, style), true);
        }
        add("whole ellipse", Arc(40, 20, 0, 360, style), true);
        add("flat ellipse", Arc(40, 0, 0, 360, style), true);
        add("ellipse of no width", Arc(0, 20, 0, 360, style), true);
        add("ellipse of one point", Arc(0, 0, 0, 360, style), true);
        add("taller than wide", Arc(7, 90, 0, 360, style), true);
        add("quarter arc", Arc(40, 20, 0, 90, style), false);
        // The start lies above the end, so the arc runs from 300 through 0 to 60, where a plain
        // start <= angle <= end test would find nothing.
        add("arc across 0 degrees", Arc(40, 20, 300, 60, style), false);
        add("arc of no span", Arc(40, 20, 45, 45, style), false);
    }
    // Every pixel of the block's cell is lit, so it proves the character extent exact, where a
    // letter can only prove it large enough.
    cases.push_back(Case{"full block character", Character(0xDB), true});
    cases.push_back(Case{"letter", Character('g'), false});
    cases.push_back(Case{"blank", Character(' '), false});
    return cases;
}

class RecordPixelsTest : public ::testing::Test {
protected:
    // Sixteen-colour mode, so colour 15 reaches the surface as 15; two-colour mode would draw it
    // as 1 and the flood fill test would fail.
    void SetUp() override { StartStoreMachine(false); }
};

TEST_F(RecordPixelsTest, EveryPixelLiesInTheExtent) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(testing::Message() << c.name << (c.r.lineStyle & 0x80 ? ", thick" : "") << ", radius "
                                        << +c.r.radius << ", across " << +c.r.radiusX);
        const RecordBox e = ExtentOf(c.r);
        const RecordBox d = Draw(c.r).Box();
        // An empty drawing has no sides to compare, so it only has to be a case that did not claim
        // to fill its extent.
        if (d.Empty()) {
            EXPECT_FALSE(c.fillsExtent);
            continue;
        }
        EXPECT_GE(d.left, e.left);
        EXPECT_GE(d.top, e.top);
        EXPECT_LE(d.right, e.right);
        EXPECT_LE(d.bottom, e.bottom);
        // Together with the four bounds above this makes the extent exact: neither too small nor a
        // loose outer box.
        if (c.fillsExtent) {
            EXPECT_EQ(d.left, e.left);
            EXPECT_EQ(d.top, e.top);
            EXPECT_EQ(d.right, e.right);
            EXPECT_EQ(d.bottom, e.bottom);
        }
    }
}

// Finer than the extent test: a rectangle with a stray pixel in its middle would pass there but
// fails here.
TEST_F(RecordPixelsTest, AnOutlinesPixelsLieOnItsSidesAndAFilledBoxsInItsInside) {
    for (const Case& c : Cases()) {
        if (c.r.kind != KindRectangle && c.r.kind != KindFilledBox) continue;
        SCOPED_TRACE(testing::Message() << c.name << (c.r.lineStyle & 0x80 ? ", thick" : ""));
        const RecordSides sides = SidesOf(c.r);
        const RecordBox inside = FilledBoxInside(c.r.x1, c.r.y1, c.r.x2, c.r.y2);
        auto in = [](const RecordBox& b, int x, int y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; };
        const Drawn d = Draw(c.r);
        const RecordBox e = ExtentOf(c.r);
        int stray = 0;
        // Two pixels of margin catch strokes spilling over the extent; At reads 0 beyond the
        // surface, so the margin needs no clipping.
        for (int y = e.top - 2; y <= e.bottom + 2; ++y)
            for (int x = e.left - 2; x <= e.right + 2; ++x) {
                if (d.At(x, y) == 0) continue;
                // The inside counts for filled boxes alone; a plain rectangle's pixels must all be
                // explained by its sides.
                bool covered = c.r.kind == KindFilledBox && in(inside, x, y);
                for (const RecordBox& side : sides.at) covered = covered || in(side, x, y);
                // stray grows for each uncovered pixel, but messages stop after three per record,
                // so one wrong side does not flood the log.
                if (!covered && ++stray <= 3) ADD_FAILURE() << "pixel " << x << "," << y << " off the sides and the inside";
            }
        // A filled box's inside is all drawn.
        if (c.r.kind == KindFilledBox) {
            EXPECT_NE(d.At(inside.left, inside.top), 0);
            EXPECT_NE(d.At(inside.right, inside.bottom), 0);
        }
    }
}

// Every pixel of a circle or an arc lies within its row's reach, from the
// table's small rings to large ones of which the surface shows a part.
TEST_F(RecordPixelsTest, ARingsPixelsLieInItsRowsReach) {
    std::vector<Case> cases = Cases();
    for (uint16_t style : {0, 0x80}) {
        // The surface reaches about 512 across and 320 down from its middle, so beyond the first
        // pair these mix flat, narrow and very large curves that the surface mostly cuts off.
        for (const auto& [xr, yr] : {std::pair{500, 300}, {511, 20}, {30, 319}, {2000, 330}, {6000, 2800}, {333, 333}})
            for (const auto& [start, end] : {std::pair{0, 360}, {10, 80}, {95, 265}, {280, 30}, {135, 135}}) {
                // For radii above 319 the centre is moved down so that the top of the curve stays
                // visible: with yr 2800, y1 is 2600 and the top lies at 2600 - 2800 = -200, below
                // the surface's first row at -320.
                VectorRecord r = Arc(static_cast<uint16_t>(xr), static_cast<uint16_t>(yr), static_cast<uint16_t>(start),
                                     static_cast<uint16_t>(end), style);
                // The largest show the part of their curve near the top of the surface.
                r.y1 = static_cast<int16_t>(yr > 319 ? yr - 200 : 7);
                cases.push_back(Case{"large arc", r, false});
            }
        for (uint16_t radius : {480, 1200, 5000, 40000}) {
            VectorRecord r = Round(KindCircle, radius, style);
            // The vertical radius is taken after aspect correction and the cap, so the top of the
            // circle comes out at y = -250 whatever the radius, and the centre is worked out from
            // the capped size.
            r.y1 = static_cast<int16_t>(std::min(AspectRadius(radius), MaxFigureRadius) - 250);
            cases.push_back(Case{"large circle", r, false});
        }
    }
    int rings = 0, drawn = 0;
    for (const Case& c : cases) {
        RecordRing ring{};
        // Kinds without a ring, such as lines and boxes, are passed over here.
        if (!RingOf(c.r, ring)) continue;
        ++rings;
        SCOPED_TRACE(testing::Message() << c.name << (c.r.lineStyle & 0x80 ? ", thick" : "") << ", radius "
                                        << +c.r.radius << ", across " << +c.r.radiusX << ", angles " << +c.r.startAngle
                                        << ".." << +c.r.endAngle);
        const Drawn d = Draw(c.r);
        int stray = 0;
        for (int y = OriginY; y < OriginY + SurfaceH; ++y)
            for (int x = OriginX; x < OriginX + SurfaceW; ++x) {
                if (d.At(x, y) == 0) continue;
                ++drawn;
                // The row is counted from the ring's centre and the reach is a distance in columns
                // from it, so the absolute offset checks the left and right halves against the
                // same inner and outer limits.
                const RingRow row = RingRowAt(ring, y - ring.y);
                const int off = std::abs(x - ring.x);
                if ((off < row.inner || off > row.outer) && ++stray <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " outside " << row.inner << ".." << row.outer;
            }
    }
    // Guards against a loop that checks nothing. The large cases number 2 * (6 * 5 + 4) = 68, so
    // passing 100 also needs RingOf to accept rings from the small table.
    EXPECT_GT(rings, 100);
    EXPECT_GT(drawn, 50000);
}

TEST_F(RecordPixelsTest, AFloodFillStartsAtItsSeed) {
    // Inside a rectangle: the fill covers its seed and stays inside the outline.
    const VectorRecord frame = Make(KindRectangle, -10, -10, 10, 10);
    const VectorRecord fill = Make(KindFloodFill, 2, 3, 0, 0);   // up to the frame's colour
    // Draw gives each record a fresh surface, so it cannot be used here: the frame must already be
    // on the same surface to bound the fill.
    Drawn d;
    SetDrawSurface(d.pixels.data(), SurfaceW, SurfaceH);
    SetViewPort(0, 0, SurfaceW - 1, SurfaceH - 1, true);
    DrawRecord(frame, OriginX, OriginY);
    DrawRecord(fill, OriginX, OriginY);
    SetDrawSurface(nullptr, 0, 0);
    // The fill's extent is its seed point, not the region it floods; that region depends on what
    // was drawn before it.
    const RecordBox seed = ExtentOf(fill);
    EXPECT_EQ(seed.left, 2);
    EXPECT_EQ(seed.right, 2);
    EXPECT_EQ(d.At(seed.left, seed.top), 15);
    // Column 11 is just right of the frame's side at x = 10, so a lit pixel there means the fill
    // leaked.
    EXPECT_EQ(d.At(11, 0), 0);
}

// Whether every lit pixel of a has a lit pixel of b within one pixel.
bool NearlyCovered(const Drawn& a, const Drawn& b, const RecordBox& box) {
    // One direction only, and only for pixels of a inside the box; callers ask both ways round to
    // rule out missing and extra pixels alike.
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            if (a.At(x, y) == 0) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = b.At(x + dx, y + dy) != 0;
            if (!near) return false;
        }
    return true;
}

TEST_F(RecordPixelsTest, AMirroredRecordDrawsTheMirrorImage) {
    // A coordinate v goes to 7 - v: 3 and 4 change places, and -40 becomes 47. The odd sum puts
    // the axis between two pixels, so an axis rounded to a whole pixel would show.
    constexpr int32_t Across = 7;   // about x = 3.5, or y = 3.5
    for (const Case& c : Cases()) {
        for (bool leftRight : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (c.r.lineStyle & 0x80 ? ", thick" : "")
                                            << (leftRight ? ", left-right" : ", upside down"));
            VectorRecord m = c.r;
            ASSERT_TRUE(leftRight ? MirrorLeftRight(m, Across) : MirrorUpsideDown(m, Across));
            const Drawn original = Draw(c.r), mirrored = Draw(m);
            const RecordBox e = ExtentOf(c.r), me = ExtentOf(m);
            if (c.r.kind == KindCharacter) {
                // Kept upright: the same glyph, its cell moved.
                const int dx = m.x1 - c.r.x1, dy = m.y1 - c.r.y1;
                // The shift comes from the mirrored record itself, so this proves that the glyph
                // is not reversed, not where its cell should land.
                for (int y = e.top; y <= e.bottom; ++y)
                    for (int x = e.left; x <= e.right; ++x) EXPECT_EQ(mirrored.At(x + dx, y + dy), original.At(x, y));
                continue;
            }
            // The mirror image of the original's pixels, drawn again.
            Drawn image;
            for (int y = e.top; y <= e.bottom; ++y)
                for (int x = e.left; x <= e.right; ++x) {
                    if (original.At(x, y) == 0) continue;
                    const int ix = leftRight ? Across - x : x, iy = leftRight ? y : Across - y;
                    // Written without a bounds check, so a case added to the table must stay on
                    // the surface when mirrored as well. The value 1 is enough, since the
                    // comparison asks only for nonzero.
                    image.pixels[static_cast<size_t>(iy - OriginY) * SurfaceW + static_cast<size_t>(ix - OriginX)] = 1;
                }
            // A line's walk and an arc's ends may round the other way: one
            // pixel apart at most.
            EXPECT_TRUE(NearlyCovered(image, mirrored, me));
            // The reverse check finds pixels the mirrored record draws with no counterpart in the
            // image, which the first check cannot see.
            EXPECT_TRUE(NearlyCovered(mirrored, image, me));
        }
    }
}

}  // namespace
