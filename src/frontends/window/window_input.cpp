// The host's input events in the window (see window_input.h).
#include "frontends/window/window_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "frontends/shared/host_pacing.h"
#include "frontends/window/key_map.h"
#include "frontends/window/window_video.h"
#include "platform/host_requests.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace {

constexpr int WheelKeysMax = 8;

struct InputState {
    HostPointer pointer;
    IdleWaits idle;
    // The poll's wait for its cost found the host quiet just now, so the
    // poll need not ask again.
    bool hostAskedEmpty = false;
    // SDL_TEXTINPUT of an Alt or Ctrl chord is dropped (see key_map.h).
    ChordText chordText;
};

InputState In;

void SetButtons(uint16_t buttons) { SetHostButtons(In.pointer, buttons, SDL_GetTicks64()); }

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
        // The close button and the window manager's close (the last
        // window's WM_DELETE_WINDOW comes as this): the program answers it
        // wherever it stands (host_requests.h).
        HostAsksToClose();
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
        MoveHostPointer(In.pointer, x, y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int x = 0, y = 0;
        WindowToScreen(e.button.x, e.button.y, x, y);
        MoveHostPointer(In.pointer, x, y);
        uint16_t bit = ButtonBit(e.button.button);
        SetButtons(e.type == SDL_MOUSEBUTTONDOWN ? In.pointer.buttons | bit : In.pointer.buttons & ~bit);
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
    while (!In.pointer.buttonHold && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        HandleEvent(e);
        any = true;
    }
    return any;
}

}  // namespace

PollNews TakeHostEvents(PollKind kind) {
    if (HoldForPoll(In.pointer, kind, SDL_GetTicks64())) return PollNews::Held;
    if (!IdleTimeToWait(In.idle)) {
        const bool news = !In.hostAskedEmpty && PumpEvents();
        In.hostAskedEmpty = false;
        return news ? PollNews::Some : PollNews::None;
    }
    // Idle: the wait takes the host's events itself.
    In.hostAskedEmpty = false;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, NextIdleWaitMs(In.idle, WindowLongIdleWaitMs)) == 0) return PollNews::None;
    HandleEvent(e);
    PumpEvents();
    return PollNews::Some;
}

void NoteHostNews() { NoteHostNews(In.idle); }

void WaitForHostEvents(int ms) {
    if (In.pointer.buttonHold) {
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
