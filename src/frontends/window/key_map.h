// The keyboard as the BIOS delivers it, seen from SDL: key events become the
// (character, scan code) pairs of the type-ahead buffer, and text input
// becomes code page 437 characters so the host's keyboard layout decides
// what a printable key types.
#pragma once

#include <SDL.h>

#include <cstdint>

enum KeyAction {
    KeyIgnored,           // nothing for the program (printable keys come as text input)
    KeyTyped,             // push (ch, scan) into the type-ahead buffer
    KeyCtrlBreak,         // Ctrl-Break: raise the flag, never buffered
    KeyToggleFullscreen,  // Alt-Enter: the window's own business
};

struct MappedKey {
    KeyAction action;
    uint8_t ch, scan;
    // An Alt or Ctrl chord: the text input SDL may send for the same key
    // must not also type its letter.
    bool chord;
};

// One key press (repeats included) with the modifiers held at the time.
MappedKey MapKeyDown(SDL_Keycode sym, uint16_t mod);

// The text SDL may send for the key of an Alt or Ctrl chord (SDL_TEXTINPUT
// after its SDL_KEYDOWN) is dropped: from the chord's key press until that
// text arrives, the key is released or another key is pressed. The window
// clears it when it loses the focus.
struct ChordText {
    SDL_Keycode key = SDLK_UNKNOWN;   // the chord's key while its text may come
};

// Every key press, after MapKeyDown.
void ChordKeyDown(ChordText& c, SDL_Keycode sym, const MappedKey& m);
void ChordKeyUp(ChordText& c, SDL_Keycode sym);
// For every text input: true when it is to be typed, false for the text of
// the chord (which it then ends).
bool ChordTextAccepted(ChordText& c);

// The code page 437 character for a Unicode code point; 0 when it has none
// (control characters included).
uint8_t Cp437FromUnicode(uint32_t cp);

// Decodes the next UTF-8 code point of text at i and advances i; malformed
// bytes come back as U+FFFD one byte at a time.
uint32_t NextCodePoint(const char* text, size_t& i);
