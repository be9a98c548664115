// Stands in for the 80x25 colour text screen and for the two small text
// kits the program used on it: the CRT-style writing calls (colours, cursor,
// write, clear) and the window kit of the exit report, whose framed windows
// save the cells they cover and give them back when closed. Writes also go to
// the front-end's text hook and, when the mirror is on, to standard output as
// UTF-8, so a headless run shows the start-up refusals and the exit report.
#include "platform/textscreen.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/video.h"

TextScreenState TextScreen;

namespace {

struct TextWindow {
    int x1, y1, x2, y2;                 // 0-based cells, frame included
    std::vector<TextCell> saved;        // the covered cells, row by row
};

struct MirrorState {
    bool on = false;
    bool atLineStart = true;   // nothing written on the current output line yet
    bool scrolled = false;     // the screen scrolled since the last write
    int lastRow = -1, lastCol = -1;
};

std::vector<TextWindow> windows;
MirrorState mirror;

// Code page 437 as Unicode, for the mirror. Codes 0..31 are the glyphs the
// adapter shows for them; 0 and 255 show as blanks.
constexpr const char* Cp437Low[32] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};
constexpr const char* Cp437High[128] = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
};

// The printable ASCII codes as strings of one character.
struct AsciiStrings {
    char text[128][2];
};
constexpr AsciiStrings Ascii = [] {
    AsciiStrings a{};
    for (int c = 0; c < 128; ++c) a.text[c][0] = static_cast<char>(c);
    return a;
}();

void MirrorChar(int col, int row, uint8_t ch) {
    if (!mirror.on) return;
    if (!mirror.atLineStart && (row != mirror.lastRow || col <= mirror.lastCol || mirror.scrolled)) {
        std::fputc('\n', stdout);
        mirror.atLineStart = true;
    }
    // A gap on the same line (the cursor moved right) shows as blanks.
    if (!mirror.atLineStart)
        for (int c = mirror.lastCol + 1; c < col; ++c) std::fputc(' ', stdout);
    std::fputs(Cp437Utf8(ch), stdout);
    std::fflush(stdout);
    mirror.atLineStart = false;
    mirror.scrolled = false;
    mirror.lastRow = row;
    mirror.lastCol = col;
}

void MirrorNewLine() {
    if (!mirror.on) return;
    std::fputc('\n', stdout);
    std::fflush(stdout);
    mirror.atLineStart = true;
}

// One cell changes: the screen, the front-end's hook.
void PutCell(int col, int row, uint8_t ch, uint8_t attr) {
    TextScreen.cells[row][col] = TextCell{ch, attr};
    const Frontend& fe = CurrentFrontend();
    if (fe.textOut != nullptr) fe.textOut(col, row, ch);
}

void FillRow(int row, uint8_t attr) {
    for (int c = 0; c < TextCols; ++c) TextScreen.cells[row][c] = TextCell{' ', attr};
}

void ScrollUp() {
    for (int r = 1; r < TextRows; ++r)
        std::copy(TextScreen.cells[r], TextScreen.cells[r] + TextCols, TextScreen.cells[r - 1]);
    FillRow(TextRows - 1, TextScreen.attr);
    mirror.scrolled = true;
}

void LineFeed() {
    if (TextScreen.row == TextRows - 1)
        ScrollUp();
    else
        ++TextScreen.row;
}

void WriteChar(uint8_t ch) {
    switch (ch) {
    case '\r':
        TextScreen.col = 0;
        return;
    case '\n':
        LineFeed();
        MirrorNewLine();
        return;
    case 8:
        if (TextScreen.col > 0) --TextScreen.col;
        return;
    case 7:
        return;  // the bell: the program beeps through the speaker itself
    default:
        break;
    }
    PutCell(TextScreen.col, TextScreen.row, ch, TextScreen.attr);
    MirrorChar(TextScreen.col, TextScreen.row, ch);
    if (++TextScreen.col == TextCols) {
        TextScreen.col = 0;
        LineFeed();
    }
}

}  // namespace

const char* Cp437Utf8(uint8_t ch) {
    if (ch < 32) return Cp437Low[ch];
    if (ch == 127) return "⌂";
    if (ch < 128) return Ascii.text[ch];
    return Cp437High[ch - 128];
}

void ResetTextScreen() {
    windows.clear();
    bool on = mirror.on;
    mirror = MirrorState{};
    mirror.on = on;
    TextScreen.attr = 7;
    ClrScr();
}

void TextColor(int colour) {
    TextScreen.attr = static_cast<uint8_t>((TextScreen.attr & 0xF0) | (colour & 0x0F));
}

void TextBackground(int colour) {
    TextScreen.attr = static_cast<uint8_t>((TextScreen.attr & 0x0F) | ((colour & 0x0F) << 4));
}

void GotoXY(int col, int row) {
    TextScreen.col = std::clamp(col, 1, TextCols) - 1;
    TextScreen.row = std::clamp(row, 1, TextRows) - 1;
}

void WriteText(const std::string& text) {
    for (char c : text) WriteChar(static_cast<uint8_t>(c));
    TouchScreen();
}

void WriteLine(const std::string& text) { WriteText(text + "\r\n"); }

void ClrScr() {
    // A cleared screen finishes the output line the mirror had begun.
    if (mirror.on && !mirror.atLineStart) MirrorNewLine();
    for (int r = 0; r < TextRows; ++r) FillRow(r, TextScreen.attr);
    TextScreen.col = 0;
    TextScreen.row = 0;
    TouchScreen();
}

void SetTextMode() {
    windows.clear();
    TextScreen.attr = 7;
    ClrScr();
    if (Screen.graphicsMode) {
        Screen.graphicsMode = false;
        const Frontend& fe = CurrentFrontend();
        if (fe.modeChanged != nullptr) fe.modeChanged(false);
    }
}

void OpenTextWindow(int x1, int y1, int x2, int y2, int frameStyle, int frameFore, int frameBack) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    TextWindow w;
    w.x1 = std::clamp(x1, 1, TextCols) - 1;
    w.x2 = std::clamp(x2, 1, TextCols) - 1;
    w.y1 = std::clamp(y1, 1, TextRows) - 1;
    w.y2 = std::clamp(y2, 1, TextRows) - 1;
    for (int r = w.y1; r <= w.y2; ++r)
        for (int c = w.x1; c <= w.x2; ++c) w.saved.push_back(TextScreen.cells[r][c]);

    // Corner, horizontal and vertical characters of code page 437.
    struct Frame { uint8_t tl, tr, bl, br, h, v; };
    constexpr Frame Single{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    constexpr Frame Double{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    const Frame& f = frameStyle == FrameDouble ? Double : Single;
    uint8_t fa = static_cast<uint8_t>((frameFore & 0x0F) | ((frameBack & 0x0F) << 4));

    // The inside is cleared in the current text colours.
    for (int r = w.y1 + 1; r < w.y2; ++r)
        for (int c = w.x1 + 1; c < w.x2; ++c) TextScreen.cells[r][c] = TextCell{' ', TextScreen.attr};
    for (int c = w.x1 + 1; c < w.x2; ++c) {
        PutCell(c, w.y1, f.h, fa);
        PutCell(c, w.y2, f.h, fa);
    }
    for (int r = w.y1 + 1; r < w.y2; ++r) {
        PutCell(w.x1, r, f.v, fa);
        PutCell(w.x2, r, f.v, fa);
    }
    PutCell(w.x1, w.y1, f.tl, fa);
    PutCell(w.x2, w.y1, f.tr, fa);
    PutCell(w.x1, w.y2, f.bl, fa);
    PutCell(w.x2, w.y2, f.br, fa);
    windows.push_back(std::move(w));
    TouchScreen();
}

void CloseTextWindow() {
    if (windows.empty()) return;
    const TextWindow& w = windows.back();
    size_t i = 0;
    for (int r = w.y1; r <= w.y2; ++r)
        for (int c = w.x1; c <= w.x2; ++c) TextScreen.cells[r][c] = w.saved[i++];
    windows.pop_back();
    TouchScreen();
}

std::string TextRowString(int row) {
    if (row < 0 || row >= TextRows) return std::string();
    std::string s;
    for (int c = 0; c < TextCols; ++c) s += static_cast<char>(TextScreen.cells[row][c].ch);
    return s;
}

void RenderTextScreen(uint8_t out[200][640]) {
    for (int row = 0; row < TextRows; ++row) {
        for (int col = 0; col < TextCols; ++col) {
            const TextCell& cell = TextScreen.cells[row][col];
            const uint8_t* glyph = DefaultFontGlyph(cell.ch);
            uint8_t fore = cell.attr & 0x0F;
            uint8_t back = static_cast<uint8_t>(cell.attr >> 4);
            for (int y = 0; y < 8; ++y) {
                uint8_t bits = glyph != nullptr ? glyph[y] : 0;
                for (int x = 0; x < 8; ++x)
                    out[row * 8 + y][col * 8 + x] = (bits & (0x80 >> x)) ? fore : back;
            }
        }
    }
}

void SetTextMirror(bool on) {
    mirror.on = on;
    mirror.atLineStart = true;
    mirror.lastRow = -1;
    mirror.lastCol = -1;
}

uint32_t TextScreenHash() {
    uint32_t h = 2166136261u;
    const auto* p = reinterpret_cast<const uint8_t*>(TextScreen.cells);
    for (size_t i = 0; i < sizeof TextScreen.cells; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}
