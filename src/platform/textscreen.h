// The 80x25 text screen: cells of (character, attribute), a cursor, the
// current text colours, and framed windows that save the cells they cover
// (the text-window kit of the exit report). Writing goes to the cells and to
// the front-end's text hook, which mirrors it to standard output.
#pragma once

#include <cstdint>
#include <string>

constexpr int TextCols = 80;
constexpr int TextRows = 25;

struct TextCell {
    uint8_t ch;
    uint8_t attr;     // low nibble foreground, high nibble background
};

struct TextScreenState {
    TextCell cells[TextRows][TextCols];
    int col, row;     // cursor, 0-based
    uint8_t attr;
};
extern TextScreenState TextScreen;

void ResetTextScreen();
// A code page 437 character as UTF-8: codes 0..31 as the glyphs the adapter
// shows for them, 0 and 255 as blanks.
const char* Cp437Utf8(uint8_t ch);
void TextColor(int colour);
void TextBackground(int colour);
// 1-based column and row, as the DOS text kit counts them.
void GotoXY(int col, int row);
void WriteText(const std::string& text);      // at the cursor, which advances
void WriteLine(const std::string& text);      // then carriage return and line feed
void ClrScr();
// The text video mode active when the program started; setting it clears the screen.
void SetTextMode();

// Frame styles for windows.
constexpr int FrameSingle = 1;
constexpr int FrameDouble = 2;
// Opens a framed window over columns x1..x2 and rows y1..y2 (1-based,
// frame included), saving the cells it covers.
void OpenTextWindow(int x1, int y1, int x2, int y2, int frameStyle, int frameFore, int frameBack);
// Removes the newest window, restoring the covered cells.
void CloseTextWindow();
// The screen's row as text (code page 437 codes), for tests.
std::string TextRowString(int row);

// Renders the 80x25 cells into a 640x200 picture of colour numbers with the
// 8x8 default font (each cell 8x8 pixels). Used by both front-ends to show and
// screenshot text mode.
void RenderTextScreen(uint8_t out[200][640]);
// A hash of the cells (FNV-1a), which keep no change counter: a front-end
// compares it with the last one shown to know when text mode changed.
uint32_t TextScreenHash();
// When on, every write is mirrored to standard output as UTF-8 as it happens;
// a write on another row than the last one starts a new output line.
void SetTextMirror(bool on);
