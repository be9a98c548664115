// The graphics kernel's 8x8 default font: our own drawing of the code page 437
// shapes, used for kernel text and for the 80x25 text screen. Each glyph is
// written out as eight rows of eight cells ('X' lit), bit 7 the leftmost.
// Printable ASCII, the arrows 24..27, the shades and blocks and the
// box-drawing characters B3h..DAh are drawn; the other codes are blank.
#include <array>
#include <cstdint>

#include "platform/graphics.h"

namespace {

// Turns character drawings into an eight-bytes-per-glyph bitmap table while the program is being
// compiled, then hands out pointers into it. BuildTable parses each Art entry's text into eight
// row bytes and files them under the entry's code; Table keeps the finished result, and
// DefaultFontGlyph only indexes it. Nothing here changes at run time, so there is no setup call,
// no order of calls and no state to guard. To alter a shape, edit its text in Art and the bytes
// follow. DrawDefaultText reads the bytes with the same bit order in which they are packed here.
struct GlyphArt {
    // Index of the glyph in the finished table, so it alone decides which character gets the
    // drawing. The ASCII glyphs use character literals, while the arrows, shades, blocks and lines
    // use numbers. If two entries had the same code, the later one would replace all eight rows of
    // the earlier.
    uint8_t code;
    // Exactly 71 characters: 64 cells and 7 separators, top row first. The parser counts cells and
    // does not check lengths. A row one cell too long spills its ninth cell into the next row and
    // disturbs the rows after it, without any error. Only a capital 'X' lights a cell; any other
    // character, even 'x', counts as unlit.
    const char* rows;   // eight groups of eight cells, separated by spaces
};

// Order is free, because entries are placed by code and not by position. A code without an entry,
// such as the space, gets eight zero rows: it draws nothing, but DrawDefaultText still advances by
// a full cell. Line pieces must reach the cell edges in matching places or neighbouring cells will
// not join: C4h lights all eight columns of row 3, and C5h, B4h and C3h meet it on that same row.
// Moving a line in one piece therefore means moving it in every piece that can touch it.
constexpr GlyphArt Art[] = {
    {24, "..XX.... .XXXX... XXXXXX.. ..XX.... ..XX.... ..XX.... ..XX.... ........"},
    {25, "..XX.... ..XX.... ..XX.... ..XX.... XXXXXX.. .XXXX... ..XX.... ........"},
    {26, "........ ...XX... ....XX.. XXXXXXX. ....XX.. ...XX... ........ ........"},
    {27, "........ ..XX.... .XX..... XXXXXXX. .XX..... ..XX.... ........ ........"},
    {'!', "..XX.... .XXXX... .XXXX... ..XX.... ..XX.... ........ ..XX.... ........"},
    {'"', ".XX.XX.. .XX.XX.. .XX.XX.. ........ ........ ........ ........ ........"},
    {'#', ".XX.XX.. .XX.XX.. XXXXXXX. .XX.XX.. XXXXXXX. .XX.XX.. .XX.XX.. ........"},
    {'$', "..XX.... .XXXXX.. XX...... .XXXX... ....XX.. XXXXX... ..XX.... ........"},
    {'%', "........ XX...XX. XX..XX.. ...XX... ..XX.... .XX..XX. XX...XX. ........"},
    {'&', "..XXX... .XX.XX.. ..XXX... .XXX.XX. XX.XXX.. XX..XX.. .XXX.XX. ........"},
    {'\'', ".XX..... .XX..... XX...... ........ ........ ........ ........ ........"},
    {'(', "...XX... ..XX.... .XX..... .XX..... .XX..... ..XX.... ...XX... ........"},
    {')', ".XX..... ..XX.... ...XX... ...XX... ...XX... ..XX.... .XX..... ........"},
    {'*', "........ .XX..XX. ..XXXX.. XXXXXXXX ..XXXX.. .XX..XX. ........ ........"},
    {'+', "........ ..XX.... ..XX.... XXXXXX.. ..XX.... ..XX.... ........ ........"},
    {',', "........ ........ ........ ........ ........ ..XX.... ..XX.... .XX....."},
    {'-', "........ ........ ........ XXXXXX.. ........ ........ ........ ........"},
    {'.', "........ ........ ........ ........ ........ ..XX.... ..XX.... ........"},
    {'/', ".....XX. ....XX.. ...XX... ..XX.... .XX..... XX...... X....... ........"},
    {'0', ".XXXXX.. XX...XX. XX..XXX. XX.XXXX. XXXX.XX. XXX..XX. .XXXXX.. ........"},
    {'1', "..XX.... .XXX.... ..XX.... ..XX.... ..XX.... ..XX.... XXXXXX.. ........"},
    {'2', ".XXXX... XX..XX.. ....XX.. ..XXX... .XX..... XX..XX.. XXXXXX.. ........"},
    {'3', ".XXXX... XX..XX.. ....XX.. ..XXX... ....XX.. XX..XX.. .XXXX... ........"},
    {'4', "...XXX.. ..XXXX.. .XX.XX.. XX..XX.. XXXXXXX. ....XX.. ...XXXX. ........"},
    {'5', "XXXXXX.. XX...... XXXXX... ....XX.. ....XX.. XX..XX.. .XXXX... ........"},
    {'6', "..XXX... .XX..... XX...... XXXXX... XX..XX.. XX..XX.. .XXXX... ........"},
    {'7', "XXXXXX.. XX..XX.. ....XX.. ...XX... ..XX.... ..XX.... ..XX.... ........"},
    {'8', ".XXXX... XX..XX.. XX..XX.. .XXXX... XX..XX.. XX..XX.. .XXXX... ........"},
    {'9', ".XXXX... XX..XX.. XX..XX.. .XXXXX.. ....XX.. ...XX... .XXX.... ........"},
    {':', "........ ..XX.... ..XX.... ........ ........ ..XX.... ..XX.... ........"},
    {';', "........ ..XX.... ..XX.... ........ ........ ..XX.... ..XX.... .XX....."},
    {'<', "...XX... ..XX.... .XX..... XX...... .XX..... ..XX.... ...XX... ........"},
    {'=', "........ ........ XXXXXX.. ........ ........ XXXXXX.. ........ ........"},
    {'>', ".XX..... ..XX.... ...XX... ....XX.. ...XX... ..XX.... .XX..... ........"},
    {'?', ".XXXX... XX..XX.. ....XX.. ...XX... ..XX.... ........ ..XX.... ........"},
    {'@', ".XXXXX.. XX...XX. XX.XXXX. XX.XXXX. XX.XXXX. XX...... .XXXX... ........"},
    {'A', "..XX.... .XXXX... XX..XX.. XX..XX.. XXXXXX.. XX..XX.. XX..XX.. ........"},
    {'B', "XXXXXX.. .XX..XX. .XX..XX. .XXXXX.. .XX..XX. .XX..XX. XXXXXX.. ........"},
    {'C', "..XXXX.. .XX..XX. XX...... XX...... XX...... .XX..XX. ..XXXX.. ........"},
    {'D', "XXXXX... .XX.XX.. .XX..XX. .XX..XX. .XX..XX. .XX.XX.. XXXXX... ........"},
    {'E', "XXXXXXX. .XX...X. .XX.X... .XXXX... .XX.X... .XX...X. XXXXXXX. ........"},
    {'F', "XXXXXXX. .XX...X. .XX.X... .XXXX... .XX.X... .XX..... XXXX.... ........"},
    {'G', "..XXXX.. .XX..XX. XX...... XX...... XX..XXX. .XX..XX. ..XXXXX. ........"},
    {'H', "XX..XX.. XX..XX.. XX..XX.. XXXXXX.. XX..XX.. XX..XX.. XX..XX.. ........"},
    {'I', ".XXXX... ..XX.... ..XX.... ..XX.... ..XX.... ..XX.... .XXXX... ........"},
    {'J', "...XXXX. ....XX.. ....XX.. ....XX.. XX..XX.. XX..XX.. .XXXX... ........"},
    {'K', "XXX..XX. .XX..XX. .XX.XX.. .XXXX... .XX.XX.. .XX..XX. XXX..XX. ........"},
    {'L', "XXXX.... .XX..... .XX..... .XX..... .XX...X. .XX..XX. XXXXXXX. ........"},
    {'M', "XX...XX. XXX.XXX. XXXXXXX. XXXXXXX. XX.X.XX. XX...XX. XX...XX. ........"},
    {'N', "XX...XX. XXX..XX. XXXX.XX. XX.XXXX. XX..XXX. XX...XX. XX...XX. ........"},
    {'O', "..XXX... .XX.XX.. XX...XX. XX...XX. XX...XX. .XX.XX.. ..XXX... ........"},
    {'P', "XXXXXX.. .XX..XX. .XX..XX. .XXXXX.. .XX..... .XX..... XXXX.... ........"},
    {'Q', ".XXXX... XX..XX.. XX..XX.. XX..XX.. XX.XXX.. .XXXX... ...XXX.. ........"},
    {'R', "XXXXXX.. .XX..XX. .XX..XX. .XXXXX.. .XX.XX.. .XX..XX. XXX..XX. ........"},
    {'S', ".XXXX... XX..XX.. XXX..... .XXX.... ...XXX.. XX..XX.. .XXXX... ........"},
    {'T', "XXXXXX.. X.XX.X.. ..XX.... ..XX.... ..XX.... ..XX.... .XXXX... ........"},
    {'U', "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XXXXXX.. ........"},
    {'V', "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. .XXXX... ..XX.... ........"},
    {'W', "XX...XX. XX...XX. XX...XX. XX.X.XX. XXXXXXX. XXX.XXX. XX...XX. ........"},
    {'X', "XX...XX. XX...XX. .XX.XX.. ..XXX... .XX.XX.. XX...XX. XX...XX. ........"},
    {'Y', "XX..XX.. XX..XX.. XX..XX.. .XXXX... ..XX.... ..XX.... .XXXX... ........"},
    {'Z', "XXXXXXX. XX...XX. X...XX.. ...XX... ..XX..X. .XX..XX. XXXXXXX. ........"},
    {'[', ".XXXX... .XX..... .XX..... .XX..... .XX..... .XX..... .XXXX... ........"},
    {'\\', "XX...... .XX..... ..XX.... ...XX... ....XX.. .....XX. ......X. ........"},
    {']', ".XXXX... ...XX... ...XX... ...XX... ...XX... ...XX... .XXXX... ........"},
    {'^', "...X.... ..XXX... .XX.XX.. XX...XX. ........ ........ ........ ........"},
    {'_', "........ ........ ........ ........ ........ ........ ........ XXXXXXXX"},
    {'`', "..XX.... ..XX.... ...XX... ........ ........ ........ ........ ........"},
    {'a', "........ ........ .XXXX... ....XX.. .XXXXX.. XX..XX.. .XXX.XX. ........"},
    {'b', "XXX..... .XX..... .XX..... .XXXXX.. .XX..XX. .XX..XX. XX.XXX.. ........"},
    {'c', "........ ........ .XXXX... XX..XX.. XX...... XX..XX.. .XXXX... ........"},
    {'d', "...XXX.. ....XX.. ....XX.. .XXXXX.. XX..XX.. XX..XX.. .XXX.XX. ........"},
    {'e', "........ ........ .XXXX... XX..XX.. XXXXXX.. XX...... .XXXX... ........"},
    {'f', "..XXX... .XX.XX.. .XX..... XXXX.... .XX..... .XX..... XXXX.... ........"},
    {'g', "........ ........ .XXX.XX. XX..XX.. XX..XX.. .XXXXX.. ....XX.. XXXXX..."},
    {'h', "XXX..... .XX..... .XX.XX.. .XXX.XX. .XX..XX. .XX..XX. XXX..XX. ........"},
    {'i', "..XX.... ........ .XXX.... ..XX.... ..XX.... ..XX.... .XXXX... ........"},
    {'j', "....XX.. ........ ....XX.. ....XX.. ....XX.. XX..XX.. XX..XX.. .XXXX..."},
    {'k', "XXX..... .XX..... .XX..XX. .XX.XX.. .XXXX... .XX.XX.. XXX..XX. ........"},
    {'l', ".XXX.... ..XX.... ..XX.... ..XX.... ..XX.... ..XX.... .XXXX... ........"},
    {'m', "........ ........ XX..XX.. XXXXXXX. XXXXXXX. XX.X.XX. XX...XX. ........"},
    {'n', "........ ........ XXXXX... XX..XX.. XX..XX.. XX..XX.. XX..XX.. ........"},
    {'o', "........ ........ .XXXX... XX..XX.. XX..XX.. XX..XX.. .XXXX... ........"},
    {'p', "........ ........ XX.XXX.. .XX..XX. .XX..XX. .XXXXX.. .XX..... XXXX...."},
    {'q', "........ ........ .XXX.XX. XX..XX.. XX..XX.. .XXXXX.. ....XX.. ...XXXX."},
    {'r', "........ ........ XX.XXX.. .XXX.XX. .XX..XX. .XX..... XXXX.... ........"},
    {'s', "........ ........ .XXXXX.. XX...... .XXXX... ....XX.. XXXXX... ........"},
    {'t', "...X.... ..XX.... .XXXXX.. ..XX.... ..XX.... ..XX.X.. ...XX... ........"},
    {'u', "........ ........ XX..XX.. XX..XX.. XX..XX.. XX..XX.. .XXX.XX. ........"},
    {'v', "........ ........ XX..XX.. XX..XX.. XX..XX.. .XXXX... ..XX.... ........"},
    {'w', "........ ........ XX...XX. XX.X.XX. XXXXXXX. XXXXXXX. .XX.XX.. ........"},
    {'x', "........ ........ XX...XX. .XX.XX.. ..XXX... .XX.XX.. XX...XX. ........"},
    {'y', "........ ........ XX..XX.. XX..XX.. XX..XX.. .XXXXX.. ....XX.. XXXXX..."},
    {'z', "........ ........ XXXXXX.. X..XX... ..XX.... .XX..X.. XXXXXX.. ........"},
    {'{', "...XXX.. ..XX.... ..XX.... XXX..... ..XX.... ..XX.... ...XXX.. ........"},
    {'|', "...XX... ...XX... ...XX... ........ ...XX... ...XX... ...XX... ........"},
    {'}', "XXX..... ..XX.... ..XX.... ...XXX.. ..XX.... ..XX.... XXX..... ........"},
    {'~', ".XXX.XX. XX.XXX.. ........ ........ ........ ........ ........ ........"},
    // Shades.
    {0xB0, "..X...X. X...X... ..X...X. X...X... ..X...X. X...X... ..X...X. X...X..."},
    {0xB1, ".X.X.X.X X.X.X.X. .X.X.X.X X.X.X.X. .X.X.X.X X.X.X.X. .X.X.X.X X.X.X.X."},
    {0xB2, "XX.XXX.X .XXX.XXX XX.XXX.X .XXX.XXX XX.XXX.X .XXX.XXX XX.XXX.X .XXX.XXX"},
    // Box drawing: single lines are the two middle columns or row 3, double
    // lines columns 2 and 5 or rows 2 and 4.
    {0xB3, "...XX... ...XX... ...XX... ...XX... ...XX... ...XX... ...XX... ...XX..."},
    {0xB4, "...XX... ...XX... ...XX... XXXXX... ...XX... ...XX... ...XX... ...XX..."},
    {0xB5, "...XX... ...XX... XXXXX... ...XX... XXXXX... ...XX... ...XX... ...XX..."},
    {0xB6, "..X..X.. ..X..X.. ..X..X.. XXX..X.. ..X..X.. ..X..X.. ..X..X.. ..X..X.."},
    {0xB7, "........ ........ ........ XXXXXX.. ..X..X.. ..X..X.. ..X..X.. ..X..X.."},
    {0xB8, "........ ........ XXXXX... ...XX... XXXXX... ...XX... ...XX... ...XX..."},
    {0xB9, "..X..X.. ..X..X.. XXX..X.. .....X.. XXX..X.. ..X..X.. ..X..X.. ..X..X.."},
    {0xBA, "..X..X.. ..X..X.. ..X..X.. ..X..X.. ..X..X.. ..X..X.. ..X..X.. ..X..X.."},
    {0xBB, "........ ........ XXXXXX.. .....X.. XXX..X.. ..X..X.. ..X..X.. ..X..X.."},
    {0xBC, "..X..X.. ..X..X.. XXX..X.. .....X.. XXXXXX.. ........ ........ ........"},
    {0xBD, "..X..X.. ..X..X.. ..X..X.. XXXXXX.. ........ ........ ........ ........"},
    {0xBE, "...XX... ...XX... XXXXX... ...XX... XXXXX... ........ ........ ........"},
    {0xBF, "........ ........ ........ XXXXX... ...XX... ...XX... ...XX... ...XX..."},
    {0xC0, "...XX... ...XX... ...XX... ...XXXXX ........ ........ ........ ........"},
    {0xC1, "...XX... ...XX... ...XX... XXXXXXXX ........ ........ ........ ........"},
    {0xC2, "........ ........ ........ XXXXXXXX ...XX... ...XX... ...XX... ...XX..."},
    {0xC3, "...XX... ...XX... ...XX... ...XXXXX ...XX... ...XX... ...XX... ...XX..."},
    {0xC4, "........ ........ ........ XXXXXXXX ........ ........ ........ ........"},
    {0xC5, "...XX... ...XX... ...XX... XXXXXXXX ...XX... ...XX... ...XX... ...XX..."},
    {0xC6, "...XX... ...XX... ...XXXXX ...XX... ...XXXXX ...XX... ...XX... ...XX..."},
    {0xC7, "..X..X.. ..X..X.. ..X..X.. ..X..XXX ..X..X.. ..X..X.. ..X..X.. ..X..X.."},
    {0xC8, "..X..X.. ..X..X.. ..X..XXX ..X..... ..XXXXXX ........ ........ ........"},
    {0xC9, "........ ........ ..XXXXXX ..X..... ..X..XXX ..X..X.. ..X..X.. ..X..X.."},
    {0xCA, "..X..X.. ..X..X.. XXX..XXX ........ XXXXXXXX ........ ........ ........"},
    {0xCB, "........ ........ XXXXXXXX ........ XXX..XXX ..X..X.. ..X..X.. ..X..X.."},
    {0xCC, "..X..X.. ..X..X.. ..X..XXX ..X..... ..X..XXX ..X..X.. ..X..X.. ..X..X.."},
    {0xCD, "........ ........ XXXXXXXX ........ XXXXXXXX ........ ........ ........"},
    {0xCE, "..X..X.. ..X..X.. XXX..XXX ........ XXX..XXX ..X..X.. ..X..X.. ..X..X.."},
    {0xCF, "...XX... ...XX... XXXXXXXX ........ XXXXXXXX ........ ........ ........"},
    {0xD0, "..X..X.. ..X..X.. ..X..X.. XXXXXXXX ........ ........ ........ ........"},
    {0xD1, "........ ........ XXXXXXXX ........ XXXXXXXX ...XX... ...XX... ...XX..."},
    {0xD2, "........ ........ ........ XXXXXXXX ..X..X.. ..X..X.. ..X..X.. ..X..X.."},
    {0xD3, "..X..X.. ..X..X.. ..X..X.. ..XXXXXX ........ ........ ........ ........"},
    {0xD4, "...XX... ...XX... ...XXXXX ...XX... ...XXXXX ........ ........ ........"},
    {0xD5, "........ ........ ...XXXXX ...XX... ...XXXXX ...XX... ...XX... ...XX..."},
    {0xD6, "........ ........ ........ ..XXXXXX ..X..X.. ..X..X.. ..X..X.. ..X..X.."},
    {0xD7, "..X..X.. ..X..X.. ..X..X.. XXXXXXXX ..X..X.. ..X..X.. ..X..X.. ..X..X.."},
    {0xD8, "...XX... ...XX... XXXXXXXX ...XX... XXXXXXXX ...XX... ...XX... ...XX..."},
    {0xD9, "...XX... ...XX... ...XX... XXXXX... ........ ........ ........ ........"},
    {0xDA, "........ ........ ........ ...XXXXX ...XX... ...XX... ...XX... ...XX..."},
    // Blocks.
    {0xDB, "XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX"},
    {0xDC, "........ ........ ........ ........ XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX"},
    {0xDD, "XXXX.... XXXX.... XXXX.... XXXX.... XXXX.... XXXX.... XXXX.... XXXX...."},
    {0xDE, "....XXXX ....XXXX ....XXXX ....XXXX ....XXXX ....XXXX ....XXXX ....XXXX"},
    {0xDF, "XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX ........ ........ ........ ........"},
};

using GlyphTable = std::array<std::array<uint8_t, 8>, 256>;

// Works through each drawing with one pointer that moves steadily forward across all eight rows.
// As an example, code 24 starts with "..XX....", which sets 0x20 and 0x10 and gives 0x30; its next
// row ".XXXX..." gives 0x78, and "XXXXXX.." gives 0xFC. Because the result initialises a constexpr
// object, a drawing so short that the parser would read beyond its terminating zero stops the
// build instead of producing stray bits.
constexpr GlyphTable BuildTable() {
    // The empty braces zero all 256 glyphs. Codes that Art leaves out depend on this, since the
    // loop below writes only to the codes it finds.
    GlyphTable table{};
    for (const GlyphArt& g : Art) {
        // Set once per glyph and not per row: the cell loop and the separator step carry it on, so
        // each row begins where the last one stopped.
        const char* p = g.rows;
        for (int row = 0; row < 8; ++row) {
            // Starts from zero for every row; otherwise lit cells would carry down into all the
            // rows below.
            uint8_t bits = 0;
            // The pointer advances together with the column, for unlit cells as well, so eight
            // characters are used up whatever they are. Column 0 maps to 0x80 and column 7 to
            // 0x01: "XXXX...." becomes 0xF0 and "....XXXX" becomes 0x0F. Changing this direction
            // would mirror the text, because the drawing code also tests 0x80 >> col.
            for (int col = 0; col < 8; ++col, ++p)
                if (*p == 'X') bits |= static_cast<uint8_t>(0x80 >> col);
            // Stored once the row is complete. The code is an 8-bit value and the table has 256
            // entries, so the index needs no range check.
            table[g.code][row] = bits;
            // Steps over the single separator between rows. After the eighth row the pointer rests
            // on the string's terminating zero, which may be read but is not a space, so it stays
            // there. A second space in a row would not be skipped; it would count as an unlit cell
            // and push the row to the right.
            if (*p == ' ') ++p;
        }
    }
    return table;
}

// Being constexpr forces the parsing to happen at compile time, so the table of 2048 bytes is
// ready before any code runs, including the initialisers of other static objects.
constexpr GlyphTable Table = BuildTable();

}  // namespace

// The result points at eight consecutive bytes, top row first, and is never null; for '-' only the
// byte at index 3 is set, to 0xFC. It stays valid for the whole run, and the caller neither frees
// nor writes it. Bytes past index 7 do not belong to this glyph. The unsigned parameter matters
// for codes from 80h up: where plain char is signed, C4h arrives as -60 and converts back to 196,
// so it still finds its own entry.
const uint8_t* DefaultFontGlyph(uint8_t ch) { return Table[ch].data(); }
