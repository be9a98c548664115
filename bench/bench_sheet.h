// The drawing the export benchmarks render: the store filled with 10000
// records of every kind spread over an area of the sheet, the same on every
// run.
#pragma once

#include <algorithm>
#include <cstdint>

#include "frontends/export/export_machine.h"
#include "frontends/headless/input_feed.h"
#include "platform/machine.h"
#include "store/pages.h"
#include "store/vector_store.h"

#include "bench_drawing.h"

// The pieces of the sheets' records: a record at (x, y) stamped with the page
// that point lies on; a line of up to 100 x 40 from it; a rectangle outline of
// 5..105 x 5..35; a circle (outline or filled) of radius up to 30 beside it.
inline void PlaceOnSheet(VectorRecord& r, int x, int y) {
    r.x1 = static_cast<int16_t>(x);
    r.y1 = static_cast<int16_t>(y);
    r.pageCol = static_cast<uint16_t>(std::min(1 + x / PageStepX, static_cast<int>(LastPageCol)));
    r.pageRow = static_cast<uint16_t>(std::min(1 + y / PageStepY, static_cast<int>(LastPageRow)));
}

inline void SheetLine(VectorRecord& r, int x, int y, BenchLcg& g) {
    r.kind = KindLine;
    r.x2 = static_cast<int16_t>(x + g.Next(100));
    r.y2 = static_cast<int16_t>(y + g.Next(40));
}

inline void SheetRectangle(VectorRecord& r, int x, int y, BenchLcg& g) {
    r.kind = KindRectangle;
    r.x2 = static_cast<int16_t>(x + 5 + g.Next(100));
    r.y2 = static_cast<int16_t>(y + 5 + g.Next(30));
}

inline void SheetCircle(VectorRecord& r, VectorKind kind, int x, int y, BenchLcg& g) {
    r.kind = kind;
    r.x1 = static_cast<int16_t>(x + 40);
    r.y1 = static_cast<int16_t>(y + 15);
    r.radius = static_cast<uint16_t>(g.Next(31));
}

// 10000 records within width x height world pixels from (0, 0), drawn from
// seed: lines, rectangles, circles of circleKind (outline or filled), filled
// boxes, characters, and every 25th a flood fill inside the rectangle before
// it. Each record's page is the one its first point lies on.
inline void FillSheetStore(int width, int height, uint32_t seed, VectorKind circleKind) {
    StartExportMachine(AdapterVga);
    SetFeedExhaustLimit(0);
    BenchLcg g{seed};
    int lastX = 0, lastY = 0, lastColour = 1;
    for (int i = 0; i < DrawingTableSize; ++i) {
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        const int x = g.Next(width - 110), y = g.Next(height - 40);
        PlaceOnSheet(r, x, y);
        r.colour = static_cast<uint16_t>(1 + g.Next(15));
        r.lineStyle = static_cast<uint16_t>(g.Next(4));
        if (i % 25 == 24) {
            r.kind = KindFloodFill;
            r.x1 = static_cast<int16_t>(lastX + 2);
            r.y1 = static_cast<int16_t>(lastY + 2);
            r.colour = static_cast<uint16_t>(lastColour);
            r.fillPattern = static_cast<uint16_t>(g.Next(12));
            continue;
        }
        switch (i % 5) {
        case 0:
            SheetLine(r, x, y, g);
            break;
        case 1:
            SheetRectangle(r, x, y, g);
            r.lineStyle = 0;
            lastX = x;
            lastY = y;
            lastColour = r.colour;
            break;
        case 2:
            SheetCircle(r, circleKind, x, y, g);
            break;
        case 3:
            ShapeFilledBox(r, x, y, g);
            break;
        default:
            ShapeCharacter(r, g);
            break;
        }
    }
}

// The acceptance-style sheet: 10000 records of every kind spread over the
// whole sheet, each stamped with the page its first point lies on, 20 of
// them flood fills in open parts of the sheet: ten pairs, each pair of one
// colour on neighbouring pages, one after the other.
inline void FillAcceptanceStore(int width, int height, uint32_t seed) {
    StartExportMachine(AdapterVga);
    SetFeedExhaustLimit(0);
    BenchLcg g{seed};
    int pairX = 0, pairY = 0, pairColour = 1;
    for (int i = 0; i < DrawingTableSize; ++i) {
        InsertRecord();
        VectorRecord& r = *Drawing[UsedCount];
        int x = g.Next(width - 110), y = g.Next(height - 40);
        r.colour = static_cast<uint16_t>(1 + g.Next(15));
        r.lineStyle = static_cast<uint16_t>(g.Next(4));
        if (i % 1000 >= 998) {
            r.kind = KindFloodFill;
            r.fillPattern = static_cast<uint16_t>(g.Next(12));
            if (i % 1000 == 998) {
                pairX = x;
                pairY = y;
                pairColour = r.colour;
            } else {
                x = std::min(pairX + PageStepX * 4, width - 1);
                y = pairY;
                r.colour = static_cast<uint16_t>(pairColour);
            }
        }
        PlaceOnSheet(r, x, y);
        if (r.kind == KindFloodFill) continue;
        switch (i % 7) {
        case 0:
            SheetLine(r, x, y, g);
            break;
        case 1:
            SheetRectangle(r, x, y, g);
            break;
        case 2:
        case 3:
            SheetCircle(r, i % 7 == 2 ? KindCircle : KindFilledCircle, x, y, g);
            break;
        case 4:
            r.kind = KindArc;
            r.x1 = static_cast<int16_t>(x + 40);
            r.y1 = static_cast<int16_t>(y + 15);
            r.radiusX = static_cast<uint16_t>(g.Next(40));
            r.radius = static_cast<uint16_t>(g.Next(15));
            r.startAngle = static_cast<uint16_t>(g.Next(360));
            r.endAngle = static_cast<uint16_t>(g.Next(360));
            break;
        case 5:
            ShapeFilledBox(r, x, y, g);
            break;
        default:
            ShapeCharacter(r, g);
            break;
        }
    }
}
