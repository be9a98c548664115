// Temporary figures on the EGA/VGA: rubber bands are XORed straight into the
// planar A000h memory through the graphics controller (ports 3CEh/3CFh), so
// drawing a figure twice restores every pixel.
#include "platform/xor_draw.h"

#include <cmath>

#include "platform/graphics.h"
#include "platform/video.h"

namespace {

constexpr uint16_t GcPort = 0x3CE;
constexpr int BytesPerRow = 80;

void SetGc(uint8_t index, uint8_t value) {
    OutPortWord(GcPort, static_cast<uint16_t>(index | (value << 8)));
}

// One controller write of the gathered pixels of a byte: the read loads the
// latches, the write XORs the Set/Reset colour in under the mask.
void WriteMask(uint8_t mask, int address) {
    SetGc(GcBitMask, mask);
    EgaReadModifyWrite(static_cast<uint16_t>(address));
}

void VerticalRun(int x, int y1, int y2) {
    int top = y1 < y2 ? y1 : y2;
    int count = (y1 < y2 ? y2 - y1 : y1 - y2) + 1;
    SetGc(GcBitMask, static_cast<uint8_t>(0x80 >> (x & 7)));
    int address = top * BytesPerRow + (x >> 3);
    for (int i = 0; i < count; ++i) {
        EgaReadModifyWrite(static_cast<uint16_t>(address));
        address += BytesPerRow;
    }
}

// x1 < x2 on row y: whole bytes between the two partial end bytes.
void HorizontalRun(int x1, int x2, int y) {
    uint8_t leftMask = static_cast<uint8_t>(0xFF >> (x1 & 7));
    uint8_t rightMask = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
    int n = (x2 >> 3) - (x1 >> 3);
    int address = y * BytesPerRow + (x1 >> 3);
    if (leftMask == 0xFF) {
        for (int i = 0; i < n; ++i) WriteMask(0xFF, address++);
        WriteMask(rightMask, address);
    } else if (n == 0) {
        WriteMask(static_cast<uint8_t>(leftMask & rightMask), address);
    } else {
        WriteMask(leftMask, address++);
        for (int i = 0; i < n - 1; ++i) WriteMask(0xFF, address++);
        WriteMask(rightMask, address);
    }
}

// Bresenham from the left end point; a tie (d = 0) steps along the minor axis.
void GeneralRun(int x1, int y1, int dx, int dy, int rowStep) {
    bool yMajor = dy > dx;
    int major = yMajor ? dy : dx;
    int minor = yMajor ? dx : dy;
    int incr1 = 2 * minor;
    int d = 2 * minor - major;
    int incr2 = 2 * (minor - major);
    int address = y1 * BytesPerRow + (x1 >> 3);
    unsigned bit = 0x80u >> (x1 & 7);
    if (yMajor) {
        for (int i = 0; i <= major; ++i) {
            WriteMask(static_cast<uint8_t>(bit), address);
            address += rowStep;
            if (d >= 0) {
                d += incr2;
                bit >>= 1;
                if (bit == 0) {
                    bit = 0x80;
                    ++address;
                }
            } else {
                d += incr1;
            }
        }
        return;
    }
    // x-major: the pixels of one byte and row go out in one write.
    unsigned gathered = 0;
    for (int i = 0; i <= major; ++i) {
        gathered |= bit;
        bit >>= 1;
        if (bit == 0) {
            WriteMask(static_cast<uint8_t>(gathered), address);
            ++address;
            gathered = 0;
            bit = 0x80;
            if (d >= 0) {
                d += incr2;
                address += rowStep;
            } else {
                d += incr1;
            }
        } else if (d >= 0) {
            d += incr2;
            WriteMask(static_cast<uint8_t>(gathered), address);
            address += rowStep;
            gathered = 0;
        } else {
            d += incr1;
        }
    }
    if (gathered != 0) WriteMask(static_cast<uint8_t>(gathered), address);
}

}  // namespace

void XorLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    SetGc(GcSetReset, colour);
    SetGc(GcEnableSetReset, 0x0F);
    SetGc(GcFunctionSelect, GcFunctionXor);
    int ax = x1, ay = y1, bx = x2, by = y2;
    int dx = bx - ax;
    if (dx == 0) {
        VerticalRun(ax, ay, by);
    } else {
        if (dx < 0) {
            int t = ax; ax = bx; bx = t;
            t = ay; ay = by; by = t;
            dx = -dx;
        }
        int dy = by - ay;
        int rowStep = BytesPerRow;
        if (dy == 0) {
            HorizontalRun(ax, bx, ay);
        } else {
            if (dy < 0) {
                dy = -dy;
                rowStep = -BytesPerRow;
            }
            GeneralRun(ax, ay, dx, dy, rowStep);
        }
    }
    // Back to plain replace; the Bit Mask stays as the last write left it.
    SetGc(GcSetReset, 0);
    SetGc(GcEnableSetReset, 0);
    SetGc(GcFunctionSelect, 0);
}

void XorPixel(int16_t x, int16_t y, uint8_t colour) {
    SetGc(GcSetReset, colour);
    SetGc(GcEnableSetReset, 0x0F);
    SetGc(GcFunctionSelect, GcFunctionXor);
    WriteMask(static_cast<uint8_t>(0x80 >> (x & 7)), y * BytesPerRow + (x >> 3));
    SetGc(GcSetReset, 0);
    SetGc(GcEnableSetReset, 0);
    SetGc(GcFunctionSelect, 0);
}

void XorRectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx, int16_t dy) {
    int16_t l = static_cast<int16_t>(x1 + dx), r = static_cast<int16_t>(x2 + dx);
    int16_t t = static_cast<int16_t>(y1 + dy), b = static_cast<int16_t>(y2 + dy);
    XorLine(l, t, l, b, 1);
    XorLine(r, t, r, b, 1);
    XorLine(l, t, r, t, 1);
    XorLine(l, b, r, b, 1);
}

void XorDottedRectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int l = x1 < x2 ? x1 : x2, r = x1 < x2 ? x2 : x1;
    const int t = y1 < y2 ? y1 : y2, b = y1 < y2 ? y2 : y1;
    constexpr uint8_t Dots = 0xCC;   // pixels 0, 1, 4 and 5 of each byte
    auto dotted = [](int v) { return (v & 2) == 0; };
    SetGc(GcSetReset, 1);
    SetGc(GcEnableSetReset, 0x0F);
    SetGc(GcFunctionSelect, GcFunctionXor);
    // The top and bottom rows a byte at a time, the sides between them a
    // pixel at a time, so no corner is XORed twice.
    for (int row : {t, b}) {
        for (int byte = l >> 3; byte <= r >> 3; ++byte) {
            uint8_t mask = Dots;
            if (byte == l >> 3) mask &= static_cast<uint8_t>(0xFF >> (l & 7));
            if (byte == r >> 3) mask &= static_cast<uint8_t>(0xFF << (7 - (r & 7)));
            if (mask != 0) WriteMask(mask, row * BytesPerRow + byte);
        }
        if (b == t) break;
    }
    for (int y = t + 1; y < b; ++y) {
        if (!dotted(y)) continue;
        for (int x : {l, r}) {
            WriteMask(static_cast<uint8_t>(0x80 >> (x & 7)), y * BytesPerRow + (x >> 3));
            if (r == l) break;
        }
    }
    SetGc(GcSetReset, 0);
    SetGc(GcEnableSetReset, 0);
    SetGc(GcFunctionSelect, 0);
}

int32_t RoundSqrt(int32_t a) {
    if (a < 0) return 0;
    // m = floor(sqrt(a)), settled exactly in integers after the estimate.
    int64_t m = static_cast<int64_t>(std::sqrt(static_cast<double>(a)));
    while (m * m > a) --m;
    while ((m + 1) * (m + 1) <= a) ++m;
    return static_cast<int32_t>(a < m * (m + 1) ? m : m + 1);
}

void AspectCircle(int16_t cx, int16_t cy, int16_t r) {
    // Horizontal offsets are stretched for the tall pixels of 640x200.
    const int32_t a = (GetMaxX() == 639 && GetMaxY() == 199) ? 225 : 120;
    auto plot = [](int x, int y) {
        SetGc(GcFunctionSelect, GcFunctionXor);
        PutPixel(x, y, 1);
    };
    // Products in 32 bits, so radii up to the area's diagonal and beyond work.
    const int32_t rr = static_cast<int32_t>(r) * r;
    int32_t last = 0;
    int32_t v = 0;
    for (int32_t u = r; u >= v; --u) {
        int32_t s = RoundSqrt(rr - u * u);
        v = last;
        last = s;
        for (; v < s; ++v) {
            int su = static_cast<int>(a * u / 100);
            int sv = static_cast<int>(a * v / 100);
            int iu = static_cast<int>(u), iv = static_cast<int>(v);
            plot(cx + su, cy + iv);
            plot(cx + sv, cy + iu);
            plot(cx - su, cy + iv);
            plot(cx - sv, cy + iu);
            plot(cx - su, cy - iv);
            plot(cx - sv, cy - iu);
            plot(cx + su, cy - iv);
            plot(cx + sv, cy - iu);
        }
    }
}
