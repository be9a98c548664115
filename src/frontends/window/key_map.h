// The keyboard as the BIOS delivers it, seen from SDL: SDL's keys named in
// the host key table's terms (frontends/shared/key_table.h), which makes them
// the (character, scan code) pairs of the type-ahead buffer; text input
// becomes code page 437 characters so the host's keyboard layout decides
// what a printable key types.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "frontends/shared/key_table.h"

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
