// The one key table of the host front-ends (see key_table.h). The order of
// the modifier tests follows the BIOS: Alt first, then Ctrl, then Shift.
#include "frontends/shared/key_table.h"

#include "platform/key_codes.h"

namespace {

MappedKey Typed(uint8_t ch, uint8_t scan, bool chord = false) { return {KeyTyped, ch, scan, chord}; }
MappedKey Extended(uint8_t scan, bool chord = false) { return {KeyTyped, 0, scan, chord}; }
MappedKey Nothing(bool chord = false) { return {KeyIgnored, 0, 0, chord}; }

// The cursor pad and the keypad keys that stand for it while Num Lock is off.
struct PadRow {
    HostKey cursor, keypad;
    CursorPadKey key;
};
constexpr PadRow PadRows[] = {
    {HostKey::Home, HostKey::KeypadHome, PadHome},     {HostKey::Up, HostKey::KeypadUp, PadUp},
    {HostKey::PgUp, HostKey::KeypadPgUp, PadPgUp},     {HostKey::Left, HostKey::KeypadLeft, PadLeft},
    {HostKey::Right, HostKey::KeypadRight, PadRight},  {HostKey::End, HostKey::KeypadEnd, PadEnd},
    {HostKey::Down, HostKey::KeypadDown, PadDown},     {HostKey::PgDn, HostKey::KeypadPgDn, PadPgDn},
    {HostKey::Insert, HostKey::KeypadInsert, PadIns},  {HostKey::Delete, HostKey::KeypadDelete, PadDel},
};

// The Unicode code points of code page 437 characters 128..255.
constexpr uint16_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

MappedKey MapHostKey(HostKeyPress press, HostModifiers mods) {
    const bool shift = mods.shift;
    bool ctrl = mods.ctrl;
    bool alt = mods.alt && !mods.altGr;
    // AltGr reported as Ctrl+Alt (as some hosts do) types layout characters:
    // those come as text input, so the pair is neither an Alt nor a Ctrl chord
    // for the character keys.
    const bool altGr = ctrl && alt;
    // Alt or Ctrl held on a key whose text input would type a character.
    const bool chordHeld = (alt || ctrl) && !altGr;
    const HostKey key = press.key;

    for (const PadRow& row : PadRows) {
        if (key == row.cursor) return Extended(CursorPadScan(row.key, ctrl));
        // With Num Lock on the keypad's digits come as text input.
        if (key == row.keypad) return !mods.numLock ? Extended(CursorPadScan(row.key, ctrl)) : Nothing(chordHeld);
    }

    switch (key) {
    case HostKey::Enter:
    case HostKey::KeypadEnter:
        if (alt) return {KeyToggleFullscreen, 0, 0, true};
        return Typed(ctrl ? CtrlEnterKey : EnterKey, ScanEnter);
    case HostKey::Escape: return Typed(EscKey, ScanEsc);
    case HostKey::Backspace: return Typed(ctrl ? CtrlBackspaceKey : BackspaceKey, ScanBackspace);
    case HostKey::Tab: return shift ? Extended(ScanTab) : Typed(TabKey, ScanTab);

    case HostKey::Function:
        if (press.n < 1 || press.n > 12) return Nothing();
        return Extended(FunctionKeyScan(press.n, shift, ctrl, alt), alt || ctrl);

    // The keypad's operators always come as text input.
    case HostKey::KeypadOperator: return Nothing(chordHeld);

    case HostKey::Pause:
    case HostKey::Cancel:
        return ctrl ? MappedKey{KeyCtrlBreak, 0, 0, true} : Nothing();

    case HostKey::Minus:
        if (altGr) return Nothing();
        if (alt) return Extended(ScanAltMinus, true);
        if (ctrl) return Typed(ControlCode('_'), ScanMinus, true);
        return Nothing();
    case HostKey::Equals:
        if (altGr) return Nothing();
        if (alt) return Extended(ScanAltEquals, true);
        return Nothing(ctrl);
    case HostKey::LeftBracket:
        if (altGr) return Nothing();
        return ctrl && !alt ? Typed(ControlCode('['), ScanLeftBracket, true) : Nothing(alt || ctrl);
    case HostKey::Backslash:
        if (altGr) return Nothing();
        return ctrl && !alt ? Typed(ControlCode('\\'), ScanBackslash, true) : Nothing(alt || ctrl);
    case HostKey::RightBracket:
        if (altGr) return Nothing();
        return ctrl && !alt ? Typed(ControlCode(']'), ScanRightBracket, true) : Nothing(alt || ctrl);

    case HostKey::Letter: {
        if (altGr || press.n < 'a' || press.n > 'z') return Nothing();
        const char letter = static_cast<char>(press.n);
        if (alt) return Extended(AltKeyScan(letter), true);
        if (ctrl && shift && letter == 'z') return Typed(CtrlShiftZChar, CtrlShiftZScan, true);
        if (ctrl) return Typed(ControlCode(letter), LetterKeyScan[letter - 'a'], true);
        return Nothing();
    }
    case HostKey::Digit:
        if (altGr || press.n < '0' || press.n > '9') return Nothing();
        if (alt) return Extended(AltKeyScan(static_cast<char>(press.n)), true);
        return Nothing(ctrl);
    // Any other character key held with Alt or Ctrl types nothing, the
    // layout's own letters (such as a German u with umlaut) included.
    case HostKey::Character:
        if (altGr) return Nothing();
        return Nothing(alt || ctrl);
    default: return Nothing();
    }
}

uint8_t Cp437FromUnicode(uint32_t cp) {
    if (cp >= 32 && cp < 127) return static_cast<uint8_t>(cp);
    if (cp < 128) return 0;
    for (int i = 0; i < 128; ++i) {
        if (Cp437High[i] == cp) return static_cast<uint8_t>(128 + i);
    }
    if (cp == 0x03B2) return 225;  // Greek beta shares the glyph with sharp s
    return 0;
}

uint32_t NextCodePoint(const char* text, size_t& i) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    unsigned char c = s[i];
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

HostModifiers UnpackModifiers(uint32_t state, std::span<const ModifierBit> bits) {
    HostModifiers mods{};
    for (const ModifierBit& b : bits)
        if ((state & b.mask) != 0) mods.*b.modifier = true;
    return mods;
}
