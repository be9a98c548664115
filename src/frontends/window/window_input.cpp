// The host's input events in the window (see window_input.h).
#include "frontends/window/window_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "frontends/window/key_map.h"
#include "frontends/window/window_video.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace {

// Empty polls in a row before a poll waits for host events, and how long it
// waits at most: short at first, so the program's own clock loops (the line
// editor's blink) are hardly slowed, longer once nothing has happened for
// about a second. Host input ends a wait at once either way.
constexpr int IdlePollsBeforeWait = 16;
constexpr uint32_t IdleWaitMs = 10;
constexpr int ShortWaitsBeforeLong = 100;
constexpr uint32_t LongIdleWaitMs = 20;
// A button change is held back from further events until the program's next
// mouse poll has seen it (so a quick click is never lost between two polls),
// but never longer than this, for loops that read only the keyboard.
constexpr uint64_t ButtonHoldMs = 100;
constexpr int WheelKeysMax = 8;

struct InputState {
    // Where the host pointer is, in screen pixels, and the driver resets seen.
    // A reset centres the driver's pointer as on the PC; the window puts it
    // back under the host pointer, which the user's hand still holds.
    bool hostKnown = false;
    int hostX = 0, hostY = 0;
    uint32_t seenResets = 0;

    // The poll's wait for its cost found the host quiet just now, so the
    // poll need not ask again.
    bool hostAskedEmpty = false;
    int emptyPolls = 0;
    int idleWaits = 0;                      // waits since the last news
    uint16_t buttons = 0;
    bool buttonHold = false;
    uint64_t buttonHoldSince = 0;
    // SDL_TEXTINPUT of an Alt or Ctrl chord is dropped (see key_map.h).
    ChordText chordText;
};

InputState In;

void SetButtons(uint16_t buttons) {
    if (buttons == In.buttons) return;
    In.buttons = buttons;
    MouseHostButtons(buttons);
    In.buttonHold = true;
    In.buttonHoldSince = SDL_GetTicks64();
}

uint16_t ButtonBit(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return LeftButton;
    case SDL_BUTTON_RIGHT: return RightButton;
    case SDL_BUTTON_MIDDLE: return MiddleButton;
    default: return 0;
    }
}

void TypeText(const char* text) {
    for (size_t i = 0; text[i] != '\0';) {
        uint8_t ch = Cp437FromUnicode(NextCodePoint(text, i));
        if (ch != 0) PushKey(ch, 0);
    }
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
    MappedKey m = MapKeyDown(key.keysym.sym, key.keysym.mod);
    ChordKeyDown(In.chordText, key.keysym.sym, m);
    switch (m.action) {
    case KeyTyped: PushKey(m.ch, m.scan); break;
    case KeyCtrlBreak: RaiseCtrlBreak(); break;
    case KeyToggleFullscreen:
        if (key.repeat == 0) ToggleFullscreen();
        break;
    case KeyIgnored: break;
    }
}

// The wheel scrolls the sheet: each notch types Up or Down, with Shift Left
// or Right; a sideways wheel types Left or Right.
void HandleWheel(const SDL_MouseWheelEvent& wheel) {
    int dy = wheel.y, dx = wheel.x;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dy = -dy;
        dx = -dx;
    }
    if ((SDL_GetModState() & KMOD_SHIFT) != 0 && dx == 0) {
        dx = -dy;
        dy = 0;
    }
    for (int i = 0; i < std::min(std::abs(dy), WheelKeysMax); ++i) PushExtendedKey(dy > 0 ? ScanUp : ScanDown);
    for (int i = 0; i < std::min(std::abs(dx), WheelKeysMax); ++i) PushExtendedKey(dx > 0 ? ScanRight : ScanLeft);
}

void NoteHostPointer(int x, int y) {
    In.hostKnown = true;
    In.hostX = x;
    In.hostY = y;
}

bool IsHarmlessWindowEvent(uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_TAKE_FOCUS:
    case SDL_WINDOWEVENT_MOVED: return true;
    default: return false;
    }
}

void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        PushExtendedKey(AltKeyScan('x'));  // the program asks whether to exit
        break;
    case SDL_KEYDOWN: HandleKeyDown(e.key); break;
    case SDL_KEYUP:
        ChordKeyUp(In.chordText, e.key.keysym.sym);
        break;
    case SDL_TEXTINPUT:
        if (ChordTextAccepted(In.chordText)) TypeText(e.text.text);
        break;
    case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        WindowToScreen(e.motion.x, e.motion.y, x, y);
        NoteHostPointer(x, y);
        MouseHostMove(x, y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int x = 0, y = 0;
        WindowToScreen(e.button.x, e.button.y, x, y);
        NoteHostPointer(x, y);
        MouseHostMove(x, y);
        uint16_t bit = ButtonBit(e.button.button);
        SetButtons(e.type == SDL_MOUSEBUTTONDOWN ? In.buttons | bit : In.buttons & ~bit);
        break;
    }
    case SDL_MOUSEWHEEL: HandleWheel(e.wheel); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Buttons released outside the window are never reported.
            SetButtons(0);
            In.chordText = ChordText{};
        }
        // The pointer coming and going, the focus and a move leave the
        // picture as it is; anything else may have spoilt or resized it.
        if (!IsHarmlessWindowEvent(e.window.event)) InvalidateWindow();
        break;
    default: break;
    }
}

// Takes the waiting host events; stops after a button change so that the
// program sees it before any later one. True when an event arrived. The
// host is asked once (SDL_PollEvent would ask it again for every event).
bool PumpEvents() {
    bool any = false;
    SDL_Event e;
    SDL_PumpEvents();
    while (!In.buttonHold && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        HandleEvent(e);
        any = true;
    }
    return any;
}

}  // namespace

PollNews TakeHostEvents(PollKind kind) {
    if (kind == PollMouse && Mouse.resets != In.seenResets) {
        In.seenResets = Mouse.resets;
        if (In.hostKnown) MouseHostMove(In.hostX, In.hostY);
    }
    if (In.buttonHold) {
        if (kind == PollMouse) {
            // This poll reads the change; the next one takes more events.
            In.buttonHold = false;
            return PollNews::Held;
        }
        if (SDL_GetTicks64() - In.buttonHoldSince < ButtonHoldMs) return PollNews::Held;
        In.buttonHold = false;
    }
    if (In.emptyPolls < IdlePollsBeforeWait) {
        const bool news = !In.hostAskedEmpty && PumpEvents();
        In.hostAskedEmpty = false;
        ++In.emptyPolls;
        return news ? PollNews::Some : PollNews::None;
    }
    // Idle: the wait takes the host's events itself.
    In.hostAskedEmpty = false;
    SDL_Event e;
    uint32_t waitMs = In.idleWaits < ShortWaitsBeforeLong ? IdleWaitMs : LongIdleWaitMs;
    ++In.idleWaits;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(waitMs)) == 0) return PollNews::None;
    HandleEvent(e);
    PumpEvents();
    return PollNews::Some;
}

void NoteHostNews() { In.emptyPolls = In.idleWaits = 0; }

void WaitForHostEvents(int ms) {
    if (In.buttonHold) {
        SDL_Delay(static_cast<uint32_t>(ms));
        return;
    }
    SDL_Event e;
    In.hostAskedEmpty = SDL_WaitEventTimeout(&e, ms) == 0;
    if (!In.hostAskedEmpty) {
        HandleEvent(e);
        NoteHostNews();
    }
    PresentIfDue();
}
