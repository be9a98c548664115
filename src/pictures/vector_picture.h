// A schematic as vectors: what each record makes the kernel draw, as filled
// regions in the order drawn, and the text the character records spell.
// The records are drawn by the same kernel as the PNG, one at a time, and
// each record's own pixels are kept as rectangles (merged along rows and
// down columns): whatever the kernel does with line styles, thickness,
// aspect, arcs or its font, the vectors cover exactly the pixels it wrote,
// so a renderer gives the same picture at any size. A flood fill, or the
// inside of a filled box, is kept as the region the fill covered and filled
// with the pattern's tile instead of its dots, lined up as the kernel lines
// the pattern up with the surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Emulated pixels, from the picture's top-left corner.
struct PixelRect {
    int x, y, w, h;
};

// One region painted over what is there: in a plain colour (pattern
// SolidFill), or as a fill pattern 0..11 does, the pattern's set dots in the
// colour and the others in colour 0.
struct VectorShape {
    uint8_t colour = 0;
    uint8_t pattern = 1;
    std::vector<PixelRect> rects;
};

// Characters standing side by side on one row, each cellWidth wide: the
// drawing's text as the user typed it, code page 437 bytes.
struct TextRun {
    int x = 0, y = 0;
    int cellWidth = 8, cellHeight = 8;
    uint8_t colour = 0;
    std::string bytes;
};

struct VectorPicture {
    int width = 0, height = 0;    // emulated pixels; the whole of it starts in colour 0
    bool twoColour = false;
    // Where a pattern tile's top-left corner falls, in the picture: the
    // pattern repeats every 8 pixels from there in both directions.
    int patternX = 0, patternY = 0;
    std::vector<VectorShape> shapes;
    std::vector<TextRun> texts;
};

// Whether a fill pattern's row (FillPatternRows, bit 7 leftmost) sets the dot
// of column x, counted from where the pattern's tile starts; the row repeats
// every 8 columns, so any column is one of its dots.
inline bool PatternDot(uint8_t bits, int x) { return (bits & (0x80 >> (x & 7))) != 0; }

// Each run of set dots of one pattern row over the columns left..right - 1,
// the tile starting at column origin: run(from, to), to exclusive.
template <class Run>
void ForEachDotRun(uint8_t bits, int origin, int left, int right, Run run) {
    for (int x = left; x < right;) {
        if (!PatternDot(bits, x - origin)) {
            ++x;
            continue;
        }
        int e = x + 1;
        while (e < right && PatternDot(bits, e - origin)) ++e;
        run(x, e);
        x = e;
    }
}

// A pattern's tile as the files hold it: 8 pixels wide and the pattern's 8
// rows five times over, so at the picture's own size (a row 2.4 units tall)
// a tile spans whole units down and renderers copy it without resampling.
// The tile's top-left corner stands at (patternX, TileTop), where
// TileTop is the row of the pattern's row 0 that is a multiple of 5.
constexpr int TileRows = 40;
int TileTop(const VectorPicture& picture);
// The tile's set dots, one run of dots on a row a rectangle.
std::vector<PixelRect> TileDots(int pattern);

// The same pictures as RenderView and RenderSheet (sheet_picture.h), pixel
// for pixel, as vectors.
void VectorView(int16_t col, int16_t row, VectorPicture& out);
void VectorSheet(VectorPicture& out);

// The pages of the sheet that hold records, row after row, each column
// left to right: a drawing printed page by page.
struct PagePosition {
    int16_t col, row;
};
std::vector<PagePosition> PagesWithRecords();

// How a colour number is shown: as on the screen (black ground), or on
// white paper, where white and light grey become black and the colours too
// light to read on white are darkened; 0 is the ground.
enum class ColourScheme { Screen, Paper };
uint32_t SchemeRgb(uint8_t colour, bool twoColour, ColourScheme scheme);
