// The graphics kernel of the emulated PC: the drawing interface the program
// was written against, drawing straight into the framebuffer. It stands in for
// the kernel and its CGA, EGA/VGA and ATT drivers that the program links into
// its own image. One state block holds what the kernel remembers between
// calls; every primitive converts viewport coordinates to screen coordinates
// once and writes through a clip rectangle, so nothing lands off the screen.
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/machine.h"
#include "platform/video.h"

// A lambda called for every point or pixel of a walk is inlined by force
// (PerPoint after its parameters): left to itself, Clang makes the larger
// ones calls in the page's WebAssembly, a call a pixel, where GCC inlines
// them natively.
#define PerPoint __attribute__((always_inline))

namespace {

// What a flood fill finds besides its seed: the surface, the clip rectangle,
// the style, the border, and the framebuffer's version.
struct FillSetting {
    const uint8_t* surface;
    int clipX1, clipY1, clipX2, clipY2;
    int pattern;
    uint8_t colour, edge;
    uint32_t version;
    bool operator==(const FillSetting&) const = default;
};

// The last flood fill: its setting (the version as it left it), its seed,
// and its region: the whole clip rectangle, or the rows fillRegion holds
// when fillRegionNumber is region.
struct LastFill {
    FillSetting setting;
    int x, y;
    bool wholeClip;
    uint32_t region;
};

struct KernelState {
    bool driverRegistered[16];
    bool fontRegistered;
    bool active;
    int driver, mode;
    int result;
    ViewPortType view;
    int clipX1, clipY1, clipX2, clipY2;   // screen rectangle that may be written
    int cpX, cpY;
    uint8_t colour;
    int lineStyle;
    uint16_t linePattern;
    int thickness;
    int fillPattern;
    uint8_t fillColour;
    int font, direction, charSize;
    int userMultX, userDivX, userMultY, userDivY;
    // The picture drawn on: the screen's framebuffer, or a larger one lent
    // by the export tool. Rows follow each other without gaps.
    uint8_t* surface;
    int width, height;
    // The last flood fill. A fill in its setting with nothing drawn since,
    // from a seed in its region, finds that region or a part of it (the
    // region's border pixels are as they were) and writes each pixel as it
    // already is, so it is passed over: a file may hold thousands of one
    // fill, each a pass over its page. Kept here, so the kernel's state
    // saved and put back with the screen keeps it true.
    LastFill lastFill;
};
KernelState K;

// Where the fill has been is kept apart from the pixels: a pattern may write
// the very colours the fill is passing over. The map covers the surface, a
// byte a pixel; each fill clears the rows it marked when it is done, so the
// next finds it clear. It is made when a fill first needs it and given up
// with a lent surface.
std::vector<uint8_t> fillVisited;
std::vector<FillSpan>* fillSpanSink = nullptr;
// The rows the last fill that searched its region wrote, and its number
// (fills are counted from 1).
std::vector<FillSpan> fillRegion;
uint32_t fillRegionNumber = 0, fillsSearched = 0;

inline uint8_t* Row(int y) { return K.surface + static_cast<ptrdiff_t>(y) * K.width; }
inline uint8_t& At(int x, int y) { return Row(y)[x]; }

void UseScreenSurface() {
    K.lastFill = LastFill{};
    K.surface = &Screen.pixels[0][0];
    K.width = ScreenWidth;
    K.height = ScreenHeight;
}

constexpr uint16_t LinePatterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

constexpr uint8_t FillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
};

// Every 640x200 mode has the same aspect: a circle's vertical radius is its
// horizontal radius times 4167/10000.
constexpr int AspectX = 4167;
constexpr int AspectY = 10000;

constexpr int64_t MaxRadius = MaxFigureRadius;

uint8_t MaskColour(int colour) { return static_cast<uint8_t>(colour & GetMaxColor()); }

void UpdateClip() {
    if (K.view.clip) {
        K.clipX1 = std::max(K.view.x1, 0);
        K.clipY1 = std::max(K.view.y1, 0);
        K.clipX2 = std::min(K.view.x2, K.width - 1);
        K.clipY2 = std::min(K.view.y2, K.height - 1);
    } else {
        K.clipX1 = 0;
        K.clipY1 = 0;
        K.clipX2 = K.width - 1;
        K.clipY2 = K.height - 1;
    }
}

inline bool Inside(int x, int y) {
    return x >= K.clipX1 && x <= K.clipX2 && y >= K.clipY1 && y <= K.clipY2;
}

// One pixel in replace mode, screen coordinates.
inline void Plot(int x, int y, uint8_t colour) {
    if (Inside(x, y)) At(x, y) = colour;
}

// A screen rectangle that misses the clip rectangle entirely.
inline bool Outside(int x1, int y1, int x2, int y2) {
    return x2 < K.clipX1 || x1 > K.clipX2 || y2 < K.clipY1 || y1 > K.clipY2;
}

// A screen rectangle that lies wholly in the clip rectangle.
inline bool Within(int x1, int y1, int x2, int y2) {
    return x1 >= K.clipX1 && x2 <= K.clipX2 && y1 >= K.clipY1 && y2 <= K.clipY2;
}

// For each 8-bit row of dots (a glyph row, a fill pattern row, half a line
// style), its 8 pixels as bytes: 0xFF where the dot is set, leftmost first.
struct DotMasks {
    uint8_t bytes[256][8];
};
constexpr DotMasks DotMask = [] {
    DotMasks t{};
    for (int bits = 0; bits < 256; ++bits)
        for (int col = 0; col < 8; ++col)
            t.bytes[bits][col] = (bits & (0x80 >> col)) ? 0xFF : 0;
    return t;
}();

inline uint64_t DotWord(unsigned bits) {
    uint64_t m;
    std::memcpy(&m, DotMask.bytes[bits & 0xFF], 8);
    return m;
}

inline uint64_t LoadWord(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

inline void StoreWord(uint8_t* p, uint64_t w) { std::memcpy(p, &w, 8); }

// The 8 bytes at p take the colour where the mask is set.
inline void BlendWord(uint8_t* p, uint64_t mask, uint64_t fill) {
    StoreWord(p, (LoadWord(p) & ~mask) | (fill & mask));
}

inline uint64_t Broadcast(uint8_t colour) { return 0x0101010101010101ull * colour; }

inline uint16_t RotateLeft16(uint16_t v, int n) {
    n &= 15;
    return n == 0 ? v : static_cast<uint16_t>((v << n) | (v >> (16 - n)));
}

inline uint16_t Reverse16(uint16_t v) {
    v = static_cast<uint16_t>(((v >> 1) & 0x5555) | ((v & 0x5555) << 1));
    v = static_cast<uint16_t>(((v >> 2) & 0x3333) | ((v & 0x3333) << 2));
    v = static_cast<uint16_t>(((v >> 4) & 0x0F0F) | ((v & 0x0F0F) << 4));
    return static_cast<uint16_t>((v >> 8) | (v << 8));
}

// The style pattern as met walking a run: bit 15 for the first pixel, bit 14
// for the next, and so on around. The first pixel has pattern index first;
// the index counts up along the run, or down when backwards.
inline uint16_t RunPattern(uint16_t pattern, int first, bool backwards) {
    if (!backwards) return RotateLeft16(pattern, first);
    // Index first - j is bit (first - j) & 15 of the reversed pattern counted
    // from bit 0, so bit 15 - j after turning by 15 - first.
    return RotateLeft16(Reverse16(pattern), 15 - (first & 15));
}

inline bool PatternBit(uint16_t pattern, int index) { return (pattern & (0x8000 >> (index & 15))) != 0; }

// A horizontal run from xl to xr on row y (xl <= xr). The pattern counts from
// xl, or from xr when the line was given right to left.
void HorizontalRun(int xl, int xr, int y, bool fromRight, uint16_t pattern, uint8_t colour) {
    if (y < K.clipY1 || y > K.clipY2) return;
    const int a = std::max(xl, K.clipX1), b = std::min(xr, K.clipX2);
    if (a > b) return;
    uint8_t* row = Row(y);
    if (pattern == 0xFFFF) {
        std::memset(row + a, colour, static_cast<size_t>(b - a + 1));
        return;
    }
    // The pattern repeats every 16 pixels: one mask of the 16 positions from
    // a, then the run in blocks of 16 with no test per pixel.
    const uint16_t bits = RunPattern(pattern, fromRight ? xr - a : a - xl, fromRight);
    const uint64_t high = DotWord(bits >> 8), low = DotWord(bits), fill = Broadcast(colour);
    uint8_t* p = row + a;
    const int n = b - a + 1;
    uint8_t mask[32];  // the 16 positions twice, for a word starting anywhere in them
    std::memcpy(mask, &high, 8);
    std::memcpy(mask + 8, &low, 8);
    std::memcpy(mask + 16, mask, 16);
    if (n < 8) {
        for (int j = 0; j < n; ++j) p[j] = static_cast<uint8_t>((p[j] & ~mask[j]) | (colour & mask[j]));
        return;
    }
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        BlendWord(p + j, high, fill);
        BlendWord(p + j + 8, low, fill);
    }
    if (j + 8 <= n) {
        BlendWord(p + j, high, fill);
        j += 8;
    }
    // The last word ends at the run's end; pixels it shares with the word
    // before take the same values again.
    if (j < n) BlendWord(p + n - 8, LoadWord(mask + ((n - 8) & 15)), fill);
}

// A vertical run from yt to yb in column x (yt <= yb), the pattern counting
// from yt, or from yb when the line was given bottom to top.
void VerticalRun(int x, int yt, int yb, bool fromBottom, uint16_t pattern, uint8_t colour) {
    if (x < K.clipX1 || x > K.clipX2) return;
    const int a = std::max(yt, K.clipY1), b = std::min(yb, K.clipY2);
    if (pattern == 0xFFFF) {
        for (int y = a; y <= b; ++y) At(x, y) = colour;
        return;
    }
    uint16_t bits = RunPattern(pattern, fromBottom ? yb - a : a - yt, fromBottom);
    uint8_t* p = &At(x, a);
    uint8_t scratch;  // where the pixels the style skips go
    for (int y = a; y <= b; ++y, p += K.width) {
        *((bits & 0x8000) != 0 ? p : &scratch) = colour;
        bits = static_cast<uint16_t>((bits << 1) | (bits >> 15));
    }
}

// The general Bresenham walk from the left end (x1 < x2), as the XOR line of
// the rubber band walks it: a tie (d = 0) steps along the minor axis.
void BresenhamClipped(int x1, int y1, int dx, int dy, int ystep, bool swapped, uint16_t pattern, int w,
                      uint8_t colour) {
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int incr1 = 2 * minor;
    const int incr2 = 2 * (minor - major);
    int d = 2 * minor - major;
    int x = x1, y = y1;
    for (int i = 0; i <= major; ++i) {
        if (PatternBit(pattern, swapped ? major - i : i)) {
            Plot(x, y, colour);
            if (w) {
                if (xMajor) {
                    Plot(x, y - 1, colour);
                    Plot(x, y + 1, colour);
                } else {
                    Plot(x - 1, y, colour);
                    Plot(x + 1, y, colour);
                }
            }
        }
        const bool step = d >= 0;
        d += step ? incr2 : incr1;
        if (xMajor) {
            ++x;
            if (step) y += ystep;
        } else {
            y += ystep;
            if (step) ++x;
        }
    }
}

// The same walk for a line wholly inside the clip rectangle, the common case
// of a repaint: straight pointer steps with no test per pixel.
template <bool Solid, bool Thick>
void BresenhamInside(int x1, int y1, int dx, int dy, int ystep, bool swapped, uint16_t pattern,
                     uint8_t colour) {
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int incr1 = 2 * minor;
    const int incr2 = 2 * (minor - major);
    const ptrdiff_t rowStep = static_cast<ptrdiff_t>(ystep) * K.width;
    const ptrdiff_t majorStep = xMajor ? 1 : rowStep;
    const ptrdiff_t minorStep = xMajor ? rowStep : 1;
    const ptrdiff_t across = xMajor ? K.width : 1;
    int d = 2 * minor - major;
    uint8_t* p = &At(x1, y1);
    uint16_t bits = Solid ? 0xFFFF : RunPattern(pattern, swapped ? major : 0, swapped);
    uint8_t scratch[3];
    // No branch on the pixel: the minor steps of a slope and the gaps of a
    // style are too irregular to predict, so both are taken as masks.
    for (int i = 0; i <= major; ++i) {
        if (Solid) {
            p[0] = colour;
            if (Thick) {
                p[-across] = colour;
                p[across] = colour;
            }
        } else {
            // A pixel the style skips is written to a scratch byte instead.
            uint8_t* target = (bits & 0x8000) != 0 ? p : scratch;
            target[0] = colour;
            if (Thick) {
                target[(bits & 0x8000) != 0 ? -across : 1] = colour;
                target[(bits & 0x8000) != 0 ? across : 2] = colour;
            }
            bits = static_cast<uint16_t>((bits << 1) | (bits >> 15));
        }
        // Both next values are made alongside the mask and one is picked,
        // which keeps the chain from one pixel to the next short.
        const int stay = d >> 31;  // all ones when d < 0: no minor step
        const int dMinor = d + incr2, dMajor = d + incr1;
        p += majorStep + (minorStep & ~static_cast<ptrdiff_t>(stay));
        d = dMinor ^ ((dMinor ^ dMajor) & stay);
    }
}

// Bresenham from (x1, y1) to (x2, y2), screen coordinates, both ends drawn.
// The pixels are walked from the left end (the same set the XOR line of the
// rubber band covers), but the style pattern counts from the first end point
// given, bit 15 first. Thick lines add the two neighbours across the minor axis.
void DrawLine(int x1, int y1, int x2, int y2, uint16_t pattern, int thickness, uint8_t colour) {
    const int w = thickness >= ThickWidth ? 1 : 0;
    const int left = std::min(x1, x2) - w, top = std::min(y1, y2) - w;
    const int right = std::max(x1, x2) + w, bottom = std::max(y1, y2) + w;
    if (Outside(left, top, right, bottom)) return;
    if (y1 == y2) {
        for (int y = y1 - w; y <= y1 + w; ++y) HorizontalRun(left + w, right - w, y, x1 > x2, pattern, colour);
        return;
    }
    if (x1 == x2) {
        for (int x = x1 - w; x <= x1 + w; ++x) VerticalRun(x, top + w, bottom - w, y1 > y2, pattern, colour);
        return;
    }
    int dx = x2 - x1;
    int dy = y2 - y1;
    const bool swapped = dx < 0;
    if (swapped) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        dx = -dx;
        dy = -dy;
    }
    const int ystep = dy < 0 ? -1 : 1;
    if (dy < 0) dy = -dy;
    if (!Within(left, top, right, bottom)) BresenhamClipped(x1, y1, dx, dy, ystep, swapped, pattern, w, colour);
    else if (pattern == 0xFFFF && w) BresenhamInside<true, true>(x1, y1, dx, dy, ystep, swapped, pattern, colour);
    else if (pattern == 0xFFFF) BresenhamInside<true, false>(x1, y1, dx, dy, ystep, swapped, pattern, colour);
    else if (w) BresenhamInside<false, true>(x1, y1, dx, dy, ystep, swapped, pattern, colour);
    else BresenhamInside<false, false>(x1, y1, dx, dy, ystep, swapped, pattern, colour);
}

// Which part of an ellipse to draw: everything, or the angles from start
// counter-clockwise over span degrees (screen y grows downwards).
struct ArcRange {
    bool whole;
    double sx, sy, ex, ey;   // unit vectors of the start and end angles
    int span;
};

ArcRange MakeArcRange(int startAngle, int endAngle) {
    ArcRange r{};
    int span = endAngle - startAngle;
    if (span >= 360) {
        r.whole = true;
        return r;
    }
    span %= 360;
    if (span < 0) span += 360;
    r.span = span;
    const double pi = 3.14159265358979323846;
    const double a1 = startAngle * pi / 180.0;
    const double a2 = (startAngle + span) * pi / 180.0;
    r.sx = std::cos(a1);
    r.sy = std::sin(a1);
    r.ex = std::cos(a2);
    r.ey = std::sin(a2);
    return r;
}

// The offset (dx, dy) from the centre, taken onto the unit circle by the radii.
bool InArc(const ArcRange& r, int dx, int dy, int64_t xr, int64_t yr) {
    if (r.whole) return true;
    const double px = static_cast<double>(dx) * static_cast<double>(yr);
    const double py = -static_cast<double>(dy) * static_cast<double>(xr);
    const double fromStart = r.sx * py - r.sy * px;   // > 0: counter-clockwise of the start
    const double toEnd = px * r.ey - py * r.ex;        // > 0: clockwise of the end
    // Angles like 90 or 180 have no exact cosine or sine: a point on the
    // boundary ray must not fall out by a rounding error.
    const double eps = 1e-9 * (std::fabs(px) + std::fabs(py));
    if (r.span == 0) return false;  // only the end point, plotted on its own
    if (r.span <= 180) return fromStart >= -eps && toEnd >= -eps;
    return !(fromStart < -eps && toEnd < -eps);
}

// The midpoint walk of one quadrant of an ellipse with radii xr, yr, handing
// each point to four(x, y, stepsX), which plots it and its mirror images;
// stepsX tells whether the curve steps along x there (the first region) or
// along y. The steps are masks, not branches: which way the curve goes next
// is as good as random to the processor. A four that returns a truth value
// ends the walk by returning false.
template <class Four>
void MidpointEllipse(int64_t xr, int64_t yr, Four visit) {
    auto four = [&](int64_t x, int64_t y, bool stepsX) PerPoint {
        if constexpr (std::is_same_v<decltype(visit(x, y, stepsX)), bool>) return visit(x, y, stepsX);
        else {
            visit(x, y, stepsX);
            return true;
        }
    };
    if (yr == 0) {
        for (int64_t x = 0; x <= xr; ++x)
            if (!four(x, 0, true)) return;
        return;
    }
    const int64_t a2 = xr * xr, b2 = yr * yr;
    int64_t x = 0, y = yr;
    int64_t px = 0, py = 2 * a2 * y;
    // Region 1: the slope is shallower than 45 degrees, x steps every pixel.
    int64_t p = b2 - a2 * yr + a2 / 4;
    while (px < py) {
        if (!four(x, y, true)) return;
        ++x;
        px += 2 * b2;
        const int64_t down = ~(p >> 63);  // all ones when p >= 0
        y -= down & 1;
        py -= (2 * a2) & down;
        p += b2 + px - (py & down);
    }
    // Region 2: y steps every pixel down to the horizontal axis.
    p = (b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2) / 4;
    while (y >= 0) {
        if (!four(x, y, false)) return;
        --y;
        py -= 2 * a2;
        const int64_t across = -static_cast<int64_t>(p <= 0);  // all ones when p <= 0
        x -= across;
        px += (2 * b2) & across;
        p += a2 - py + (px & across);
    }
}

// Ellipse around (cx, cy) in screen coordinates, solid, each pixel clipped.
// Where the curve steps along x the thick neighbours are above and below,
// where it steps along y they are left and right.
template <bool Whole>
void EllipseWalk(int cx, int cy, int64_t xr, int64_t yr, const ArcRange& range, int w, uint8_t colour) {
    auto point = [&](int dx, int dy, bool stepsX) PerPoint {
        if (!Whole && !InArc(range, dx, dy, xr, yr)) return;
        const int x = cx + dx, y = cy + dy;
        Plot(x, y, colour);
        if (w) {
            if (stepsX) {
                Plot(x, y - 1, colour);
                Plot(x, y + 1, colour);
            } else {
                Plot(x - 1, y, colour);
                Plot(x + 1, y, colour);
            }
        }
    };
    MidpointEllipse(xr, yr, [&](int64_t x, int64_t y, bool stepsX) PerPoint {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        point(ix, iy, stepsX);
        point(-ix, iy, stepsX);
        point(ix, -iy, stepsX);
        point(-ix, -iy, stepsX);
    });
}

// The whole ellipse wholly inside the clip rectangle, the common case of a
// repaint: the four symmetric pixels written through one pointer, unclipped.
template <bool Thick>
void EllipseInside(int cx, int cy, int64_t xr, int64_t yr, uint8_t colour) {
    uint8_t* centre = &At(cx, cy);
    const ptrdiff_t width = K.width;
    MidpointEllipse(xr, yr, [&](int64_t x, int64_t y, bool stepsX) PerPoint {
        const ptrdiff_t dx = static_cast<ptrdiff_t>(x), dy = static_cast<ptrdiff_t>(y) * width;
        uint8_t* below = centre + dy;
        uint8_t* above = centre - dy;
        below[dx] = colour;
        below[-dx] = colour;
        above[dx] = colour;
        above[-dx] = colour;
        if (Thick) {
            const ptrdiff_t across = stepsX ? width : 1;
            below[dx - across] = below[dx + across] = colour;
            below[-dx - across] = below[-dx + across] = colour;
            above[dx - across] = above[dx + across] = colour;
            above[-dx - across] = above[-dx + across] = colour;
        }
    });
}

void DrawEllipse(int cx, int cy, int64_t xr, int64_t yr, const ArcRange& range, int thickness,
                 uint8_t colour) {
    xr = std::min(std::llabs(xr), static_cast<long long>(MaxRadius));
    yr = std::min(std::llabs(yr), static_cast<long long>(MaxRadius));
    const int w = thickness >= ThickWidth ? 1 : 0;
    const int left = static_cast<int>(cx - xr - w), top = static_cast<int>(cy - yr - w);
    const int right = static_cast<int>(cx + xr + w), bottom = static_cast<int>(cy + yr + w);
    if (Outside(left, top, right, bottom)) return;
    const bool within = Within(left, top, right, bottom);
    if (range.whole) {
        if (within && w) EllipseInside<true>(cx, cy, xr, yr, colour);
        else if (within) EllipseInside<false>(cx, cy, xr, yr, colour);
        else EllipseWalk<true>(cx, cy, xr, yr, range, w, colour);
        return;
    }
    EllipseWalk<false>(cx, cy, xr, yr, range, w, colour);
    // The end points of an arc exactly where the angles put them, whatever
    // pixel the curve chose near them.
    Plot(cx + static_cast<int>(std::lround(range.sx * static_cast<double>(xr))),
         cy - static_cast<int>(std::lround(range.sy * static_cast<double>(yr))), colour);
    Plot(cx + static_cast<int>(std::lround(range.ex * static_cast<double>(xr))),
         cy - static_cast<int>(std::lround(range.ey * static_cast<double>(yr))), colour);
}

// The text scale in force: the default font's size, or the stroked font's
// multiplier and divisor per axis.
void TextScale(int& multX, int& divX, int& multY, int& divY) {
    if (K.font == TriplexFont) {
        if (K.charSize == UserCharSize) {
            multX = K.userMultX;
            divX = K.userDivX;
            multY = K.userMultY;
            divY = K.userDivY;
        } else {
            // Size 4 is the stroked font's own size.
            multX = multY = K.charSize;
            divX = divY = 4;
        }
    } else {
        multX = multY = std::max(K.charSize, 1);
        divX = divY = 1;
    }
}

int StrokedUnits(const std::string& text) {
    int units = 0;
    for (unsigned char c : text) units += StrokedFontGlyph(c).advance;
    return units;
}

void DrawDefaultText(int x, int y, const std::string& text, uint8_t colour) {
    const int size = std::max(K.charSize, 1);
    const int step = 8 * size;
    if (Outside(x, y, x + step * static_cast<int>(text.size()) - 1, y + step - 1)) return;
    if (size == 1 && Within(x, y, x + step * static_cast<int>(text.size()) - 1, y + 7)) {
        // The usual repaint case: each glyph row is one masked 8-byte write.
        const uint64_t fill = Broadcast(colour);
        for (unsigned char c : text) {
            const uint8_t* glyph = DefaultFontGlyph(c);
            for (int row = 0; row < 8; ++row) {
                const uint8_t bits = glyph[row];
                if (bits == 0) continue;
                BlendWord(&At(x, y + row), DotWord(bits), fill);
            }
            x += step;
        }
        return;
    }
    for (unsigned char c : text) {
        const uint8_t* glyph = DefaultFontGlyph(c);
        for (int row = 0; row < 8; ++row) {
            const uint8_t bits = glyph[row];
            if (bits == 0) continue;
            for (int col = 0; col < 8; ++col) {
                if ((bits & (0x80 >> col)) == 0) continue;
                for (int sy = 0; sy < size; ++sy)
                    for (int sx = 0; sx < size; ++sx)
                        Plot(x + col * size + sx, y + row * size + sy, colour);
            }
        }
        x += step;
    }
}

int Unit(char c) { return c - 'a'; }

void DrawStrokedText(int x, int y, const std::string& text, uint8_t colour) {
    int multX, divX, multY, divY;
    TextScale(multX, divX, multY, divY);
    int units = 0;  // scaled from the text's start, so rounding never accumulates
    for (unsigned char c : text) {
        const StrokedGlyph& g = StrokedFontGlyph(c);
        const char* s = g.strokes;
        while (*s != '\0') {
            while (*s == ' ') ++s;
            int lastX = 0, lastY = 0;
            bool first = true;
            while (s[0] >= 'a' && s[0] <= 'z' && s[1] >= 'a' && s[1] <= 'z') {
                const int px = x + (units + Unit(s[0])) * multX / divX;
                const int py = y + Unit(s[1]) * multY / divY;
                if (first) Plot(px, py, colour);
                else DrawLine(lastX, lastY, px, py, 0xFFFF, NormWidth, colour);
                lastX = px;
                lastY = py;
                first = false;
                s += 2;
            }
            if (*s != '\0' && *s != ' ') ++s;  // a stray character ends nothing
        }
        units += g.advance;
    }
}

}  // namespace

// --- Start and stop --------------------------------------------------------

int AspectRadius(int r) { return static_cast<int>((static_cast<int64_t>(r) * AspectX + AspectY / 2) / AspectY); }

void ResetGraphicsKernel() {
    K = KernelState{};
    UseScreenSurface();
    K.view = ViewPortType{0, 0, ScreenWidth - 1, ScreenHeight - 1, true};
    K.linePattern = 0xFFFF;
    K.thickness = NormWidth;
    K.fillPattern = SolidFill;
    K.charSize = 1;
    K.userMultX = K.userDivX = K.userMultY = K.userDivY = 1;
    UpdateClip();
}

int RegisterBGIdriver(int driverId) {
    if (CurrentSetup().failRegister || driverId < 0 || driverId >= 16) {
        K.result = grInvalidDriver;
        return grInvalidDriver;
    }
    K.driverRegistered[driverId] = true;
    return driverId;
}

int RegisterBGIfont(int fontId) {
    if (CurrentSetup().failRegister || fontId != TriplexFont) {
        K.result = grInvalidFont;
        return grInvalidFont;
    }
    K.fontRegistered = true;
    return fontId;
}

void DetectGraph(int& driver, int& mode) {
    // The mode is the adapter's highest-resolution mode, as detection reports it.
    struct Found { int adapter, mode; };
    static constexpr Found table[] = {
        {AdapterCga, 4}, {AdapterMcga, 5}, {AdapterEga, 1}, {AdapterEga64, 1},
        {AdapterEgaMono, 3}, {AdapterHercules, 0}, {AdapterAtt400, 5}, {AdapterVga, 2},
    };
    const int adapter = CurrentSetup().adapter;
    for (const Found& f : table) {
        if (f.adapter == adapter) {
            driver = adapter;
            mode = f.mode;
            return;
        }
    }
    driver = grNotDetected;
    mode = 0;
    K.result = grNotDetected;
}

void InitGraph(int& driver, int& mode, const std::string& path) {
    if (driver == 0) DetectGraph(driver, mode);
    bool twoColour;
    switch (driver) {
        case DriverCga: case AdapterMcga: case DriverAtt: twoColour = true; break;
        case DriverEgaVga: case AdapterEga64: case AdapterVga: twoColour = false; break;
        default:
            K.result = driver == grNotDetected ? grNotDetected : grInvalidDriver;
            driver = K.result;
            return;
    }
    if (CurrentSetup().failInit || CurrentSetup().adapter == AdapterNone) {
        K.result = CurrentSetup().failInit ? grError : grNotDetected;
        driver = K.result;
        return;
    }
    K.active = true;
    K.driver = driver;
    K.mode = mode;
    K.result = grOk;
    Screen.graphicsMode = true;
    Screen.twoColour = twoColour;
    std::memset(Screen.pixels, 0, sizeof Screen.pixels);
    TouchScreen();
    UseScreenSurface();

    K.view = ViewPortType{0, 0, ScreenWidth - 1, ScreenHeight - 1, true};
    UpdateClip();
    K.colour = static_cast<uint8_t>(GetMaxColor());
    K.lineStyle = SolidLn;
    K.linePattern = 0xFFFF;
    K.thickness = NormWidth;
    K.fillPattern = SolidFill;
    K.fillColour = static_cast<uint8_t>(GetMaxColor());
    K.font = DefaultFont;
    K.direction = HorizDir;
    K.charSize = 1;
    K.cpX = K.cpY = 0;
    if (CurrentFrontend().modeChanged != nullptr) CurrentFrontend().modeChanged(true);
}

int GraphResult() {
    const int r = K.result;
    K.result = grOk;
    return r;
}

int GetGraphMode() { return K.mode; }

void CloseGraph() {
    if (!K.active) return;
    K.active = false;
    Screen.graphicsMode = false;
    TouchScreen();
    if (CurrentFrontend().modeChanged != nullptr) CurrentFrontend().modeChanged(false);
}

bool GraphicsActive() { return K.active; }

namespace {
KernelState SavedKernel;
}  // namespace

void SaveGraphicsKernel() { SavedKernel = K; }

void RestoreGraphicsKernel() { K = SavedKernel; }

void SetDrawSurface(uint8_t* pixels, int width, int height) {
    if (pixels == nullptr || width < 1 || height < 1) {
        UseScreenSurface();
        std::vector<uint8_t>().swap(fillVisited);
    } else {
        // Its owner may have written it while it was not lent.
        K.lastFill = LastFill{};
        K.surface = pixels;
        K.width = width;
        K.height = height;
    }
    K.view = ViewPortType{0, 0, K.width - 1, K.height - 1, true};
    UpdateClip();
    K.cpX = K.cpY = 0;
}

// --- Screen and viewport ---------------------------------------------------

int GetMaxX() { return K.width - 1; }
int GetMaxY() { return K.height - 1; }
int GetMaxColor() { return Screen.twoColour ? 1 : 15; }

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
        K.result = grError;
        return;
    }
    K.view = ViewPortType{x1, y1, x2, y2, clip};
    UpdateClip();
    K.cpX = K.cpY = 0;
}

void GetViewSettings(ViewPortType& vp) { vp = K.view; }

void ClearViewPort() {
    for (int y = K.view.y1; y <= K.view.y2; ++y)
        std::memset(&At(K.view.x1, y), 0, static_cast<size_t>(K.view.x2 - K.view.x1 + 1));
    TouchScreen();
    K.cpX = K.cpY = 0;
}

void ClearDevice() {
    std::memset(K.surface, 0, static_cast<size_t>(K.width) * static_cast<size_t>(K.height));
    TouchScreen();
    K.cpX = K.cpY = 0;
}

// --- Drawing state ---------------------------------------------------------

void SetColor(int colour) { K.colour = MaskColour(colour); }
int GetColor() { return K.colour; }

void SetLineStyle(int style, uint16_t pattern, int thickness) {
    if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
        K.result = grError;
        return;
    }
    K.lineStyle = style;
    K.linePattern = style == UserBitLn ? pattern : LinePatterns[style];
    K.thickness = thickness;
}

void GetLineSettings(LineSettingsType& ls) {
    ls.lineStyle = K.lineStyle;
    ls.pattern = K.lineStyle == UserBitLn ? K.linePattern : 0;
    ls.thickness = K.thickness;
}

void SetFillStyle(int pattern, int colour) {
    if (pattern < 0 || pattern > 11) {
        K.result = grError;
        return;
    }
    K.fillPattern = pattern;
    K.fillColour = MaskColour(colour);
}

const uint8_t* FillPatternRows(int pattern) { return FillPatterns[std::clamp(pattern, 0, 11)]; }

void MoveTo(int x, int y) {
    K.cpX = x;
    K.cpY = y;
}
int GetX() { return K.cpX; }
int GetY() { return K.cpY; }

// --- Drawing ---------------------------------------------------------------

void PutPixel(int x, int y, int colour) {
    x += K.view.x1;
    y += K.view.y1;
    if (!Inside(x, y)) return;
    // The pixel goes through the graphics controller's function select.
    const uint8_t c = MaskColour(colour);
    uint8_t& p = At(x, y);
    switch (Gc.functionSelect & 0x18) {
        case 0x08: p = p & c; break;
        case 0x10: p = p | c; break;
        case 0x18: p = p ^ c; break;
        default: p = c; break;
    }
    p = MaskColour(p);
    TouchScreen();
}

namespace {

// A pixel of the surface; positions off it read 0.
uint8_t SurfacePixel(int x, int y) {
    if (x < 0 || y < 0 || x >= K.width || y >= K.height) return 0;
    return At(x, y);
}

}  // namespace

int GetPixel(int x, int y) { return SurfacePixel(x + K.view.x1, y + K.view.y1); }

void Line(int x1, int y1, int x2, int y2) {
    const int ox = K.view.x1, oy = K.view.y1;
    DrawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, K.linePattern, K.thickness, K.colour);
    TouchScreen();
}

void Rectangle(int x1, int y1, int x2, int y2) {
    const int ox = K.view.x1, oy = K.view.y1;
    x1 += ox;
    x2 += ox;
    y1 += oy;
    y2 += oy;
    // Top and bottom run from x1, the sides from y1; each restarts the style.
    DrawLine(x1, y1, x2, y1, K.linePattern, K.thickness, K.colour);
    DrawLine(x1, y2, x2, y2, K.linePattern, K.thickness, K.colour);
    DrawLine(x1, y1, x1, y2, K.linePattern, K.thickness, K.colour);
    DrawLine(x2, y1, x2, y2, K.linePattern, K.thickness, K.colour);
    TouchScreen();
}

void Circle(int x, int y, int radius) {
    if (radius < 0) return;
    static const ArcRange whole{true, 0, 0, 0, 0, 360};
    DrawEllipse(x + K.view.x1, y + K.view.y1, radius, AspectRadius(radius), whole, K.thickness, K.colour);
    TouchScreen();
}

void SolidDisc(int x, int y, int radius) {
    if (radius < 0) return;
    const int cx = x + K.view.x1, cy = y + K.view.y1;
    const int w = K.thickness >= ThickWidth ? 1 : 0;
    // Radii as Circle gives them to the ellipse.
    auto radiiOf = [](int r, int64_t& xr, int64_t& yr) {
        xr = std::min<int64_t>(r, MaxRadius);
        yr = std::min<int64_t>(AspectRadius(r), MaxRadius);
    };
    int64_t xr = 0, yr = 0;
    radiiOf(radius, xr, yr);
    const int64_t left = cx - xr - w, right = cx + xr + w, top = cy - yr - w, bottom = cy + yr + w;
    if (right < K.clipX1 || left > K.clipX2 || bottom < K.clipY1 || top > K.clipY2) return;

    // reach[row]: how far right of the centre the rings come on that row of
    // the surface; -1 where they do not come at all. Rows off the clip
    // rectangle are not kept.
    static std::vector<int64_t> reach;
    reach.assign(static_cast<size_t>(K.height), -1);
    auto mark = [&](int64_t dx, int64_t row) PerPoint {
        if (row >= K.clipY1 && row <= K.clipY2 && dx > reach[static_cast<size_t>(row)])
            reach[static_cast<size_t>(row)] = dx;
    };
    // The rows of the clip rectangle as distances from the centre row: the
    // walk goes from the top of the ring down to its middle row, so it ends
    // once it is nearer the middle than any row that shows.
    const int64_t nearest = cy < K.clipY1 ? K.clipY1 - cy : cy > K.clipY2 ? cy - K.clipY2 : 0;
    const int64_t farthest = std::max<int64_t>(std::llabs(K.clipY1 - cy), std::llabs(K.clipY2 - cy));
    // A thin ring alone gives each row's ends; a thick one's neighbours
    // across the curve can reach past it on the ring inside, so that one
    // is walked too.
    for (int r = radius; r >= 0 && r >= radius - w; --r) {
        int64_t rx = 0, ry = 0;
        radiiOf(r, rx, ry);
        MidpointEllipse(rx, ry, [&](int64_t px, int64_t py, bool stepsX) PerPoint {
            if (py + 1 < nearest) return false;
            if (py - 1 > farthest) return true;
            for (int64_t row : {cy + py, cy - py}) {
                if (w && stepsX) {
                    mark(px, row - 1);
                    mark(px, row + 1);
                }
                mark(px + (w && !stepsX ? 1 : 0), row);
            }
            return true;
        });
    }
    for (int row = K.clipY1; row <= K.clipY2; ++row) {
        const int64_t dx = reach[static_cast<size_t>(row)];
        if (dx < 0) continue;
        const int64_t l = std::max<int64_t>(cx - dx, K.clipX1), r = std::min<int64_t>(cx + dx, K.clipX2);
        if (l <= r) std::memset(&At(static_cast<int>(l), row), K.colour, static_cast<size_t>(r - l + 1));
    }
    TouchScreen();
}

void Arc(int x, int y, int startAngle, int endAngle, int radius) {
    if (radius < 0) return;
    DrawEllipse(x + K.view.x1, y + K.view.y1, radius, AspectRadius(radius),
                MakeArcRange(startAngle, endAngle), K.thickness, K.colour);
    TouchScreen();
}

void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    DrawEllipse(x + K.view.x1, y + K.view.y1, xRadius, yRadius, MakeArcRange(startAngle, endAngle),
                K.thickness, K.colour);
    TouchScreen();
}

namespace {

// One row of a fill pattern over [left, right]: pixels whose pattern bit is
// set take the colour, the others 0.
void PatternSpan(uint8_t* row, int left, int right, uint8_t bits, uint8_t colour) {
    // The pattern lines up with the screen's 8-pixel groups, so the span is
    // written a group at a time, the end groups under a mask.
    const uint64_t phase = DotWord(bits) & Broadcast(colour);
    const int firstGroup = left & ~7, lastGroup = right & ~7;
    const uint64_t leftMask = DotWord(0xFFu >> (left & 7));
    const uint64_t rightMask = DotWord(0xFF00u >> ((right & 7) + 1));
    if (firstGroup == lastGroup) {
        BlendWord(row + firstGroup, leftMask & rightMask, phase);
        return;
    }
    BlendWord(row + firstGroup, leftMask, phase);
    for (int g = firstGroup + 8; g < lastGroup; g += 8) StoreWord(row + g, phase);
    BlendWord(row + lastGroup, rightMask, phase);
}

// True when no pixel of the clip rectangle has the colour. A row is looked
// at whole, its comparisons ORed together with no exit on the way: a loop
// the compilers widen to 16 pixels a step (SSE2 natively, WebAssembly's
// SIMD in the page), where an exit at the first hit keeps them to one.
bool ClipFreeOf(uint8_t colour) {
    const int width = K.clipX2 - K.clipX1 + 1;
    for (int y = K.clipY1; y <= K.clipY2; ++y) {
        const uint8_t* row = &At(K.clipX1, y);
        uint8_t hit = 0;
        for (int i = 0; i < width; ++i) hit |= row[i] == colour;
        if (hit != 0) return false;
    }
    return true;
}

// Whether a fill from (x, y) in the setting would repeat the last fill.
bool RepeatsLastFill(const FillSetting& now, int x, int y) {
    const LastFill& last = K.lastFill;
    if (!(now == last.setting)) return false;
    if (last.wholeClip || (x == last.x && y == last.y)) return true;
    if (last.region == 0 || last.region != fillRegionNumber) return false;
    for (const FillSpan& s : fillRegion)
        if (s.y == y && s.left <= x && x <= s.right) return true;
    return false;
}

}  // namespace

void FloodFill(int x, int y, int border) {
    // A seed, and the row it was found from (y - dir) with the span there
    // that found it: that span is filled already, so the row towards it is
    // looked at only where the new span reaches past it.
    struct Seed { int16_t x, y, parentLeft, parentRight; int8_t dir; };
    static std::vector<Seed> stack;

    x += K.view.x1;
    y += K.view.y1;
    const uint8_t edge = MaskColour(border);
    if (!Inside(x, y) || At(x, y) == edge) return;
    const uint8_t* pattern = FillPatterns[K.fillPattern];
    const uint8_t colour = K.fillColour;
    FillSetting setting{K.surface, K.clipX1, K.clipY1, K.clipX2, K.clipY2, K.fillPattern, colour, edge, Screen.version};
    if (RepeatsLastFill(setting, x, y)) return;

    // The fill covers the connected pixels not of the border colour, each
    // written once by its position in the pattern. With no border pixel in
    // the clip rectangle (a wiped box, the usual case) that is all of it.
    // On a surface larger than the screen the search for a border pixel
    // would cost more than the fill usually saves.
    const bool screenSized = (K.clipX2 - K.clipX1 + 1) * (K.clipY2 - K.clipY1 + 1) <= ScreenWidth * ScreenHeight;
    if (screenSized && ClipFreeOf(edge)) {
        for (int py = K.clipY1; py <= K.clipY2; ++py) {
            PatternSpan(Row(py), K.clipX1, K.clipX2, pattern[py & 7], colour);
            if (fillSpanSink != nullptr) fillSpanSink->push_back(FillSpan{py, K.clipX1, K.clipX2, static_cast<uint8_t>(K.fillPattern), colour});
        }
        TouchScreen();
        setting.version = Screen.version;
        K.lastFill = LastFill{setting, x, y, true, 0};
        return;
    }

    const size_t area = static_cast<size_t>(K.width) * static_cast<size_t>(K.height);
    if (fillVisited.size() != area) fillVisited.assign(area, 0);
    uint8_t* const visited = fillVisited.data();
    const ptrdiff_t width = K.width;
    std::vector<FillSpan>& marked = fillRegion;
    marked.clear();
    fillRegionNumber = ++fillsSearched;
    auto open = [&](int px, int py) PerPoint {
        const ptrdiff_t i = py * width + px;
        return visited[i] == 0 && K.surface[i] != edge;
    };

    stack.clear();
    stack.push_back(Seed{static_cast<int16_t>(x), static_cast<int16_t>(y), 0, -1, 0});
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        if (!open(s.x, s.y)) continue;
        int left = s.x, right = s.x;
        while (left > K.clipX1 && open(left - 1, s.y)) --left;
        while (right < K.clipX2 && open(right + 1, s.y)) ++right;
        std::fill(visited + s.y * width + left, visited + s.y * width + right + 1, 1);
        PatternSpan(Row(s.y), left, right, pattern[s.y & 7], colour);
        const FillSpan span{s.y, left, right, static_cast<uint8_t>(K.fillPattern), colour};
        marked.push_back(span);
        if (fillSpanSink != nullptr) fillSpanSink->push_back(span);
        // One seed per run of open pixels on the rows above and below.
        auto seedRuns = [&](int ny, int dir, int from, int to) {
            bool inRun = false;
            for (int px = from; px <= to; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun)
                    stack.push_back(Seed{static_cast<int16_t>(px), static_cast<int16_t>(ny), static_cast<int16_t>(left),
                                         static_cast<int16_t>(right), static_cast<int8_t>(dir)});
                inRun = o;
            }
        };
        for (int dir = -1; dir <= 1; dir += 2) {
            const int ny = s.y + dir;
            if (ny < K.clipY1 || ny > K.clipY2) continue;
            if (dir != -s.dir) {
                seedRuns(ny, dir, left, right);
            } else {
                seedRuns(ny, dir, left, std::min<int>(right, s.parentLeft - 1));
                seedRuns(ny, dir, std::max<int>(left, s.parentRight + 1), right);
            }
        }
    }
    for (const FillSpan& m : marked) std::fill(visited + m.y * width + m.left, visited + m.y * width + m.right + 1, 0);
    TouchScreen();
    setting.version = Screen.version;
    K.lastFill = LastFill{setting, x, y, false, fillRegionNumber};
}

void SetFillSpanSink(std::vector<FillSpan>* sink) { fillSpanSink = sink; }

// --- Images ----------------------------------------------------------------
// An image is a 4-byte header (width and height in pixels, little-endian
// 16-bit) and then one byte per pixel, row by row.

uint32_t ImageSize(int x1, int y1, int x2, int y2) {
    const uint32_t width = static_cast<uint32_t>(std::abs(x2 - x1)) + 1;
    const uint32_t rows = static_cast<uint32_t>(std::abs(y2 - y1)) + 1;
    const uint32_t bytesPerRow = (width + 7) / 8 * (Screen.twoColour ? 1 : 4);
    return 6 + rows * bytesPerRow;
}

void GetImage(int x1, int y1, int x2, int y2, std::vector<uint8_t>& image) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int width = std::min(x2 - x1 + 1, 0xFFFF);
    const int height = std::min(y2 - y1 + 1, 0xFFFF);
    image.resize(4 + static_cast<size_t>(width) * static_cast<size_t>(height));
    image[0] = static_cast<uint8_t>(width & 0xFF);
    image[1] = static_cast<uint8_t>(width >> 8);
    image[2] = static_cast<uint8_t>(height & 0xFF);
    image[3] = static_cast<uint8_t>(height >> 8);
    uint8_t* out = image.data() + 4;
    const int ox = x1 + K.view.x1, oy = y1 + K.view.y1;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) *out++ = SurfacePixel(ox + i, oy + j);
}

void PutImage(int x, int y, const std::vector<uint8_t>& image, int op) {
    if (image.size() < 4) return;
    const int width = image[0] | (image[1] << 8);
    const int height = image[2] | (image[3] << 8);
    if (image.size() < 4 + static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    const uint8_t* in = image.data() + 4;
    const int ox = x + K.view.x1, oy = y + K.view.y1;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const uint8_t v = *in++;
            const int px = ox + i, py = oy + j;
            if (!Inside(px, py)) continue;
            uint8_t& p = At(px, py);
            switch (op) {
                case 1: p = p ^ v; break;            // XOR
                case 2: p = p | v; break;            // OR
                case 3: p = p & v; break;            // AND
                case 4: p = MaskColour(~v); break;   // NOT
                default: p = v; break;               // copy
            }
        }
    }
    TouchScreen();
}

// --- Text --------------------------------------------------------------------

void SetTextStyle(int font, int direction, int charSize) {
    if (font != DefaultFont && font != TriplexFont) {
        K.result = grInvalidFont;
        return;
    }
    K.font = font;
    K.direction = direction;
    K.charSize = std::clamp(charSize, 0, 10);
}

void SetUserCharSize(int multX, int divX, int multY, int divY) {
    // A zero divisor or a negative factor would make no sense of the text.
    K.userMultX = std::max(multX, 0);
    K.userDivX = std::max(divX, 1);
    K.userMultY = std::max(multY, 0);
    K.userDivY = std::max(divY, 1);
    if (K.font == TriplexFont) K.charSize = UserCharSize;
}

void OutTextXY(int x, int y, const std::string& text) {
    // Text is drawn left to right from its top-left corner, whatever the direction.
    const int sx = x + K.view.x1, sy = y + K.view.y1;
    if (K.font == TriplexFont) DrawStrokedText(sx, sy, text, K.colour);
    else DrawDefaultText(sx, sy, text, K.colour);
    TouchScreen();
}

void OutText(const std::string& text) {
    OutTextXY(K.cpX, K.cpY, text);
    K.cpX += TextWidth(text);
}

int TextWidth(const std::string& text) {
    int multX, divX, multY, divY;
    TextScale(multX, divX, multY, divY);
    if (K.font == TriplexFont) return StrokedUnits(text) * multX / divX;
    return 8 * multX * static_cast<int>(text.size());
}

int TextHeight(const std::string& text) {
    int multX, divX, multY, divY;
    TextScale(multX, divX, multY, divY);
    if (K.font == TriplexFont) return StrokedCellHeight * multY / divY;
    return 8 * multY;
}
