// The pieces the benchmarks build their drawings from: a small fixed
// generator, so every run draws the same picture, and the shapes a record is
// given at a point of the view.
#pragma once

#include <cstdint>

#include "store/vector_store.h"

struct BenchLcg {
    uint32_t state;
    int Next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
};

// A filled box of up to 32 x 12 pixels from (x, y) in one of the 12 patterns.
inline void ShapeFilledBox(VectorRecord& r, int x, int y, BenchLcg& g) {
    r.kind = KindFilledBox;
    r.x2 = static_cast<int16_t>(x + 2 + g.Next(30));
    r.y2 = static_cast<int16_t>(y + 2 + g.Next(10));
    r.fillPattern = static_cast<uint16_t>(g.Next(12));
}

// A printable character.
inline void ShapeCharacter(VectorRecord& r, BenchLcg& g) {
    r.kind = KindCharacter;
    r.character = static_cast<uint8_t>(33 + g.Next(90));
}

// The record at (x, y) made the shape-th of: a line of up to 100 pixels
// across to a row of the view, a rectangle outline up to 100 x 10, a circle
// up to radius 30 on the view's width, a filled box, a character.
inline void ShapeInView(VectorRecord& r, int shape, int x, int y, BenchLcg& g) {
    switch (shape) {
    case 0:
        r.kind = KindLine;
        r.x2 = static_cast<int16_t>(x + g.Next(100));
        r.y2 = static_cast<int16_t>(g.Next(170));
        break;
    case 1:
        r.kind = KindRectangle;
        r.x2 = static_cast<int16_t>(x + g.Next(100));
        r.y2 = static_cast<int16_t>(y + g.Next(10));
        break;
    case 2:
        r.kind = KindCircle;
        r.x1 = static_cast<int16_t>(40 + g.Next(550));
        r.radius = static_cast<uint16_t>(g.Next(31));
        break;
    case 3:
        ShapeFilledBox(r, x, y, g);
        break;
    default:
        ShapeCharacter(r, g);
        break;
    }
}

// The store emptied, then filled with records shapes in the view (each at
// a point of the drawing area, in a colour 1..15, one of ShapeInView's five
// shapes) drawn by the generator from seed, until the store is full.
inline void FillStoreInView(uint32_t seed, uint16_t records = DrawingTableSize) {
    ReleaseAll();
    BenchLcg g{seed};
    for (uint16_t i = 0; i < records; ++i) {
        if (!InsertRecord()) return;
        VectorRecord& r = *Drawing[UsedCount];
        const int x = g.Next(636), y = g.Next(170);
        r.x1 = static_cast<int16_t>(x);
        r.y1 = static_cast<int16_t>(y);
        r.colour = static_cast<uint16_t>(1 + g.Next(15));
        ShapeInView(r, g.Next(5), x, y, g);
    }
}
