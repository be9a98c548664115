// The graphics kernel, checked on exact pixels of small screen regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// Every lit pixel of the screen as (x, y).
Points LitPixels() {
    // The scan covers the whole screen rather than the viewport, so a stray pixel anywhere makes a
    // comparison of point sets fail.
    Points lit;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (Screen.pixels[y][x] != 0) lit.insert({x, y});
    return lit;
}

// The set is ordered by x and then y, so the failure text lists the pixels column by column.
std::string Describe(const Points& points) {
    std::string s;
    for (const auto& [x, y] : points) s += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return s;
}

// One screen row from x0, w pixels: '.' for colour 0, else the colour in hex.
std::string Row(int x0, int y, int w) {
    std::string s;
    // The mask keeps the index inside the sixteen digits. Coordinates are those of the screen,
    // whatever viewport is set.
    for (int x = x0; x < x0 + w; ++x) s += "0123456789ABCDEF"[ScreenPixel(x, y) & 15];
    for (char& c : s)
        if (c == '0') c = '.';
    return s;
}

// Puts a fresh machine with the given adapter into 640 x 200 graphics. ResetMachine has to come
// first, as the adapter is part of the setup it takes. A failed ASSERT here returns from this
// helper but not from the test that called it, which then runs on without graphics.
void StartGraphics(int adapter, int driver) {
    MachineSetup setup;
    setup.adapter = adapter;
    ResetMachine(setup);
    int mode = driver == DriverEgaVga ? ModeEgaLo : ModeCgaHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
}

// Gives each test a newly started 16-colour screen with drawing colour 15 and a clipping viewport
// over the full screen. Tests that choose their own adapter, or need no screen, use plain TEST
// instead.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { StartGraphics(AdapterVga, DriverEgaVga); }
};

TEST(GraphicsStartTest, InitGraphPicksTheColoursOfTheMode) {
    struct Case { int adapter, driver; bool twoColour; int maxColour; };
    const Case cases[] = {
        {AdapterVga, DriverEgaVga, false, 15},
        {AdapterEga, DriverEgaVga, false, 15},
        {AdapterCga, DriverCga, true, 1},
        {AdapterMcga, DriverCga, true, 1},
        {AdapterAtt400, DriverAtt, true, 1},
    };
    for (const Case& c : cases) {
        StartGraphics(c.adapter, c.driver);
        EXPECT_TRUE(GraphicsActive()) << "adapter " << c.adapter;
        EXPECT_TRUE(Screen.graphicsMode) << "adapter " << c.adapter;
        EXPECT_EQ(Screen.twoColour, c.twoColour) << "adapter " << c.adapter;
        EXPECT_EQ(GetMaxColor(), c.maxColour) << "adapter " << c.adapter;
        EXPECT_EQ(GetColor(), c.maxColour) << "adapter " << c.adapter;
        EXPECT_EQ(GetMaxX(), 639);
        EXPECT_EQ(GetMaxY(), 199);
        ViewPortType vp;
        GetViewSettings(vp);
        EXPECT_EQ(vp.x1, 0);
        EXPECT_EQ(vp.y2, 199);
        EXPECT_TRUE(vp.clip);
        // 14 stays 14 under the 16-colour mask 15, but under the two-colour mask 1 it becomes 0,
        // the background colour.
        SetColor(14);
        EXPECT_EQ(GetColor(), 14 & c.maxColour) << "colours are masked to the mode";
    }
    CloseGraph();
    EXPECT_FALSE(Screen.graphicsMode);
    EXPECT_FALSE(GraphicsActive());
}

TEST(GraphicsStartTest, FailuresAreReportedAsNegativeResults) {
    MachineSetup setup;
    // A setup takes effect when it is handed to ResetMachine, so each change to it below is
    // followed by another reset.
    setup.failRegister = true;
    ResetMachine(setup);
    EXPECT_LT(RegisterBGIdriver(DriverEgaVga), 0);
    EXPECT_LT(RegisterBGIfont(TriplexFont), 0);

    // Assigning a default setup clears failRegister, so that the next part fails in InitGraph
    // alone.
    setup = MachineSetup{};
    ResetMachine(setup);
    EXPECT_EQ(RegisterBGIdriver(DriverEgaVga), DriverEgaVga);
    EXPECT_EQ(RegisterBGIfont(TriplexFont), TriplexFont);

    setup.failInit = true;
    ResetMachine(setup);
    int driver = DriverEgaVga, mode = ModeEgaLo;
    InitGraph(driver, mode, "");
    // The order of these two reads matters: the first fetches the error and clears it, the second
    // sees the cleared value.
    EXPECT_LT(GraphResult(), 0);
    EXPECT_EQ(GraphResult(), grOk) << "reading the result resets it";
    EXPECT_FALSE(Screen.graphicsMode);

    setup = MachineSetup{};
    setup.adapter = AdapterNone;
    ResetMachine(setup);
    // DetectGraph answers through its arguments, so driver holds the verdict afterwards, either
    // grNotDetected or the number of the adapter.
    DetectGraph(driver, mode);
    EXPECT_EQ(driver, grNotDetected);
    setup.adapter = AdapterMcga;
    ResetMachine(setup);
    DetectGraph(driver, mode);
    EXPECT_EQ(driver, AdapterMcga);
}

TEST(GraphicsStartTest, InitGraphTellsTheFrontEnd) {
    // The vector is static so that the lambda can reach it without a capture. It outlives one run
    // of the test, hence the clear.
    static std::vector<bool> changes;
    changes.clear();
    Frontend fe{};
    fe.modeChanged = [](bool graphics) { changes.push_back(graphics); };
    SetFrontend(fe);
    StartGraphics(AdapterVga, DriverEgaVga);
    CloseGraph();
    // The default front end goes back in before the check, so later tests do not call the lambda.
    // The expected list has exactly two entries, so the machine reset inside StartGraphics must
    // not report a change of its own.
    SetFrontend(Frontend{});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(GraphicsTest, LinesCoverBothEndsWithTheSamePixelsEitherWay) {
    // The expected points are the exact line rounded to the nearest pixel along its longer axis.
    // From (0,0) to (10,3) the row is 3x/10: x 4 gives 1.2 and row 1, x 5 gives 1.5 and row 2.
    // That halfway case must fall on the same row when the line is drawn from its other end.
    struct Case { int x1, y1, x2, y2; Points expected; };
    const Case cases[] = {
        {0, 0, 10, 3,
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}},
        {5, 5, 5, 5, {{5, 5}}},
        {3, 7, 3, 4, {{3, 4}, {3, 5}, {3, 6}, {3, 7}}},
        {2, 9, 6, 9, {{2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {1, 0, 0, 3, {{1, 0}, {1, 1}, {0, 2}, {0, 3}}},
    };
    for (const Case& c : cases) {
        ClearDevice();
        Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(LitPixels(), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2
                                           << ": got " << Describe(LitPixels());
        ClearDevice();
        Line(c.x2, c.y2, c.x1, c.y1);
        EXPECT_EQ(LitPixels(), c.expected) << "reversed " << c.x1 << "," << c.y1;
    }
}

TEST_F(GraphicsTest, LineStylesStartAtTheFirstEndPoint) {
    // Both strings are read from left to right. As the pattern begins at the first end point
    // given, a line drawn from the right shows the mirror image of the forward one.
    struct Case { int style; const char* forward; const char* backward; };
    // 20 pixels: the 16-bit pattern, bit 15 first, then its first four bits again.
    const Case cases[] = {
        {SolidLn, "FFFFFFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFFFFFF"},
        {DottedLn, "FF..FF..FF..FF..FF..", "..FF..FF..FF..FF..FF"},
        {CenterLn, "FFFFFF...FFFF...FFFF", "FFFF...FFFF...FFFFFF"},
        {DashedLn, "FFFFF...FFFFF...FFFF", "FFFF...FFFFF...FFFFF"},
    };
    for (const Case& c : cases) {
        SetLineStyle(c.style, 0, NormWidth);
        ClearDevice();
        Line(0, 0, 19, 0);
        EXPECT_EQ(Row(0, 0, 20), c.forward) << "style " << c.style;
        ClearDevice();
        Line(19, 0, 0, 0);
        EXPECT_EQ(Row(0, 0, 20), c.backward) << "style " << c.style << " drawn from the right";
    }
    // A000h has bits 15 and 13 set, so of the four pixels drawn the first and third are lit. For
    // the built-in styles above, the pattern argument is left 0.
    SetLineStyle(UserBitLn, 0xA000, NormWidth);
    ClearDevice();
    Line(0, 0, 0, 3);
    EXPECT_EQ(LitPixels(), (Points{{0, 0}, {0, 2}})) << "user pattern down a column";
}

// Dots come in pairs, two on and two off, and a side is six pixels long. A pattern carried on
// round the corner would enter the next side in a blank pair, so the lit and blank rows below tell
// a restart from a continuation.
TEST_F(GraphicsTest, RectangleRestartsTheStyleOnEverySide) {
    SetLineStyle(DottedLn, 0, NormWidth);
    Rectangle(0, 0, 5, 5);
    EXPECT_EQ(Row(0, 0, 6), "FF..FF");
    EXPECT_EQ(Row(0, 5, 6), "FF..FF");
    EXPECT_EQ(Row(0, 3, 6), "......") << "sides are dotted from the top: rows 2, 3 blank";
    EXPECT_EQ(Row(0, 4, 6), "F....F");
}

TEST_F(GraphicsTest, ThickLinesAddTheNeighboursAcrossTheMinorAxis) {
    SetLineStyle(SolidLn, 0, ThickWidth);
    // A mostly horizontal line gains the rows above and below but no length: x still runs from 2
    // to 6. Row 3 is checked to stay blank, so the line is three rows thick and not more.
    Line(2, 5, 6, 5);
    EXPECT_EQ(Row(0, 4, 9), "..FFFFF..");
    EXPECT_EQ(Row(0, 5, 9), "..FFFFF..");
    EXPECT_EQ(Row(0, 6, 9), "..FFFFF..");
    EXPECT_EQ(Row(0, 3, 9), ".........");
    ClearDevice();
    Line(10, 0, 11, 4);   // steep: neighbours left and right
    // The strip covers x 8 to 12. The line starts at x 10, so 9 to 11 are lit; it ends at x 11, so
    // 10 to 12 are lit in row 4.
    EXPECT_EQ(Row(8, 0, 5), ".FFF.");
    EXPECT_EQ(Row(8, 4, 5), "..FFF");
}

TEST_F(GraphicsTest, CircleHasTheAspectAndIgnoresTheLineStyle) {
    // The vertical radii agree with r * 5 / 12 rounded to the nearest: 100 gives 41.67 and so 42,
    // 10 gives 4.17 and so 4, and 1 gives 0.42 and so 0.
    struct Case { int r, yr; };
    const Case cases[] = {{24, 10}, {10, 4}, {1, 0}, {60, 25}, {100, 42}};
    // If the dotted style were applied to circles, the gaps would show up in the neighbour count
    // below.
    SetLineStyle(DottedLn, 0, NormWidth);
    for (const Case& c : cases) {
        ClearDevice();
        Circle(320, 100, c.r);
        const Points lit = LitPixels();
        for (auto [x, y] : {std::pair{320 + c.r, 100}, {320 - c.r, 100}, {320, 100 - c.yr}, {320, 100 + c.yr}})
            EXPECT_TRUE(lit.count({x, y})) << "r " << c.r << ": extreme (" << x << "," << y << ") not drawn";
        // Together with the four extremes above, these bounds fix the size exactly: the outline
        // reaches its radii and does not pass them.
        for (auto [x, y] : lit) {
            EXPECT_LE(std::abs(x - 320), c.r) << "r " << c.r << " at (" << x << "," << y << ")";
            EXPECT_LE(std::abs(y - 100), c.yr) << "r " << c.r << " at (" << x << "," << y << ")";
        }
        // The outline is closed: every pixel has a lit neighbour on both sides.
        for (auto [x, y] : lit) {
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && lit.count({x + dx, y + dy})) ++neighbours;
            // Radius 1 has vertical radius 0 and collapses to the three pixels 319 to 321 of one
            // row, whose two ends have a single neighbour. The larger outlines need two for each
            // pixel.
            EXPECT_GE(neighbours, c.yr == 0 ? 1 : 2) << "r " << c.r << " gap at (" << x << "," << y << ")";
        }
    }
    ClearDevice();
    // A zero radius is still drawn, as the centre pixel alone.
    Circle(50, 50, 0);
    EXPECT_EQ(LitPixels(), (Points{{50, 50}}));
}

TEST_F(GraphicsTest, ThickCircleIsThreePixelsAcross) {
    SetLineStyle(SolidLn, 0, ThickWidth);
    Circle(320, 100, 48);   // vertical radius 20
    EXPECT_EQ(Row(366, 100, 7), ".FFF...") << "right extreme 368 and its neighbours";
    // The top of the outline is row 100 - 20 = 80, so rows 79 to 81 are lit. Row 82 is already
    // inside the circle and must stay blank.
    EXPECT_EQ(ScreenPixel(320, 79), 15);
    EXPECT_EQ(ScreenPixel(320, 80), 15);
    EXPECT_EQ(ScreenPixel(320, 81), 15);
    EXPECT_EQ(ScreenPixel(320, 82), 0);
}

TEST_F(GraphicsTest, ArcsRunCounterClockwiseBetweenTheirEndPoints) {
    // Ellipse radii 40 x 20 around (100, 100): angle 0 is (140, 100), 90 is (100, 80).
    Ellipse(100, 100, 0, 90, 40, 20);
    Points lit = LitPixels();
    EXPECT_TRUE(lit.count({140, 100}));
    EXPECT_TRUE(lit.count({100, 80}));
    // Screen y grows downwards, so the upper right quarter has y of 100 or less. The axes
    // themselves belong to it, as both end points lie on them.
    for (auto [x, y] : lit)
        EXPECT_TRUE(x >= 100 && y <= 100) << "outside the upper right quarter: (" << x << "," << y << ")";

    // 350 to 100 wraps through 0: the right end is in, the left end is not.
    ClearDevice();
    Arc(100, 100, 350, 100, 48);   // vertical radius 20
    lit = LitPixels();
    EXPECT_TRUE(lit.count({148, 100}));
    EXPECT_TRUE(lit.count({100, 80}));
    EXPECT_FALSE(lit.count({52, 100}));
    EXPECT_FALSE(lit.count({100, 120}));
    const int x350 = 100 + 47, y350 = 100 + 3;   // 48 cos 350 = 47.3, 20 sin 10 = 3.5
    // The exact height 3.47 lies close to halfway between two rows, so the test accepts row 103 or
    // 104 for the start of the arc.
    EXPECT_TRUE(lit.count({x350, y350}) || lit.count({x350, y350 + 1})) << Describe(lit);

    // 0 to 360 is the whole ellipse, the same pixels as a circle of that size.
    ClearDevice();
    // The vertical radius is given as 20 because that is what a circle of radius 48 gets from the
    // aspect. The pixels are copied into a set before the screen is cleared for the circle.
    Ellipse(100, 100, 0, 360, 48, 20);
    const Points whole = LitPixels();
    ClearDevice();
    Circle(100, 100, 48);
    EXPECT_EQ(whole, LitPixels());
}

TEST_F(GraphicsTest, ViewportOffsetsAndClipsEveryPrimitive) {
    SetViewPort(10, 10, 20, 20, true);
    // Viewport x -5 to 30 is screen x 5 to 40, and viewport row 5 is screen row 15. Clipping
    // leaves the eleven pixels from 10 to 20.
    Line(-5, 5, 30, 5);
    EXPECT_EQ(Row(5, 15, 20), ".....FFFFFFFFFFF....") << "only x 10..20 of the viewport's row 5";
    Circle(5, 5, 30);
    FloodFill(-1, 0, 15);   // seed outside the viewport: nothing
    // The letter starts at screen x 18 and is eight pixels wide, so the right edge at x 20 cuts
    // through it.
    OutTextXY(8, 0, "W");
    for (auto [x, y] : LitPixels())
        EXPECT_TRUE(x >= 10 && x <= 20 && y >= 10 && y <= 20) << "(" << x << "," << y << ") escaped";
    // GetPixel takes viewport coordinates and ScreenPixel takes screen coordinates, so these two
    // lines read the same pixel.
    EXPECT_EQ(GetPixel(0, 5), 15);
    EXPECT_EQ(ScreenPixel(10, 15), 15);

    ClearDevice();
    SetViewPort(10, 10, 20, 20, false);
    Line(-5, 5, 30, 5);
    EXPECT_EQ(Row(5, 15, 36), "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF") << "clipping off: the whole line";

    // Whatever the coordinates, nothing is written off the screen and nothing breaks.
    SetViewPort(0, 0, 639, 199, false);
    SetLineStyle(SolidLn, 0, ThickWidth);
    // The ends are 60000 apart on each axis, more than a signed 16-bit number holds. The exact
    // diagonal passes through (0,0), which is why that pixel is checked at the end.
    Line(-30000, -30000, 30000, 30000);
    Rectangle(-1, -1, 640, 200);
    Ellipse(0, 0, 0, 360, 65535, 65535);
    Circle(639, 199, 30000);
    OutTextXY(636, 196, "XYZ");
    EXPECT_EQ(ScreenPixel(0, 0), 15);
}

TEST_F(GraphicsTest, FiguresAtTheViewportEdgeLoseOnlyTheirOutsidePixels) {
    // A figure wholly inside the viewport and the same figure at the same
    // screen place cut by the viewport's left edge must agree on every pixel
    // the viewport keeps.
    struct Case { const char* name; int style, thickness; void (*draw)(int ox); };
    const Case cases[] = {
        {"shallow line", SolidLn, NormWidth, [](int ox) { Line(ox, 0, ox + 40, 13); }},
        {"steep line", SolidLn, NormWidth, [](int ox) { Line(ox + 10, 0, ox, 50); }},
        {"dashed thick line", DashedLn, ThickWidth, [](int ox) { Line(ox + 35, 40, ox, 3); }},
        {"dotted rectangle", DottedLn, NormWidth, [](int ox) { Rectangle(ox, 0, ox + 30, 20); }},
        {"circle", SolidLn, NormWidth, [](int ox) { Circle(ox + 30, 15, 30); }},
        {"thick circle", SolidLn, ThickWidth, [](int ox) { Circle(ox + 30, 15, 29); }},
        {"ellipse", SolidLn, NormWidth, [](int ox) { Ellipse(ox + 20, 20, 0, 360, 20, 19); }},
    };
    // The origin 100 with offset 1 and the origin 105 with offset -4 both put the figure at screen
    // x 101. The second viewport cuts columns 101 to 104. A line that started afresh at the edge
    // would round its slope or place its dashes differently, and the remaining pixels would no
    // longer match.
    for (const Case& c : cases) {
        SetLineStyle(c.style, 0, c.thickness);
        SetViewPort(0, 0, 639, 199, true);
        ClearDevice();
        SetViewPort(100, 100, 639, 199, true);
        c.draw(1);
        Points inside;
        // The uncut figure is reduced to the columns the narrower viewport keeps before the two
        // are compared.
        for (auto [x, y] : LitPixels())
            if (x >= 105) inside.insert({x, y});
        SetViewPort(0, 0, 639, 199, true);
        ClearDevice();
        SetViewPort(105, 100, 639, 199, true);
        c.draw(-4);
        EXPECT_EQ(LitPixels(), inside) << c.name << ": got " << Describe(LitPixels());
    }
}

TEST_F(GraphicsTest, InvalidViewportIsRefused) {
    SetViewPort(2, 28, 637, 197, true);
    // Reading the result discards whatever the valid call left, so the next read belongs to the
    // refused one.
    GraphResult();
    SetViewPort(10, 10, 5, 20, true);
    EXPECT_LT(GraphResult(), 0);
    // The largest x is 639, so 640 is one too many. The first refused viewport has its right edge
    // left of its left edge instead.
    SetViewPort(0, 0, 640, 199, true);
    EXPECT_LT(GraphResult(), 0);
    ViewPortType vp;
    GetViewSettings(vp);
    // Neither refused call may change anything, not even in part, so the settings are still those
    // of the first call.
    EXPECT_EQ(vp.x1, 2);
    EXPECT_EQ(vp.x2, 637);
}

TEST_F(GraphicsTest, ClearViewPortClearsOnlyTheViewportAndHomesThePosition) {
    SetFillStyle(SolidFill, 4);
    // Nothing on the blank screen has the border colour 15, so the fill turns the whole screen to
    // colour 4 and a cleared pixel stands out.
    FloodFill(0, 0, 15);
    SetViewPort(100, 50, 199, 99, true);
    // The position is moved away from the origin first; otherwise the check for (0,0) would pass
    // even if ClearViewPort left it alone.
    MoveTo(7, 7);
    ClearViewPort();
    EXPECT_EQ(GetX(), 0);
    EXPECT_EQ(GetY(), 0);
    // Both corners belong to the viewport and are cleared. The three pixels after them lie just
    // outside its left, right and bottom edges.
    EXPECT_EQ(ScreenPixel(100, 50), 0);
    EXPECT_EQ(ScreenPixel(199, 99), 0);
    EXPECT_EQ(ScreenPixel(99, 50), 4);
    EXPECT_EQ(ScreenPixel(200, 99), 4);
    EXPECT_EQ(ScreenPixel(150, 100), 4);
}

TEST_F(GraphicsTest, FloodFillStaysInsideItsBorder) {
    SetColor(2);
    Rectangle(10, 10, 20, 16);
    Line(15, 10, 15, 16);            // splits the box into two rooms
    Screen.pixels[12][12] = 7;       // a stray pixel inside is filled over
    SetFillStyle(SolidFill, 5);
    FloodFill(12, 13, 2);
    // The loop takes in one pixel beyond the box on each side, so a fill that leaks out, or into
    // the right-hand room, is caught.
    for (int y = 9; y <= 17; ++y) {
        for (int x = 9; x <= 21; ++x) {
            const bool border = (y == 10 || y == 16) && x >= 10 && x <= 20;
            const bool side = (x == 10 || x == 15 || x == 20) && y >= 10 && y <= 16;
            const bool room = x > 10 && x < 15 && y > 10 && y < 16;
            const uint8_t want = (border || side) ? 2 : room ? 5 : 0;
            EXPECT_EQ(ScreenPixel(x, y), want) << "(" << x << "," << y << ")";
        }
    }
    // A seed on the border does nothing.
    SetFillStyle(SolidFill, 9);
    // x 15 is the dividing line, which has the border colour 2. Colour 9 must therefore reach
    // neither the still empty right-hand room nor the line itself.
    FloodFill(15, 12, 2);
    EXPECT_EQ(ScreenPixel(17, 12), 0);
    EXPECT_EQ(ScreenPixel(15, 12), 2);
}

TEST_F(GraphicsTest, FloodFillPatternsAreAlignedToTheScreen) {
    // Pattern 2 (FF FF 00 00 ...) by rows and pattern 8 (81 42 ...) by columns,
    // in a viewport so that viewport and screen coordinates differ.
    SetViewPort(3, 5, 30, 30, true);
    SetFillStyle(2, 6);
    FloodFill(0, 0, 15);
    // Rows whose number has bit 1 set are blank. Screen row 6 is row 1 of the viewport: counted by
    // the screen it is blank, counted by the viewport it would be lit.
    for (int y = 5; y <= 30; ++y)
        EXPECT_EQ(ScreenPixel(10, y), (y & 2) ? 0 : 6) << "row " << y;
    SetViewPort(0, 0, 639, 199, true);
    ClearDevice();
    SetViewPort(3, 5, 30, 30, true);
    SetFillStyle(8, 6);
    FloodFill(4, 4, 15);
    EXPECT_EQ(Row(8, 8, 8), "6......6") << "row 8 takes pattern row 0, x 8 is column 0";
    EXPECT_EQ(Row(8, 9, 8), ".6....6.");
    // 24h is 0010 0100, which lights columns 2 and 5. Of x 3 to 7 that leaves x 5, the third
    // character.
    EXPECT_EQ(Row(3, 5, 5), "..6..") << "row 5 takes pattern row 5 (24h), x 3..7 its columns 3..7";
}

TEST_F(GraphicsTest, FloodFillEndsWhenThePatternWritesColoursItPasses) {
    // Fill colour 0 bits and a fill colour that is the border colour: the
    // fill must still cover the whole region once and stop.
    SetColor(3);
    Rectangle(0, 0, 40, 20);
    // With the fill colour equal to the border colour, a dot that is written looks like border and
    // a clear dot looks as if it had not been visited. The screen alone cannot tell the fill where
    // it has been.
    SetFillStyle(9, 3);
    FloodFill(5, 5, 3);
    for (int y = 1; y < 20; ++y)
        for (int x = 1; x < 40; ++x) {
            // Odd rows use 33h and even rows CCh, with the highest bit at the left. In row 1, x 1
            // tests 40h and stays blank, while x 2 tests 20h and gets colour 3.
            const bool bit = (((y & 1) ? 0x33 : 0xCC) & (0x80 >> (x & 7))) != 0;
            ASSERT_EQ(ScreenPixel(x, y), bit ? 3 : 0) << "(" << x << "," << y << ")";
        }
    EXPECT_EQ(ScreenPixel(41, 5), 0) << "outside the frame untouched";
}

TEST_F(GraphicsTest, FloodFillRespectsTheClippedViewport) {
    // Both corners are included, so the viewport is 10 x 5 pixels, the 50 counted below.
    SetViewPort(100, 100, 109, 104, true);
    SetFillStyle(SolidFill, 12);
    FloodFill(5, 2, 15);   // nothing on screen: the region is the viewport
    int filled = 0;
    for (auto [x, y] : LitPixels()) {
        ++filled;
        EXPECT_TRUE(x >= 100 && x <= 109 && y >= 100 && y <= 104) << "(" << x << "," << y << ")";
    }
    EXPECT_EQ(filled, 50);
}

TEST_F(GraphicsTest, AFillRepeatedInItsRegionWithNothingDrawnSinceIsPassedOver) {
    // The spans a fill reports tell whether it was done.
    std::vector<FillSpan> spans;
    // Fills with border colour 2 and returns the number of spans reported, 0 meaning that the fill
    // was passed over. The list is emptied first, and the sink is taken away afterwards so that
    // nothing is reported between calls.
    auto rowsFilled = [&](int x, int y) {
        spans.clear();
        SetFillSpanSink(&spans);
        FloodFill(x, y, 2);
        SetFillSpanSink(nullptr);
        return spans.size();
    };
    SetColor(2);
    Rectangle(10, 10, 20, 16);
    Line(15, 10, 15, 16);
    SetFillStyle(SolidFill, 5);
    // The left room has rows 11 to 15 inside the frame, each filled as one span. The right room
    // has the same five rows.
    EXPECT_EQ(rowsFilled(12, 13), 5u);
    EXPECT_EQ(rowsFilled(12, 13), 0u) << "the same fill again changes nothing";
    EXPECT_EQ(rowsFilled(13, 11), 0u) << "nor one from elsewhere in its region";
    // The pixel has neither the fill nor the border colour and lies inside the region, so passing
    // over the next fill would leave it visible.
    PutPixel(12, 12, 7);
    EXPECT_EQ(rowsFilled(12, 13), 5u) << "after a pixel drawn";
    EXPECT_EQ(ScreenPixel(12, 12), 5);
    EXPECT_EQ(rowsFilled(17, 13), 5u) << "a seed in the other room";
    SetFillStyle(SolidFill, 6);
    EXPECT_EQ(rowsFilled(17, 13), 5u) << "another colour";
    EXPECT_EQ(ScreenPixel(17, 12), 6);

    // A surface lent again may have been written by its owner meanwhile.
    std::vector<uint8_t> surface(64 * 32, 0);
    SetDrawSurface(surface.data(), 64, 32);
    SetFillStyle(SolidFill, 5);
    FloodFill(5, 5, 15);
    // This write goes straight to memory, where the drawing routines cannot notice it. Lending the
    // surface again has to make them forget the earlier fill, or the second one would be skipped
    // and leave zeros.
    std::fill(surface.begin(), surface.end(), 0);
    SetDrawSurface(surface.data(), 64, 32);
    FloodFill(5, 5, 15);
    // The loan ends while the vector still exists. The check then reads row 1, column 20 of the
    // 64-pixel-wide surface.
    SetDrawSurface(nullptr, 0, 0);
    EXPECT_EQ(surface[64 * 1 + 20], 5);
}

TEST_F(GraphicsTest, AFillPassedOverLeavesWhatDoingItWouldHave) {
    // Patterns whose dots take the border's colour too, so the first fill
    // cuts its own region up; the second fill from another seed is passed
    // over, or done once something (a pixel set to the colour it has) was
    // drawn between: the screen is the same either way.
    for (int pattern : {0, 2, 9, 11}) {
        SCOPED_TRACE(testing::Message() << "pattern " << pattern);
        std::vector<uint8_t> screens[2];
        for (int touched = 0; touched < 2; ++touched) {
            // Both rounds begin from the same fresh screen, so the only difference between them is
            // the extra pixel.
            StartGraphics(AdapterVga, DriverEgaVga);
            SetColor(3);
            Rectangle(0, 0, 40, 20);
            Line(10, 3, 30, 17);
            SetFillStyle(pattern, 3);
            FloodFill(5, 5, 3);
            // The pixel is already 0, so the picture does not change, yet it counts as drawing and
            // forces the second fill to be done.
            if (touched) PutPixel(600, 190, 0);
            std::vector<FillSpan> spans;
            SetFillSpanSink(&spans);
            // A seed on the border colour would fill nothing and report no spans, which could not
            // be told from a fill passed over.
            FloodFill(7, 10, 3);   // on a dot each pattern leaves clear
            SetFillSpanSink(nullptr);
            EXPECT_EQ(touched != 0, !spans.empty());
            // sizeof counts bytes, which is the number of pixels only as long as a pixel takes one
            // byte.
            screens[touched].assign(&Screen.pixels[0][0], &Screen.pixels[0][0] + sizeof Screen.pixels);
        }
        EXPECT_TRUE(screens[0] == screens[1]);
    }
}

TEST_F(GraphicsTest, ImageSizeFollowsTheMode) {
    // The expected sizes are 6 bytes plus, for each row, the width rounded up to whole bytes, four
    // times over in 16 colours. Nine pixels by two rows take 6 + 2 * 2 * 4 = 22 bytes, or 6 + 2 *
    // 2 = 10 in two colours. The third case gives its corners in reverse order and still counts 11
    // x 11 pixels.
    struct Case { int x1, y1, x2, y2; uint32_t colour16, twoColour; };
    const Case cases[] = {
        {0, 0, 7, 0, 10, 7},
        {0, 0, 8, 1, 22, 10},
        {10, 10, 0, 0, 6 + 11 * 2 * 4, 6 + 11 * 2},
        {0, 0, 639, 199, 6 + 200 * 320, 6 + 200 * 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.colour16) << c.x2 << "x" << c.y2;
        // The flag is switched directly, without starting another mode, and must be put back
        // before the next case checks its 16-colour size.
        Screen.twoColour = true;
        EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.twoColour) << c.x2 << "x" << c.y2 << " two-colour";
        Screen.twoColour = false;
    }
}

TEST_F(GraphicsTest, ImagesRestoreTheExactPixels) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) Screen.pixels[y][x] = static_cast<uint8_t>((x ^ y) & 15);
    std::vector<uint8_t> image;
    // The left edge 97 is not a multiple of 8 and the width is 107, so neither side of the image
    // falls on a byte boundary.
    GetImage(97, 47, 203, 153, image);
    // The cleared part overlaps the image without covering it all: rows 47 to 49 keep their old
    // pixels, and the rows below must come back from the image.
    SetViewPort(50, 50, 639, 199, true);
    ClearViewPort();
    SetViewPort(0, 0, 639, 199, true);
    PutImage(97, 47, image, CopyPut);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inImage = x >= 97 && x <= 203 && y >= 47 && y <= 153;
            const bool cleared = x >= 50 && y >= 50;
            const uint8_t want = inImage || !cleared ? static_cast<uint8_t>((x ^ y) & 15) : 0;
            ASSERT_EQ(ScreenPixel(x, y), want) << "(" << x << "," << y << ")";
        }
    // By the sizes tested above, 107 x 107 pixels need 6 + 107 * 14 * 4 = 5998 bytes, so ten bytes
    // cannot hold the picture. The target row was cleared earlier, so a zero there means that
    // nothing was drawn.
    std::vector<uint8_t> truncated(image.begin(), image.begin() + 10);
    PutImage(300, 160, truncated, CopyPut);   // a damaged image draws nothing
    for (int x = 300; x < 310; ++x) EXPECT_EQ(ScreenPixel(x, 160), 0) << "(" << x << ",160)";
}

TEST_F(GraphicsTest, PutPixelGoesThroughTheFunctionSelect) {
    Screen.pixels[20][30] = 6;
    // Port 3CEh is the graphics controller: the low byte 3 selects its function register and the
    // high byte 18h sets XOR. Colour 6 XOR 1 gives 7, and a second time gives 6 again.
    OutPortWord(0x3CE, 0x1803);
    PutPixel(30, 20, 1);
    EXPECT_EQ(ScreenPixel(30, 20), 7);
    PutPixel(30, 20, 1);
    EXPECT_EQ(ScreenPixel(30, 20), 6) << "a second XOR restores";
    Line(0, 0, 3, 0);                  // other drawing replaces whatever the controller holds
    // Under XOR the second line would erase the first, so a row that is still lit shows that lines
    // do not follow the register.
    Line(0, 0, 3, 0);
    EXPECT_EQ(Row(0, 0, 4), "FFFF");
    // Function 0 is plain replacement, so colour 1 is now stored as it is.
    OutPortWord(0x3CE, 0x0003);
    PutPixel(30, 20, 1);
    EXPECT_EQ(ScreenPixel(30, 20), 1);
    EXPECT_EQ(GetPixel(30, 20), 1);
}

TEST_F(GraphicsTest, DefaultTextIsTheGlyphTableInTheCurrentColour) {
    EXPECT_EQ(TextWidth("M"), 8);
    EXPECT_EQ(TextWidth("Add another part? [Y/N]"), 8 * 23);
    EXPECT_EQ(TextHeight("M"), 8);
    // This is the top left dot of the letter's cell. Where the glyph has no dot the old pixel must
    // survive, so the check below expects 9 there and 0 in the other gaps.
    Screen.pixels[40][100] = 9;    // background shows through the glyph's gaps
    SetColor(12);
    MoveTo(100, 40);
    OutText("A");
    EXPECT_EQ(GetX(), 108);
    const uint8_t* a = DefaultFontGlyph('A');
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // Bit 7 of a glyph row is its leftmost dot.
            const bool lit = a[row] & (0x80 >> col);
            const uint8_t want = lit ? 12 : (row == 0 && col == 0 ? 9 : 0);
            EXPECT_EQ(ScreenPixel(100 + col, 40 + row), want) << "glyph A row " << row << " col " << col;
        }
    // No new MoveTo comes before this, so B lands at x 108, where the first letter left the
    // position.
    OutText("B");
    EXPECT_EQ(ScreenPixel(108 + 7, 47), 0);
    EXPECT_NE(Row(108, 40, 8), "........") << "B drawn after the advance";
}

TEST(FontTest, EveryCodeButTheBlankOnesHasItsOwnShape) {
    // A character typed on a host keyboard (an umlaut, a Greek letter) is
    // stored as its code page 437 byte and must show.
    std::vector<int> codes;
    for (int c = 1; c <= 254; ++c)
        if (c != ' ') codes.push_back(c);
    std::set<std::vector<uint8_t>> shapes;
    for (int c : codes) {
        const uint8_t* g = DefaultFontGlyph(static_cast<uint8_t>(c));
        std::vector<uint8_t> shape(g, g + 8);
        EXPECT_NE(shape, std::vector<uint8_t>(8, 0)) << "code " << c << " is blank";
        // insert reports false when an equal shape is already in the set, which is how two codes
        // sharing one glyph are found.
        EXPECT_TRUE(shapes.insert(shape).second) << "code " << c << " repeats another glyph";
    }
    for (int blank : {0, int{' '}, 0xFF})
        for (int row = 0; row < 8; ++row) EXPECT_EQ(DefaultFontGlyph(static_cast<uint8_t>(blank))[row], 0) << "code " << blank;
}

TEST(FontTest, StrokedGlyphsStayInsideTheirBox) {
    for (int c = 33; c <= 126; ++c) {
        const StrokedGlyph& g = StrokedFontGlyph(static_cast<uint8_t>(c));
        EXPECT_GT(g.advance, 0) << "code " << c;
        std::string s = g.strokes;
        EXPECT_FALSE(s.empty()) << "code " << c;
        // Strokes are written as pairs of letters, x and then y, counted from 'a' as 0, so "cb" is
        // the point (2,1). A space separates runs of points and takes one character.
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == ' ') {
                ++i;
                continue;
            }
            // This has to stop the test, because the next line reads the second letter of the
            // pair.
            ASSERT_LT(i + 1, s.size()) << "code " << c << ": half a point";
            const int x = s[i] - 'a', y = s[i + 1] - 'a';
            EXPECT_TRUE(x >= 0 && x <= g.advance && y >= 0 && y <= StrokedCellHeight)
                << "code " << c << " point " << s.substr(i, 2);
            i += 2;
        }
    }
    // A code outside the range tested above gives an empty stroke string, not a null pointer.
    EXPECT_EQ(StrokedFontGlyph(200).strokes[0], '\0');
}

TEST_F(GraphicsTest, TriplexTextScalesByTheUserCharSize) {
    SetTextStyle(TriplexFont, HorizDir, UserCharSize);
    // The pairs are a multiplier and a divisor, first for the width and then for the height. The
    // later 3/1 and 1/1 sizes give 36 for one T and 24 for the height, so the unscaled T is 12
    // wide. Here 12 * 3 / 2 is 18, and 24 * 4 / 9 is 10.67, cut to 10.
    SetUserCharSize(3, 2, 4, 9);
    const int w = TextWidth("T"), h = TextHeight("T");
    EXPECT_EQ(w, 18);
    EXPECT_EQ(h, 10);
    SetUserCharSize(3, 1, 1, 1);
    EXPECT_EQ(TextWidth("TT"), 72);
    EXPECT_EQ(TextHeight("T"), 24);
    SetUserCharSize(3, 2, 4, 9);
    SetColor(7);
    OutTextXY(209, 2, "T");
    const Points lit = LitPixels();
    EXPECT_FALSE(lit.empty());
    // The starting values lie outside the screen, so the first lit pixel replaces them.
    int top = 999, minX = 999, maxX = -1;
    for (auto [x, y] : lit) {
        EXPECT_TRUE(x >= 209 && x < 209 + w && y >= 2 && y <= 2 + h) << "(" << x << "," << y << ")";
        top = std::min(top, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    int bar = 0;
    // Counts the lit pixels in the topmost row. A count equal to the full width means that the
    // scaled bar has no gaps.
    for (auto [x, y] : lit) bar += y == top;
    EXPECT_EQ(bar, maxX - minX + 1) << "the T's bar spans its whole width";
    // The built-in font at size 1 must not be affected by the user size set before.
    SetTextStyle(DefaultFont, HorizDir, 1);
    EXPECT_EQ(TextWidth("T"), 8);
}

}  // namespace
