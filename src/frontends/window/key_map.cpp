// SDL keys named for the host key table. Keys that type a character arrive
// through SDL_TEXTINPUT (so the layout is respected); the table deals with
// the keys that carry a fixed BIOS code and with the Ctrl and Alt chords.
#include "frontends/window/key_map.h"

namespace {

struct NamedKey {
    SDL_Keycode sym;
    HostKey key;
};
constexpr NamedKey NamedKeys[] = {
    {SDLK_RETURN, HostKey::Enter},         {SDLK_KP_ENTER, HostKey::KeypadEnter},
    {SDLK_ESCAPE, HostKey::Escape},        {SDLK_BACKSPACE, HostKey::Backspace},
    {SDLK_TAB, HostKey::Tab},              {SDLK_HOME, HostKey::Home},
    {SDLK_UP, HostKey::Up},                {SDLK_PAGEUP, HostKey::PgUp},
    {SDLK_LEFT, HostKey::Left},            {SDLK_RIGHT, HostKey::Right},
    {SDLK_END, HostKey::End},              {SDLK_DOWN, HostKey::Down},
    {SDLK_PAGEDOWN, HostKey::PgDn},        {SDLK_INSERT, HostKey::Insert},
    {SDLK_DELETE, HostKey::Delete},        {SDLK_KP_7, HostKey::KeypadHome},
    {SDLK_KP_8, HostKey::KeypadUp},        {SDLK_KP_9, HostKey::KeypadPgUp},
    {SDLK_KP_4, HostKey::KeypadLeft},      {SDLK_KP_6, HostKey::KeypadRight},
    {SDLK_KP_1, HostKey::KeypadEnd},       {SDLK_KP_2, HostKey::KeypadDown},
    {SDLK_KP_3, HostKey::KeypadPgDn},      {SDLK_KP_0, HostKey::KeypadInsert},
    {SDLK_KP_PERIOD, HostKey::KeypadDelete}, {SDLK_KP_DIVIDE, HostKey::KeypadOperator},
    {SDLK_KP_MULTIPLY, HostKey::KeypadOperator}, {SDLK_KP_MINUS, HostKey::KeypadOperator},
    {SDLK_KP_PLUS, HostKey::KeypadOperator}, {SDLK_PAUSE, HostKey::Pause},
    {SDLK_CANCEL, HostKey::Cancel},        {SDLK_MINUS, HostKey::Minus},
    {SDLK_EQUALS, HostKey::Equals},        {SDLK_LEFTBRACKET, HostKey::LeftBracket},
    {SDLK_BACKSLASH, HostKey::Backslash},  {SDLK_RIGHTBRACKET, HostKey::RightBracket},
};

HostKeyPress PressOf(SDL_Keycode sym) {
    for (const NamedKey& k : NamedKeys) {
        if (k.sym == sym) return {k.key, 0};
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return {HostKey::Function, 1 + static_cast<int>(sym - SDLK_F1)};
    if (sym >= SDLK_a && sym <= SDLK_z) return {HostKey::Letter, static_cast<int>(sym)};
    if (sym >= SDLK_0 && sym <= SDLK_9) return {HostKey::Digit, static_cast<int>(sym)};
    // The layout's own letters (keycodes above 127, such as a German u with
    // umlaut) and the other character keys.
    if (sym >= 32 && (sym & SDLK_SCANCODE_MASK) == 0) return {HostKey::Character, 0};
    return {HostKey::Other, 0};
}

}  // namespace

// SDL's modifier state; its Mode key is the layout's AltGr.
constexpr ModifierBit SdlModifiers[] = {
    {KMOD_SHIFT, &HostModifiers::shift}, {KMOD_CTRL, &HostModifiers::ctrl}, {KMOD_ALT, &HostModifiers::alt},
    {KMOD_MODE, &HostModifiers::altGr},  {KMOD_NUM, &HostModifiers::numLock},
};

MappedKey MapKeyDown(SDL_Keycode sym, uint16_t mod) { return MapHostKey(PressOf(sym), UnpackModifiers(mod, SdlModifiers)); }

void ChordKeyDown(ChordText& c, SDL_Keycode sym, const MappedKey& m) { c.key = m.chord ? sym : SDLK_UNKNOWN; }

void ChordKeyUp(ChordText& c, SDL_Keycode sym) {
    if (sym == c.key) c.key = SDLK_UNKNOWN;
}

bool ChordTextAccepted(ChordText& c) {
    if (c.key == SDLK_UNKNOWN) return true;
    c.key = SDLK_UNKNOWN;
    return false;
}
