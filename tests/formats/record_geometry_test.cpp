// Record geometry by kind: the points, the extent's arithmetic, moving and
// mirroring, and the 16-bit range. The extent against the pixels the kernel
// really draws is the store's test (tests/store/record_pixels_test.cpp).
#include "formats/record_geometry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics.h"

namespace {

// Every field set, the figure's own fields (radii, angles, character) too.
VectorRecord Make(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // kind, points, page, colour, pattern, angles, style, radius (down), radius across, character
    return VectorRecord{kind, x1, y1, x2, y2, 3, 4, 14, 7, 20, 110, 0, 30, 50, 'A'};
}

bool Same(const VectorRecord& a, const VectorRecord& b) { return std::memcmp(&a, &b, VectorRecordSize) == 0; }

struct KindCase {
    const char* name;
    uint8_t kind;
    int points;
    RecordBox extent;   // of Make(kind, 100, 200, 160, 180), thin
};

constexpr KindCase Kinds[] = {
    {"rectangle", KindRectangle, 2, {100, 180, 160, 200}},
    {"filled box", KindFilledBox, 2, {100, 180, 160, 200}},
    // Radius 30: 30 * 0.4167 = 12.5, rounded to 13 rows.
    {"circle", KindCircle, 1, {70, 187, 130, 213}},
    {"filled circle", KindFilledCircle, 1, {70, 187, 130, 213}},
    {"line", KindLine, 2, {100, 180, 160, 200}},
    // Radii as stored: 50 across, 30 down.
    {"arc", KindArc, 1, {50, 170, 150, 230}},
    {"character", KindCharacter, 1, {100, 200, 107, 207}},
    {"flood fill", KindFloodFill, 1, {100, 200, 100, 200}},
};

TEST(RecordGeometry, PointsExtentAndMovesOfEachKind) {
    for (const KindCase& c : Kinds) {
        SCOPED_TRACE(c.name);
        const VectorRecord r = Make(c.kind, 100, 200, 160, 180);
        const RecordPoints p = PointsOf(r);
        ASSERT_EQ(p.count, c.points);
        EXPECT_EQ(p.at[0].x, 100);
        EXPECT_EQ(p.at[0].y, 200);
        if (c.points == 2) {
            EXPECT_EQ(p.at[1].x, 160);
            EXPECT_EQ(p.at[1].y, 180);
        }
        const RecordBox e = ExtentOf(r);
        EXPECT_EQ(e.left, c.extent.left);
        EXPECT_EQ(e.top, c.extent.top);
        EXPECT_EQ(e.right, c.extent.right);
        EXPECT_EQ(e.bottom, c.extent.bottom);

        // Moved: the points and the extent go along, nothing else changes
        // (the page stamps are the store's to set).
        VectorRecord m = r;
        ASSERT_TRUE(TranslateRecord(m, -40, 25));
        VectorRecord expected = r;
        expected.x1 = 60;
        expected.y1 = 225;
        if (c.points == 2) {
            expected.x2 = 120;
            expected.y2 = 205;
        }
        EXPECT_TRUE(Same(m, expected));
        const RecordBox moved = ExtentOf(m);
        EXPECT_EQ(moved.left, e.left - 40);
        EXPECT_EQ(moved.bottom, e.bottom + 25);

        // Seen from a view's corner: the same move the other way.
        EXPECT_TRUE(Same(SeenFrom(r, 40, -25), m));

        // Mirrored: the extent is the mirror image of the extent, every
        // field but the points (and an arc's angles) is kept, and a second
        // mirror gives the record back.
        for (bool leftRight : {true, false}) {
            SCOPED_TRACE(leftRight ? "left-right" : "upside down");
            constexpr int32_t Across = 2 * 130 + 1;   // the line half a pixel right of (or below) 130
            VectorRecord f = r;
            ASSERT_TRUE(leftRight ? MirrorLeftRight(f, Across) : MirrorUpsideDown(f, Across));
            const RecordBox fe = ExtentOf(f);
            if (leftRight) {
                EXPECT_EQ(fe.left, Across - e.right);
                EXPECT_EQ(fe.right, Across - e.left);
                EXPECT_EQ(fe.top, e.top);
                EXPECT_EQ(fe.bottom, e.bottom);
            } else {
                EXPECT_EQ(fe.top, Across - e.bottom);
                EXPECT_EQ(fe.bottom, Across - e.top);
                EXPECT_EQ(fe.left, e.left);
                EXPECT_EQ(fe.right, e.right);
            }
            VectorRecord unmoved = f;
            unmoved.x1 = r.x1;
            unmoved.y1 = r.y1;
            unmoved.x2 = r.x2;
            unmoved.y2 = r.y2;
            unmoved.startAngle = r.startAngle;
            unmoved.endAngle = r.endAngle;
            EXPECT_TRUE(Same(unmoved, r));
            ASSERT_TRUE(leftRight ? MirrorLeftRight(f, Across) : MirrorUpsideDown(f, Across));
            EXPECT_TRUE(Same(f, r));
        }
    }
}

TEST(RecordGeometry, ThickLinesReachAcrossTheirMinorAxis) {
    struct Case {
        const char* name;
        uint8_t kind;
        int16_t x1, y1, x2, y2;
        RecordBox extent;
    };
    const Case cases[] = {
        {"line more across than down", KindLine, 10, 10, 40, 20, {10, 9, 40, 21}},
        {"line at 45 degrees", KindLine, 10, 10, 20, 20, {10, 9, 20, 21}},
        {"line more down than across", KindLine, 10, 10, 20, 40, {9, 10, 21, 40}},
        {"line of one point", KindLine, 10, 10, 10, 10, {10, 9, 10, 11}},
        {"rectangle", KindRectangle, 10, 10, 40, 20, {9, 9, 41, 21}},
        {"flat rectangle: its sides are points", KindRectangle, 10, 10, 40, 10, {10, 9, 40, 11}},
        {"filled box", KindFilledBox, 10, 10, 40, 20, {9, 9, 41, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VectorRecord r = Make(c.kind, c.x1, c.y1, c.x2, c.y2);
        r.lineStyle = 0x80;
        const RecordBox e = ExtentOf(r);
        EXPECT_EQ(e.left, c.extent.left);
        EXPECT_EQ(e.top, c.extent.top);
        EXPECT_EQ(e.right, c.extent.right);
        EXPECT_EQ(e.bottom, c.extent.bottom);
    }
}

TEST(RecordGeometry, HugeRadiiAreHeldAsTheKernelHoldsThem) {
    VectorRecord r = Make(KindCircle, 0, 0, 0, 0);
    r.radius = 60000;
    const RecordBox e = ExtentOf(r);
    EXPECT_EQ(e.left, -MaxFigureRadius);
    EXPECT_EQ(e.right, MaxFigureRadius);
    EXPECT_EQ(e.top, -MaxFigureRadius);   // 60000 * 0.4167 is past the limit too
    r = Make(KindArc, 0, 0, 0, 0);
    r.radius = 65535;
    r.radiusX = 5;
    EXPECT_EQ(ExtentOf(r).bottom, MaxFigureRadius);
    EXPECT_EQ(ExtentOf(r).right, 5);
    // A cleared record draws nothing.
    EXPECT_TRUE(ExtentOf(VectorRecord{}).Empty());
}

TEST(RecordGeometry, MirroredArcsRunTheOtherWay) {
    struct Case {
        uint16_t start, end;
        uint16_t leftRightStart, leftRightEnd, upsideDownStart, upsideDownEnd;
    };
    const Case cases[] = {
        {20, 110, 70, 160, 250, 340},     // the upper right quarter's arc
        {300, 40, 140, 240, 320, 60},     // across 0 degrees
        {0, 360, 0, 360, 0, 360},         // the whole ellipse keeps its angles
        {90, 90, 90, 90, 270, 270},       // no span: only the end point
        {200, 10, 170, 340, 350, 160},    // more than half round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        VectorRecord r = Make(KindArc, 100, 100, 0, 0);
        r.startAngle = c.start;
        r.endAngle = c.end;
        VectorRecord f = r;
        ASSERT_TRUE(MirrorLeftRight(f, 200));
        EXPECT_EQ(+f.x1, 100);
        EXPECT_EQ(+f.startAngle, c.leftRightStart);
        EXPECT_EQ(+f.endAngle, c.leftRightEnd);
        f = r;
        ASSERT_TRUE(MirrorUpsideDown(f, 200));
        EXPECT_EQ(+f.startAngle, c.upsideDownStart);
        EXPECT_EQ(+f.endAngle, c.upsideDownEnd);
    }
}

TEST(RecordGeometry, MovesThatWouldLeaveTheWordRangeChangeNothing) {
    struct Case {
        const char* name;
        VectorRecord r;
        int32_t dx, dy;
        bool fits;
    };
    const Case cases[] = {
        {"first point past the right", Make(KindCircle, 32000, 0, 0, 0), 768, 0, false},
        {"second point past the top", Make(KindLine, 0, 0, 0, -32000), 0, -769, false},
        {"a circle's unused second field does not count", Make(KindCircle, 0, 0, 0, -32768), 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VectorRecord r = c.r;
        EXPECT_EQ(TranslateRecord(r, c.dx, c.dy), c.fits);
        if (!c.fits) {
            EXPECT_TRUE(Same(r, c.r));
        }
    }
    // Moves to the very edges are fine.
    VectorRecord r = Make(KindRectangle, 0, 0, 10, 10);
    EXPECT_TRUE(TranslateRecord(r, INT16_MAX - 10, INT16_MIN));
    EXPECT_EQ(+r.x2, INT16_MAX);
    EXPECT_EQ(+r.y1, INT16_MIN);

    // A mirror that would throw a point off the range.
    VectorRecord line = Make(KindLine, -30000, 5, 100, 5);
    const VectorRecord before = line;
    EXPECT_FALSE(MirrorLeftRight(line, 10000));   // -30000 comes to 40000
    EXPECT_TRUE(Same(line, before));
    EXPECT_FALSE(MirrorUpsideDown(line, -32769));
    EXPECT_TRUE(Same(line, before));
    // A character's cell at the edge: its far edge must land in the range too.
    VectorRecord ch = Make(KindCharacter, 0, 0, 0, 0);
    EXPECT_FALSE(MirrorLeftRight(ch, INT16_MIN + 6));
    EXPECT_TRUE(MirrorLeftRight(ch, INT16_MIN + 7));
    EXPECT_EQ(+ch.x1, INT16_MIN);
}

}  // namespace
