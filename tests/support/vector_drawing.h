// A drawing with every record kind, every line style thin and thick, fill
// patterns in filled boxes and a flood fill inside a closed outline, and a
// line of text, on page (3, 4) and beside it; one record stamped far away,
// which the view culls. For the vector pictures' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "store/vector_store.h"

// The page the drawing is made on, and its world offsets.
constexpr int16_t DrawingCol = 3, DrawingRow = 4;
constexpr int DrawingOriginX = 320, DrawingOriginY = 150;
// The text of the drawing's line of characters, and where it stands in the view.
constexpr const char* DrawingText = "R1 10K";
constexpr int DrawingTextX = 208, DrawingTextY = 132;

inline VectorRecord& AddRecord(uint8_t kind, int x1, int y1, int x2 = 0, int y2 = 0, uint16_t colour = 14) {
    EXPECT_TRUE(InsertRecord());
    VectorRecord& r = *Drawing[UsedCount];
    r.kind = kind;
    r.x1 = static_cast<int16_t>(x1 + DrawingOriginX);
    r.y1 = static_cast<int16_t>(y1 + DrawingOriginY);
    r.x2 = static_cast<int16_t>(x2 + DrawingOriginX);
    r.y2 = static_cast<int16_t>(y2 + DrawingOriginY);
    r.pageCol = DrawingCol;
    r.pageRow = DrawingRow;
    r.colour = colour;
    return r;
}

inline void DrawEveryKind() {
    // Rectangles and lines in the four styles, thin and thick (bit 7).
    for (int style = 0; style < 4; ++style)
        for (int thick = 0; thick < 2; ++thick) {
            const int i = style * 2 + thick;
            AddRecord(KindRectangle, 4 + i * 20, 4, 20 + i * 20, 30, static_cast<uint16_t>(9 + style)).lineStyle =
                static_cast<uint16_t>(style | thick << 7);
            AddRecord(KindLine, 4 + i * 20, 40, 40 + i * 20, 75, static_cast<uint16_t>(1 + i)).lineStyle =
                static_cast<uint16_t>(style | thick << 7);
        }
    AddRecord(KindLine, 200, 60, 150, 62, 15).lineStyle = 3;   // drawn right to left
    AddRecord(KindCircle, 250, 40, 0, 0, 10).radius = 30;
    AddRecord(KindCircle, 330, 40, 0, 0, 13).radius = 25;
    Drawing[UsedCount]->lineStyle = 0x80;
    AddRecord(KindFilledCircle, 400, 40, 0, 0, 12).radius = 22;
    VectorRecord& arc = AddRecord(KindArc, 480, 60, 0, 0, 11);
    arc.startAngle = 30;
    arc.endAngle = 250;
    arc.radius = 20;
    arc.radiusX = 50;
    for (int p = 0; p < 4; ++p) {
        constexpr uint16_t Patterns[4] = {1, 7, 9, 11};
        AddRecord(KindFilledBox, 20 + p * 45, 90, 55 + p * 45, 118, static_cast<uint16_t>(2 + p)).fillPattern = Patterns[p];
    }
    // A closed outline flood-filled in a pattern, a line crossing it first.
    AddRecord(KindRectangle, 400, 90, 470, 125, 6);
    AddRecord(KindLine, 405, 95, 465, 120, 6);
    AddRecord(KindFloodFill, 430, 100, 0, 0, 6).fillPattern = 8;
    for (int i = 0; DrawingText[i] != '\0'; ++i)
        AddRecord(KindCharacter, DrawingTextX + 8 * i, DrawingTextY, 0, 0, 15).character =
            static_cast<uint8_t>(DrawingText[i]);
    AddRecord(KindCharacter, 600, 20, 0, 0, 14).character = 'C';
    // Reaching into the next page, and one stamped far away.
    AddRecord(KindLine, -40, -20, 700, 190, 15).lineStyle = 1;
    VectorRecord& far = AddRecord(KindRectangle, 100, 100, 150, 150, 9);
    far.pageCol = 10;
    far.pageRow = 10;
}
