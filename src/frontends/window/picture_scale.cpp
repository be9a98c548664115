// The window's own scaling of the screen (see picture_scale.h).
#include "frontends/window/picture_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr int TileWidth = 32;
constexpr int TileHeight = 8;
static_assert(ScreenWidth % TileWidth == 0 && ScreenHeight % TileHeight == 0, "tiles cover the screen");

// The output pixels o of n sample the whole-number picture (k times the
// screen's size) at their centres: position (o + 1/2) * big / n - 1/2, in
// exact integer arithmetic so every build and every partial re-scale agree.
ScaleAxis MakeAxis(int n, int screen) {
    const int k = std::max(1, n / screen);
    const int64_t big = static_cast<int64_t>(k) * screen;
    ScaleAxis a;
    a.first.resize(static_cast<size_t>(n));
    a.second.resize(static_cast<size_t>(n));
    a.weight.resize(static_cast<size_t>(n));
    for (int o = 0; o < n; ++o) {
        const int64_t num = std::max<int64_t>(0, (2 * o + 1) * big - n);
        const int64_t i0 = std::min<int64_t>(num / (2 * n), big - 1);
        const int64_t i1 = std::min<int64_t>(i0 + 1, big - 1);
        const auto s0 = static_cast<int16_t>(i0 / k);
        const auto s1 = static_cast<int16_t>(i1 / k);
        a.first[static_cast<size_t>(o)] = s0;
        a.second[static_cast<size_t>(o)] = s1;
        a.weight[static_cast<size_t>(o)] = s0 == s1 ? 0 : static_cast<uint8_t>(num % (2 * n) * 256 / (2 * n));
    }
    return a;
}

// The output range [o0, o1) on one axis whose pixels read a screen pixel of [r0, r1).
void AxisReach(const ScaleAxis& a, int r0, int r1, int& o0, int& o1) {
    if (r0 >= r1) {
        o0 = o1 = 0;
        return;
    }
    o0 = static_cast<int>(std::lower_bound(a.second.begin(), a.second.end(), r0) - a.second.begin());
    o1 = static_cast<int>(std::lower_bound(a.first.begin(), a.first.end(), r1) - a.first.begin());
    if (o1 < o0) o1 = o0;
}

// c0 and c1 mixed, f/256 of c1, channel by channel (two at a time).
uint32_t Mix(uint32_t c0, uint32_t c1, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((c0 & 0xFF00FFu) * g + (c1 & 0xFF00FFu) * f + 0x800080u) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((c0 >> 8) & 0xFF00FFu) * g + ((c1 >> 8) & 0xFF00FFu) * f + 0x800080u) & 0xFF00FF00u);
    return rb | ag;
}

// Screen row y scaled across for the output columns [x0, x1).
void ScaleRow(const ScaleAxis& across, const uint8_t* row, const uint32_t palette[256], int x0, int x1,
              uint32_t* out) {
    for (int x = x0; x < x1; ++x) {
        const auto i = static_cast<size_t>(x);
        const uint8_t p = row[across.first[i]];
        const uint8_t q = row[across.second[i]];
        const uint8_t f = across.weight[i];
        *out++ = p == q || f == 0 ? palette[p] : Mix(palette[p], palette[q], f);
    }
}

}  // namespace

PictureScale MakePictureScale(int w, int h) {
    PictureScale s;
    s.w = std::max(1, w);
    s.h = std::max(1, h);
    s.across = MakeAxis(s.w, ScreenWidth);
    s.down = MakeAxis(s.h, ScreenHeight);
    return s;
}

PixelSpan ReachOf(const PictureScale& s, const PixelSpan& r) {
    PixelSpan o{};
    AxisReach(s.across, r.x0, r.x1, o.x0, o.x1);
    AxisReach(s.down, r.y0, r.y1, o.y0, o.y1);
    if (o.x0 == o.x1 || o.y0 == o.y1) return PixelSpan{0, 0, 0, 0};
    return o;
}

void ScalePicture(const PictureScale& s, const uint8_t screen[ScreenHeight][ScreenWidth],
                  const uint32_t palette[256], const PixelSpan& o, uint32_t* box, int pitch) {
    const int width = o.x1 - o.x0;
    if (width <= 0 || o.y1 <= o.y0) return;
    // The rows scaled across, kept for the output rows that read them again.
    // The two screen rows an output row mixes are neighbours, so a row's
    // slot is its parity and the pair never shares one.
    std::vector<uint32_t> rows[2] = {std::vector<uint32_t>(static_cast<size_t>(width)),
                                     std::vector<uint32_t>(static_cast<size_t>(width))};
    int rowOf[2] = {-1, -1};
    auto scaled = [&](int y) -> const uint32_t* {
        const int i = y & 1;
        if (rowOf[i] != y) {
            rowOf[i] = y;
            ScaleRow(s.across, screen[y], palette, o.x0, o.x1, rows[i].data());
        }
        return rows[i].data();
    };
    for (int y = o.y0; y < o.y1; ++y) {
        const auto i = static_cast<size_t>(y);
        uint32_t* out = box + static_cast<std::ptrdiff_t>(y) * pitch + o.x0;
        const uint8_t f = s.down.weight[i];
        const uint32_t* a = scaled(s.down.first[i]);
        if (f == 0) {
            std::memcpy(out, a, static_cast<size_t>(width) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* b = scaled(s.down.second[i]);
        for (int x = 0; x < width; ++x) out[x] = a[x] == b[x] ? a[x] : Mix(a[x], b[x], f);
    }
}

std::vector<PixelSpan> ChangedSpans(const uint8_t before[ScreenHeight][ScreenWidth],
                                    const uint8_t after[ScreenHeight][ScreenWidth]) {
    std::vector<PixelSpan> spans;
    for (int ty = 0; ty < ScreenHeight; ty += TileHeight) {
        bool dirty[ScreenWidth / TileWidth] = {};
        bool any = false;
        for (int y = ty; y < ty + TileHeight; ++y) {
            if (std::memcmp(before[y], after[y], ScreenWidth) == 0) continue;
            for (int t = 0; t < ScreenWidth / TileWidth; ++t) {
                if (dirty[t]) continue;
                dirty[t] = std::memcmp(before[y] + t * TileWidth, after[y] + t * TileWidth, TileWidth) != 0;
                any = any || dirty[t];
            }
        }
        if (!any) continue;
        for (int t = 0; t < ScreenWidth / TileWidth;) {
            if (!dirty[t]) {
                ++t;
                continue;
            }
            const int start = t;
            while (t < ScreenWidth / TileWidth && dirty[t]) ++t;
            spans.push_back(PixelSpan{start * TileWidth, ty, t * TileWidth, ty + TileHeight});
        }
    }
    return spans;
}
