// The sharp scaling of the 640x200 screen into the window's 4:3 box, done by
// the window itself so that a change is re-scaled where it lies and nowhere
// else. The screen is first repeated a whole number of times across and down
// (the largest multiple of 640x200 that fits the box, at least 1x1), and that
// picture is then scaled to the box with linear filtering: pixels stay even
// and edges crisp at any size. The whole-number picture is never made; each
// output pixel mixes at most two screen pixels across and two down, so it is
// a function of those alone, and re-scaling only the part of the box a
// change reaches gives exactly the pixels a full re-scale would.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video.h"

// A rectangle of pixels, the ends excluded: [x0, x1) x [y0, y1).
struct PixelSpan {
    int x0, y0, x1, y1;
    bool operator==(const PixelSpan&) const = default;
};

// One axis of the box: for each output pixel, the two screen pixels it mixes
// and the weight of the second, in 256ths (0 where both are the same pixel).
struct ScaleAxis {
    std::vector<int16_t> first, second;
    std::vector<uint8_t> weight;
};

struct PictureScale {
    int w = 0, h = 0;   // the box, in output pixels
    ScaleAxis across, down;
};

// The scale for a box of w x h output pixels (each at least 1).
PictureScale MakePictureScale(int w, int h);

// The output pixels whose value depends on any screen pixel of r; empty
// (x0 == x1 or y0 == y1) for an empty r.
PixelSpan ReachOf(const PictureScale& s, const PixelSpan& r);

// Writes the output pixels of o (in box coordinates, inside the box) from the
// screen's colour numbers through palette (0xAARRGGBB for each number).
// box points at the box's top left output pixel, pitch is in pixels.
void ScalePicture(const PictureScale& s, const uint8_t screen[ScreenHeight][ScreenWidth],
                  const uint32_t palette[256], const PixelSpan& o, uint32_t* box, int pitch);

// Where two screens differ, as a few rectangles of screen pixels that cover
// every differing pixel (tiles of 32x8 pixels, joined along each row of
// tiles). Empty when they are the same.
std::vector<PixelSpan> ChangedSpans(const uint8_t before[ScreenHeight][ScreenWidth],
                                    const uint8_t after[ScreenHeight][ScreenWidth]);
