// A vector picture painted back as the files show it: each region in order,
// a pattern's set dots in its colour and the others in colour 0, lined up
// as the picture says. For the tests that compare vectors with the
// kernel's pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pictures/vector_picture.h"
#include "platform/graphics.h"

// Colour numbers row after row; every rectangle is checked to lie inside.
inline std::vector<uint8_t> Paint(const VectorPicture& v) {
    std::vector<uint8_t> pixels(static_cast<size_t>(v.width) * static_cast<size_t>(v.height), 0);
    for (const VectorShape& s : v.shapes) {
        const uint8_t* rows = FillPatternRows(s.pattern);
        for (const PixelRect& r : s.rects) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= v.width && r.y + r.h <= v.height);
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) {
                    const bool dot = PatternDot(rows[(y - v.patternY) & 7], x - v.patternX);
                    pixels[static_cast<size_t>(y) * v.width + x] = s.pattern == SolidFill || dot ? s.colour : 0;
                }
        }
    }
    return pixels;
}
