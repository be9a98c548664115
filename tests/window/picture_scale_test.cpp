// The window's scaling of the screen: a change re-scaled where it lies gives
// the same box as a full re-scale, at every box size; a box that is a whole
// multiple of the screen is pure nearest scaling; the changed spans cover
// every changed pixel.
#include "frontends/window/picture_scale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using ScreenPixels = uint8_t[ScreenHeight][ScreenWidth];

struct Palette {
    uint32_t rgb[256];
    Palette() {
        // The top byte is set to FF in every entry, so each colour is fully opaque whatever
        // ShownRgb returns in the lower bytes.
        for (int i = 0; i < 256; ++i) rgb[i] = 0xFF000000u | ShownRgb(static_cast<uint8_t>(i), false);
    }
};

// Scaling the whole box in one call gives the reference that partial updates are measured against.
// The span is half-open, from 0 up to w and h, and the last argument is the row length of the box
// in pixels.
std::vector<uint32_t> FullScale(const PictureScale& s, const ScreenPixels& screen, const Palette& p) {
    std::vector<uint32_t> box(static_cast<size_t>(s.w) * static_cast<size_t>(s.h), 0);
    ScalePicture(s, screen, p.rgb, PixelSpan{0, 0, s.w, s.h}, box.data(), s.w);
    return box;
}

// A drawing-like screen: blocks of colour with lines through them.
void FillScreen(ScreenPixels& screen, std::mt19937& rng) {
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) screen[y][x] = static_cast<uint8_t>(((x / 24) + (y / 9) * 3) % 16);
    // Rows of random pixels give sharp changes between neighbours, where an error in scaling shows
    // more readily than inside even blocks.
    for (int i = 0; i < 40; ++i) {
        const int y = static_cast<int>(rng() % ScreenHeight);
        for (int x = 0; x < ScreenWidth; ++x) screen[y][x] = static_cast<uint8_t>(rng() % 16);
    }
}

// The changes a user makes: a rubber band's outline, the cursor's square,
// single pixels at the corners and here and there.
void Change(ScreenPixels& screen, std::mt19937& rng) {
    // XOR with a nonzero value changes a pixel whatever its colour was. A second XOR with the same
    // value restores it, which happens at the outline's four corners, where the rows and columns
    // meet.
    for (int x = 150; x < 420; ++x) screen[40][x] ^= 15, screen[131][x] ^= 15;
    for (int y = 40; y < 132; ++y) screen[y][150] ^= 15, screen[y][419] ^= 15;
    for (int y = 90; y < 106; ++y)
        for (int x = 300; x < 316; ++x) screen[y][x] ^= 9;
    screen[0][0] ^= 1;
    screen[ScreenHeight - 1][ScreenWidth - 1] ^= 1;
    screen[0][ScreenWidth - 1] ^= 3;
    for (int i = 0; i < 30; ++i) screen[rng() % ScreenHeight][rng() % ScreenWidth] ^= 5;
}

struct BoxCase {
    // The box is measured in output pixels. The sizes run from enlargement down to 7 by 5, where
    // many screen pixels fall on one output pixel.
    int w, h;
};
constexpr BoxCase BoxCases[] = {
    {1280, 960}, {1000, 750}, {1366, 1024}, {640, 480}, {2560, 1920}, {1600, 1200}, {320, 240}, {7, 5},
};

TEST(PictureScale, ChangesRescaledWhereTheyLieGiveTheFullRescale) {
    const Palette p;
    for (const BoxCase& c : BoxCases) {
        // The seed comes from the box size, so each size gets its own picture and a failure can be
        // repeated.
        std::mt19937 rng(static_cast<uint32_t>(c.w * 7919 + c.h));
        // Static storage keeps two whole screens off the stack; what the previous box left in them
        // is fully overwritten below.
        static ScreenPixels before, after;
        FillScreen(before, rng);
        std::memcpy(after, before, sizeof after);
        Change(after, rng);
        const PictureScale s = MakePictureScale(c.w, c.h);
        std::vector<uint32_t> box = FullScale(s, before, p);
        const std::vector<PixelSpan> spans = ChangedSpans(before, after);
        ASSERT_FALSE(spans.empty());
        // ReachOf turns a span of the screen into the output pixels it can affect. If that were
        // too small, pixels scaled from before would remain at the edges and the comparison would
        // find them.
        for (const PixelSpan& span : spans) ScalePicture(s, after, p.rgb, ReachOf(s, span), box.data(), s.w);
        const std::vector<uint32_t> full = FullScale(s, after, p);
        for (size_t i = 0; i < full.size(); ++i) {
            ASSERT_EQ(box[i], full[i]) << "box " << c.w << "x" << c.h << ", output pixel (" << i % s.w << ","
                                       << i / s.w << "): the partial re-scale differs from the full one";
        }
    }
}

TEST(PictureScale, WholeMultipleOfTheScreenIsNearestScaling) {
    const Palette p;
    std::mt19937 rng(17);
    static ScreenPixels screen;
    FillScreen(screen, rng);
    for (const BoxCase& c : {BoxCase{1280, 800}, BoxCase{640, 200}, BoxCase{1920, 1000}}) {
        const PictureScale s = MakePictureScale(c.w, c.h);
        const std::vector<uint32_t> box = FullScale(s, screen, p);
        // The factors may differ by axis: 1280x800 gives 2 across and 4 down, so output pixel
        // (5,9) must show screen[2][2].
        const int kx = c.w / ScreenWidth, ky = c.h / ScreenHeight;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(box[static_cast<size_t>(y) * c.w + x], p.rgb[screen[y / ky][x / kx]])
                    << "box " << c.w << "x" << c.h << ", output pixel (" << x << "," << y << ")";
    }
}

TEST(PictureScale, ChangedSpansCoverEveryChangeAndNothingWhenSame) {
    static ScreenPixels a, b;
    std::memset(a, 0, sizeof a);
    std::memcpy(b, a, sizeof b);
    EXPECT_TRUE(ChangedSpans(a, b).empty());
    // A change in the last row and column checks that the half-open ends of a span can reach the
    // full screen size.
    b[ScreenHeight - 1][ScreenWidth - 1] = 7;
    b[100][33] = 2;
    const std::vector<PixelSpan> spans = ChangedSpans(a, b);
    for (auto [x, y] : {std::pair{ScreenWidth - 1, ScreenHeight - 1}, std::pair{33, 100}}) {
        bool covered = false;
        for (const PixelSpan& s : spans) covered = covered || (x >= s.x0 && x < s.x1 && y >= s.y0 && y < s.y1);
        EXPECT_TRUE(covered) << "changed pixel (" << x << "," << y << ") lies in no span";
    }
    // One span around both pixels would pass the coverage check but re-scale most of the screen,
    // so the count is checked too.
    EXPECT_EQ(spans.size(), 2u) << "two lone pixels far apart are two small spans";
}

}  // namespace
