// The PC's key codes, as the BIOS keyboard service delivers them. Every key
// gives a pair: a character code and the scan code of the key that made it.
// A key without a character (a function or cursor key, an Alt chord) gives
// character 0, and the program reads its scan code as a second code. These
// are the only copies of the numbers: the front-ends type them, and the
// program's commands and dialogs compare keys with them.
//
// A printable character that the host's keyboard layout typed carries scan
// code 0, as a character entered with Alt and the keypad digits does: the
// layout, not a US key position, decided the character, and the program only
// ever reads the character.
#pragma once

#include <cstdint>
#include <string_view>

// Character codes of the keys that type a control character.
constexpr uint8_t BackspaceKey = 8;
constexpr uint8_t TabKey = 9;
constexpr uint8_t CtrlEnterKey = 10;
constexpr uint8_t EnterKey = 13;
constexpr uint8_t EscKey = 27;
constexpr uint8_t CtrlBackspaceKey = 127;

// Scan codes of the keys themselves, sent with their character.
constexpr uint8_t ScanEsc = 1;
constexpr uint8_t ScanMinus = 12;
constexpr uint8_t ScanBackspace = 14;
constexpr uint8_t ScanTab = 15;         // also Shift-Tab's extended code
constexpr uint8_t ScanLeftBracket = 26;
constexpr uint8_t ScanRightBracket = 27;
constexpr uint8_t ScanEnter = 28;
constexpr uint8_t ScanBackslash = 43;

// Extended keys: character 0, then this code. F1..F10 and their Shift, Ctrl
// and Alt forms are runs of ten; F11 and F12 came later and sit apart.
constexpr uint8_t ScanF1 = 59, ScanF2 = 60, ScanF3 = 61, ScanF4 = 62, ScanF5 = 63;
constexpr uint8_t ScanF6 = 64, ScanF7 = 65, ScanF8 = 66, ScanF9 = 67, ScanF10 = 68;
constexpr uint8_t ScanShiftF1 = 84, ScanCtrlF1 = 94, ScanAltF1 = 104;
constexpr uint8_t ScanF11 = 133, ScanF12 = 134;
constexpr uint8_t ScanShiftF11 = 135, ScanCtrlF11 = 137, ScanAltF11 = 139;

// The cursor pad (and the keypad while Num Lock is off).
constexpr uint8_t ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77;
constexpr uint8_t ScanEnd = 79, ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83;
constexpr uint8_t ScanCtrlLeft = 115, ScanCtrlRight = 116, ScanCtrlEnd = 117, ScanCtrlPgDn = 118;
constexpr uint8_t ScanCtrlHome = 119, ScanCtrlPgUp = 132;

// Alt with the top row: Alt-1..Alt-9 are 120..128, Alt-0 129, then minus and equals.
constexpr uint8_t ScanAlt1 = 120, ScanAlt0 = 129, ScanAltMinus = 130, ScanAltEquals = 131;

// The scan codes of the letter keys, A..Z: Alt with a letter sends this as an
// extended key, Ctrl with a letter sends it with the control character.
constexpr uint8_t LetterKeyScan[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

// The extended code of Alt with a letter (either case) or a digit; 0 when
// there is none.
constexpr uint8_t AltKeyScan(char c) {
    if (c >= 'a' && c <= 'z') return LetterKeyScan[c - 'a'];
    if (c >= 'A' && c <= 'Z') return LetterKeyScan[c - 'A'];
    if (c >= '1' && c <= '9') return static_cast<uint8_t>(ScanAlt1 + (c - '1'));
    if (c == '0') return ScanAlt0;
    return 0;
}

// The control character that Ctrl with a key types: Ctrl-A..Ctrl-Z 1..26,
// Ctrl-[ 27, Ctrl-\ 28, Ctrl-] 29; Ctrl with minus types that of "_", 31.
constexpr uint8_t ControlCode(char c) { return static_cast<uint8_t>(c & 0x1F); }

// Ctrl-Shift-Z, the redo of most programs of today, has no pair of its own
// at the BIOS (Shift changes no control character), so the host's key table
// types Ctrl-Y's pair for it: the program's redo.
constexpr uint8_t CtrlShiftZChar = ControlCode('Y');
constexpr uint8_t CtrlShiftZScan = LetterKeyScan['Y' - 'A'];

// Function key n (1..12), with its Shift, Ctrl or Alt form (Alt first, then
// Ctrl, then Shift, as the BIOS tests them).
constexpr uint8_t FunctionKeyScan(int n, bool shift, bool ctrl, bool alt) {
    if (n <= 10) {
        const int i = n - 1;
        return static_cast<uint8_t>((alt ? ScanAltF1 : ctrl ? ScanCtrlF1 : shift ? ScanShiftF1 : ScanF1) + i);
    }
    const int i = n - 11;
    return static_cast<uint8_t>((alt ? ScanAltF11 : ctrl ? ScanCtrlF11 : shift ? ScanShiftF11 : ScanF11) + i);
}

// A cursor-pad key: its plain code and its Ctrl code (0 where the BIOS has
// none and Ctrl gives the plain code).
struct CursorPadKey {
    uint8_t plain, withCtrl;
};
constexpr CursorPadKey PadHome{ScanHome, ScanCtrlHome}, PadUp{ScanUp, 0}, PadPgUp{ScanPgUp, ScanCtrlPgUp};
constexpr CursorPadKey PadLeft{ScanLeft, ScanCtrlLeft}, PadRight{ScanRight, ScanCtrlRight};
constexpr CursorPadKey PadEnd{ScanEnd, ScanCtrlEnd}, PadDown{ScanDown, 0}, PadPgDn{ScanPgDn, ScanCtrlPgDn};
constexpr CursorPadKey PadIns{ScanIns, 0}, PadDel{ScanDel, 0};

constexpr uint8_t CursorPadScan(CursorPadKey k, bool ctrl) { return ctrl && k.withCtrl != 0 ? k.withCtrl : k.plain; }

// The keys by the names the replay scripts and the guides use, with the pair
// the BIOS delivers for each.
struct NamedPcKey {
    std::string_view name;
    uint8_t ch, scan;
};
constexpr NamedPcKey NamedPcKeys[] = {
    {"esc", EscKey, ScanEsc},       {"enter", EnterKey, ScanEnter},
    {"backspace", BackspaceKey, ScanBackspace}, {"tab", TabKey, ScanTab},
    {"f1", 0, ScanF1},    {"f2", 0, ScanF2},    {"f3", 0, ScanF3},    {"f4", 0, ScanF4},
    {"f5", 0, ScanF5},    {"f6", 0, ScanF6},    {"f7", 0, ScanF7},    {"f8", 0, ScanF8},
    {"f9", 0, ScanF9},    {"f10", 0, ScanF10},  {"f11", 0, ScanF11},  {"f12", 0, ScanF12},
    {"home", 0, ScanHome}, {"up", 0, ScanUp},    {"pgup", 0, ScanPgUp}, {"left", 0, ScanLeft},
    {"right", 0, ScanRight}, {"end", 0, ScanEnd}, {"down", 0, ScanDown}, {"pgdn", 0, ScanPgDn},
    {"ins", 0, ScanIns},  {"del", 0, ScanDel},
    {"ctrl-left", 0, ScanCtrlLeft}, {"ctrl-right", 0, ScanCtrlRight},
    {"ctrl-end", 0, ScanCtrlEnd},   {"ctrl-home", 0, ScanCtrlHome},
    {"alt-minus", 0, ScanAltMinus},
    {"ctrl-shift-z", CtrlShiftZChar, CtrlShiftZScan},
};

// The BIOS codes of a key by its name ("esc", "f5", "alt-x", "ctrl-home", or
// one printable character), as the replay's scripts and the guides name
// keys. ctrlBreak is set for "ctrl-break", which never enters the keyboard
// buffer. False for an unknown name.
constexpr bool LookUpKeyName(std::string_view name, uint8_t& ch, uint8_t& scan, bool& ctrlBreak) {
    ctrlBreak = false;
    if (name.size() == 1) {
        uint8_t c = static_cast<uint8_t>(name[0]);
        if (c < 33 || c > 126) return false;
        ch = c;
        scan = 0;
        return true;
    }
    if (name == "ctrl-break") {
        ctrlBreak = true;
        ch = scan = 0;
        return true;
    }
    for (const NamedPcKey& k : NamedPcKeys) {
        if (k.name == name) {
            ch = k.ch;
            scan = k.scan;
            return true;
        }
    }
    // alt-a..alt-z and alt-0..alt-9.
    if (name.size() == 5 && name.substr(0, 4) == "alt-") {
        char c = name[4];
        bool letter = c >= 'a' && c <= 'z';
        bool digit = c >= '0' && c <= '9';
        if (letter || digit) {
            uint8_t s = AltKeyScan(c);
            if (s == 0) return false;
            ch = 0;
            scan = s;
            return true;
        }
    }
    // ctrl-a..ctrl-z: the control character with the letter key's scan code.
    if (name.size() == 6 && name.substr(0, 5) == "ctrl-" && name[5] >= 'a' && name[5] <= 'z') {
        ch = ControlCode(name[5]);
        scan = LetterKeyScan[name[5] - 'a'];
        return true;
    }
    return false;
}
