// The keyboard as the BIOS delivers it, seen from a host: a key press, named
// by what the host's layout makes of it, becomes the (character, scan code)
// pair of the type-ahead buffer. Both the window and the page map their keys
// through this one table; each only names its keys in these terms. Keys that
// type a character come as text (so the host's layout decides what a
// printable key types) and become code page 437 characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The keys that carry a fixed BIOS code, and the character keys an Alt or
// Ctrl chord needs to know.
enum class HostKey {
    Other,                              // any other key: nothing of its own
    Character,                          // some other key that types a character
    Enter, KeypadEnter, Escape, Backspace, Tab,
    Function,                           // F1..F12: number in HostKeyPress::n
    Home, Up, PgUp, Left, Right, End, Down, PgDn, Insert, Delete,
    // The keypad's cursor keys (7 8 9 4 6 1 2 3 0 .), digits with Num Lock on.
    KeypadHome, KeypadUp, KeypadPgUp, KeypadLeft, KeypadRight, KeypadEnd, KeypadDown, KeypadPgDn,
    KeypadInsert, KeypadDelete,
    KeypadOperator,                     // / * - +: always text
    Pause, Cancel,
    Minus, Equals, LeftBracket, Backslash, RightBracket,
    Letter,                             // a..z: the letter in HostKeyPress::n
    Digit,                              // 0..9 on the main block: the digit in HostKeyPress::n
};

struct HostKeyPress {
    HostKey key;
    int n;          // function key number, lower-case letter or digit character
};

// The modifiers held at the time. altGr: the layout's AltGr (SDL's Mode key);
// where a host reports AltGr as Ctrl+Alt the table sees to that itself.
struct HostModifiers {
    bool shift, ctrl, alt, altGr, numLock;
};

// Which bits of a host's own modifier state (SDL's, the page's) stand for
// which modifier: each front-end reads its state through a table of these.
struct ModifierBit {
    uint32_t mask;
    bool HostModifiers::*modifier;
};
HostModifiers UnpackModifiers(uint32_t state, std::span<const ModifierBit> bits);

enum KeyAction {
    KeyIgnored,           // nothing for the program (printable keys come as text input)
    KeyTyped,             // push (ch, scan) into the type-ahead buffer
    KeyCtrlBreak,         // Ctrl-Break: raise the flag, never buffered
    KeyToggleFullscreen,  // Alt-Enter: the host's own business
};

struct MappedKey {
    KeyAction action;
    uint8_t ch, scan;
    // An Alt or Ctrl chord: the text input the host may send for the same key
    // must not also type its letter.
    bool chord;
};

// One key press (repeats included) with the modifiers held at the time.
MappedKey MapHostKey(HostKeyPress key, HostModifiers mods);

// The code page 437 character for a Unicode code point; 0 when it has none
// (control characters included).
uint8_t Cp437FromUnicode(uint32_t cp);

// Decodes the next UTF-8 code point of text at i and advances i; malformed
// bytes come back as U+FFFD one byte at a time.
uint32_t NextCodePoint(const char* text, size_t& i);
