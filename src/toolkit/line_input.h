// The one-line text editor of every dialog, and key reading.
#pragma once

#include <cstdint>
#include <string>

extern const char* const EscapeMarker;   // "^ESC^"
extern uint16_t BlinkPeriod;

constexpr int InputDigits = 1;
constexpr int InputText = 2;
constexpr int InputFileName = 4;

// True when a typed character (not Backspace, Enter or Esc) goes into a
// text of the kind.
inline bool CharacterAccepted(int kind, uint8_t c) {
    switch (kind) {
    case InputDigits: return c >= '0' && c <= '9';
    case InputText:
    case InputFileName: return c >= 0x20 && c <= 0x7A;
    default: return false;
    }
}

std::string InputLine(int16_t x, int16_t y, int16_t textColour, int16_t backColour,
                      int kind, int maximum, uint8_t cursorOn);
void CalibrateBlink();
void FlushKeys();
void WaitKey();                    // one key, discarded whole (both codes of an extended key)
// One key taken whole: its character, or 0 for an extended key, whose scan
// code is read and dropped.
uint8_t ReadPlainKey();
uint8_t UpperCaseKey(uint8_t c);   // a..z to A..Z, the rest as it is
void ReadKeyCode(uint8_t& code);
void UpperCaseText(std::string& text);
