// The window front-end's state and the machine hooks behind it.
//
// The program busy-polls as it did on DOS; every poll and clock read comes
// through PollHook, which takes the host's events into the keyboard buffer
// and the mouse driver and presents the screen when it changed (at most once
// per display refresh). A run of empty polls makes the hook wait a few
// milliseconds for the next host event, so an idle program leaves the CPU
// idle while its loops still see ordinary empty polls.
//
// Picture path: the 640x200 colour numbers (or the rendered text screen),
// with the mouse cursor laid over them, become a streaming texture; it is
// scaled up by whole numbers with nearest sampling into a render target and
// that is scaled to the 4:3 letterbox with linear filtering, so pixels stay
// even and edges crisp at any window size. All sizes are renderer output
// pixels, so high-DPI displays get the full resolution.
//
// Without a display the hooks fall back to the terminal: keys are read from
// standard input, so the program's text-mode messages can still be answered.
#include "frontends/window/sdl_frontend.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

#include "frontends/window/key_map.h"
#include "frontends/window/view_geometry.h"
#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/textscreen.h"
#include "platform/video.h"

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
constexpr int SampleRate = 48000;
constexpr int16_t ToneAmplitude = 2500;

struct CursorState {
    bool visible;
    int x, y, hotX, hotY;
    uint16_t image[32];
    bool operator==(const CursorState&) const = default;
};

// Everything the front-end keeps, in one place.
struct WindowFrontend {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frameTexture = nullptr;    // 640x200, nearest
    SDL_Texture* scaledTexture = nullptr;   // whole-number multiple, linear
    int scaledW = 0, scaledH = 0;
    bool renderTargets = false;
    int maxTextureW = 0, maxTextureH = 0;

    bool audioAvailable = false;            // the audio subsystem came up
    SDL_AudioDeviceID audio = 0;            // open only around tones
    uint64_t toneOffMs = 0;
    std::atomic<uint32_t> toneHz{0};
    double tonePhase = 0;                   // audio thread only

    // Where the host pointer is, in screen pixels, and the driver resets seen.
    // A reset centres the driver's pointer as on the PC; the window puts it
    // back under the host pointer, which the user's hand still holds.
    bool hostKnown = false;
    int hostX = 0, hostY = 0;
    uint32_t seenResets = 0;

    uint64_t startMs = 0;
    uint64_t frameMs = 16;                  // one display refresh

    // The PC's clock, in ms since the machine was switched on: each poll
    // costs PollCostMs and each delay its length, and it is held to the
    // host's clock (hostLeadMs ahead of it). Until the program first waits
    // for input or sounds the speaker nobody can see or hear it, so it runs
    // at full speed and the lead grows instead of the wait (the start-up's
    // blink calibration takes no real time); from then on the clock keeps
    // the lead it has.
    uint64_t clockMs = 0;
    uint64_t hostLeadMs = 0;
    bool paced = false;
    uint64_t lastPresentMs = 0;

    // What the window shows now, to tell when it is out of date.
    bool shownValid = false;
    bool shownGraphics = false;
    uint32_t shownVersion = 0;
    uint32_t shownTextHash = 0;
    CursorState shownCursor{};

    uint8_t picture[ScreenHeight][ScreenWidth];
    uint32_t argb[ScreenHeight * ScreenWidth];

    int emptyPolls = 0;
    int idleWaits = 0;                      // waits since the last news
    uint16_t buttons = 0;
    bool buttonHold = false;
    uint64_t buttonHoldSince = 0;
    // SDL_TEXTINPUT of an Alt or Ctrl chord is dropped (see key_map.h).
    ChordText chordText;
};

WindowFrontend W;
volatile std::sig_atomic_t InterruptRaised = 0;

void OnInterrupt(int) { InterruptRaised = 1; }

uint64_t HostMs() { return SDL_GetTicks64(); }

// --- Geometry ---------------------------------------------------------------

// The 4:3 letterbox inside the renderer's output, in output pixels.
SDL_Rect Letterbox() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(W.renderer, &ow, &oh);
    const ViewBox r = LetterboxIn(ow, oh);
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

// Output pixels per window point (above 1 on high-DPI displays).
PointScale OutputScale() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(W.window, &ww, &wh);
    SDL_GetRendererOutputSize(W.renderer, &ow, &oh);
    return PointScaleOf(ww, wh, ow, oh);
}

ViewBox CurrentBox() {
    const SDL_Rect r = Letterbox();
    return ViewBox{r.x, r.y, r.w, r.h};
}

void WindowToScreen(int wx, int wy, int& x, int& y) { WindowPointToScreen(CurrentBox(), OutputScale(), wx, wy, x, y); }

void ScreenToWindow(int x, int y, int& wx, int& wy) { ScreenToWindowPoint(CurrentBox(), OutputScale(), x, y, wx, wy); }

// --- Presenting -------------------------------------------------------------

CursorState CurrentCursor() {
    CursorState c{};
    c.visible = MouseCursorVisible() && Screen.graphicsMode;
    if (!c.visible) return c;
    c.x = Mouse.x;
    c.y = Mouse.y;
    c.hotX = Mouse.hotX;
    c.hotY = Mouse.hotY;
    std::memcpy(c.image, Mouse.image, sizeof c.image);
    return c;
}

uint32_t TextScreenHash() {
    // FNV-1a over the cells: the text screen has no change counter of its own.
    uint32_t h = 2166136261u;
    const auto* p = reinterpret_cast<const uint8_t*>(TextScreen.cells);
    for (size_t i = 0; i < sizeof TextScreen.cells; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

// The driver's cursor over the picture: the screen mask ANDed into the colour
// numbers, then the cursor mask XORed, bit 15 the leftmost pixel of a row.
void DrawCursorOverlay(const CursorState& c, bool twoColour) {
    const uint8_t all = twoColour ? 0x01 : 0x0F;
    for (int row = 0; row < 16; ++row) {
        int y = c.y - c.hotY + row;
        if (y < 0 || y >= ScreenHeight) continue;
        for (int col = 0; col < 16; ++col) {
            int x = c.x - c.hotX + col;
            if (x < 0 || x >= ScreenWidth) continue;
            uint16_t bit = static_cast<uint16_t>(0x8000u >> col);
            uint8_t v = W.picture[y][x];
            if ((c.image[row] & bit) == 0) v = 0;
            if ((c.image[16 + row] & bit) != 0) v ^= all;
            W.picture[y][x] = v;
        }
    }
}

void DestroyTextures() {
    if (W.scaledTexture != nullptr) SDL_DestroyTexture(W.scaledTexture);
    if (W.frameTexture != nullptr) SDL_DestroyTexture(W.frameTexture);
    W.scaledTexture = nullptr;
    W.frameTexture = nullptr;
    W.scaledW = W.scaledH = 0;
}

bool EnsureFrameTexture() {
    if (W.frameTexture != nullptr) return true;
    W.frameTexture = SDL_CreateTexture(W.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       ScreenWidth, ScreenHeight);
    if (W.frameTexture == nullptr) return false;
    SDL_SetTextureScaleMode(W.frameTexture, SDL_ScaleModeNearest);
    return true;
}

// The intermediate picture for a letterbox: the largest whole-number multiple
// of 640x200 that fits in it (at least 1x1). Null when the renderer cannot
// draw into textures; the frame is then scaled linearly in one step.
SDL_Texture* ScaledTextureFor(const SDL_Rect& box) {
    if (!W.renderTargets) return nullptr;
    int w = 0, h = 0;
    WholeScaleSize(ViewBox{box.x, box.y, box.w, box.h}, W.maxTextureW, W.maxTextureH, w, h);
    if (W.scaledTexture != nullptr && w == W.scaledW && h == W.scaledH) return W.scaledTexture;
    if (W.scaledTexture != nullptr) SDL_DestroyTexture(W.scaledTexture);
    W.scaledTexture = SDL_CreateTexture(W.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (W.scaledTexture == nullptr) {
        W.renderTargets = false;
        return nullptr;
    }
    SDL_SetTextureScaleMode(W.scaledTexture, SDL_ScaleModeLinear);
    W.scaledW = w;
    W.scaledH = h;
    return W.scaledTexture;
}

void Present(const CursorState& cursor, uint32_t textHash) {
    const bool graphics = Screen.graphicsMode;
    if (graphics) {
        std::memcpy(W.picture, Screen.pixels, sizeof W.picture);
        if (cursor.visible) DrawCursorOverlay(cursor, Screen.twoColour);
    } else {
        RenderTextScreen(W.picture);
    }
    const bool twoColour = graphics && Screen.twoColour;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            uint8_t v = W.picture[y][x];
            uint32_t rgb = ShownRgb(v, twoColour);
            W.argb[y * ScreenWidth + x] = 0xFF000000u | rgb;
        }
    }

    W.shownValid = true;
    W.shownGraphics = graphics;
    W.shownVersion = Screen.version;
    W.shownTextHash = textHash;
    W.shownCursor = cursor;
    W.lastPresentMs = HostMs();

    if (!EnsureFrameTexture()) return;
    SDL_UpdateTexture(W.frameTexture, nullptr, W.argb, ScreenWidth * static_cast<int>(sizeof(uint32_t)));
    SDL_Rect box = Letterbox();
    SDL_Texture* scaled = ScaledTextureFor(box);
    if (scaled != nullptr) {
        SDL_SetRenderTarget(W.renderer, scaled);
        SDL_RenderCopy(W.renderer, W.frameTexture, nullptr, nullptr);
        SDL_SetRenderTarget(W.renderer, nullptr);
    } else {
        SDL_SetTextureScaleMode(W.frameTexture, SDL_ScaleModeLinear);
    }
    SDL_SetRenderDrawColor(W.renderer, 0, 0, 0, 255);
    SDL_RenderClear(W.renderer);
    SDL_RenderCopy(W.renderer, scaled != nullptr ? scaled : W.frameTexture, nullptr, &box);
    SDL_RenderPresent(W.renderer);
    if (scaled == nullptr) SDL_SetTextureScaleMode(W.frameTexture, SDL_ScaleModeNearest);
}

// Presents when the screen or the cursor changed and a display refresh has
// passed since the last present. True when it presented.
bool PresentIfDue() {
    if (W.renderer == nullptr) return false;
    if (W.shownValid && HostMs() - W.lastPresentMs < W.frameMs) return false;
    CursorState cursor = CurrentCursor();
    const bool graphics = Screen.graphicsMode;
    uint32_t textHash = graphics ? 0 : TextScreenHash();
    bool same = W.shownValid && graphics == W.shownGraphics && cursor == W.shownCursor &&
                (graphics ? Screen.version == W.shownVersion : textHash == W.shownTextHash);
    if (same) return false;
    Present(cursor, textHash);
    return true;
}

void InvalidateWindow() { W.shownValid = false; }

// --- Input --------------------------------------------------------------------

void SetButtons(uint16_t buttons) {
    if (buttons == W.buttons) return;
    W.buttons = buttons;
    MouseHostButtons(buttons);
    W.buttonHold = true;
    W.buttonHoldSince = HostMs();
}

uint16_t ButtonBit(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

void TypeText(const char* text) {
    for (size_t i = 0; text[i] != '\0';) {
        uint8_t ch = Cp437FromUnicode(NextCodePoint(text, i));
        if (ch != 0) PushKey(ch, 0);
    }
}

void ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(W.window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(W.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    InvalidateWindow();
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
    MappedKey m = MapKeyDown(key.keysym.sym, key.keysym.mod);
    ChordKeyDown(W.chordText, key.keysym.sym, m);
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
    W.hostKnown = true;
    W.hostX = x;
    W.hostY = y;
}

void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        PushExtendedKey(AltKeyScan('x'));  // the program asks whether to exit
        break;
    case SDL_KEYDOWN: HandleKeyDown(e.key); break;
    case SDL_KEYUP:
        ChordKeyUp(W.chordText, e.key.keysym.sym);
        break;
    case SDL_TEXTINPUT:
        if (ChordTextAccepted(W.chordText)) TypeText(e.text.text);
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
        SetButtons(e.type == SDL_MOUSEBUTTONDOWN ? W.buttons | bit : W.buttons & ~bit);
        break;
    }
    case SDL_MOUSEWHEEL: HandleWheel(e.wheel); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Buttons released outside the window are never reported.
            SetButtons(0);
            W.chordText = ChordText{};
        }
        InvalidateWindow();
        break;
    case SDL_RENDER_TARGETS_RESET: InvalidateWindow(); break;
    case SDL_RENDER_DEVICE_RESET:
        DestroyTextures();
        InvalidateWindow();
        break;
    default: break;
    }
}

// Takes the waiting host events; stops after a button change so that the
// program sees it before any later one. True when an event arrived.
bool PumpEvents() {
    bool any = false;
    SDL_Event e;
    while (!W.buttonHold && SDL_PollEvent(&e) != 0) {
        HandleEvent(e);
        any = true;
    }
    return any;
}

void CheckInterrupt() {
    if (InterruptRaised != 0) {
        InterruptRaised = 0;
        RaiseCtrlBreak();
    }
}

// --- Speaker ------------------------------------------------------------------

// Audio thread: a square wave at the tone's frequency.
void AudioCallback(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<int16_t*>(stream);
    int n = len / static_cast<int>(sizeof(int16_t));
    uint32_t hz = W.toneHz.load(std::memory_order_relaxed);
    if (hz == 0 || hz >= SampleRate / 2) {
        std::memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    double step = static_cast<double>(hz) / SampleRate;
    for (int i = 0; i < n; ++i) {
        out[i] = W.tonePhase < 0.5 ? ToneAmplitude : static_cast<int16_t>(-ToneAmplitude);
        W.tonePhase += step;
        if (W.tonePhase >= 1.0) W.tonePhase -= 1.0;
    }
}

// The audio device is opened at the first tone and closed again after a
// while of silence: even a paused device keeps a host thread busy.
constexpr uint64_t AudioCloseAfterMs = 2000;

void OpenAudioDevice() {
    if (!W.audioAvailable || W.audio != 0) return;
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = AudioCallback;
    SDL_AudioSpec have{};
    W.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (W.audio == 0) W.audioAvailable = false;  // no device: the speaker stays silent
}

void CloseIdleAudio() {
    if (W.audio == 0 || W.toneHz.load(std::memory_order_relaxed) != 0) return;
    if (HostMs() - W.toneOffMs < AudioCloseAfterMs) return;
    SDL_CloseAudioDevice(W.audio);
    W.audio = 0;
}

void WindowTone(uint32_t hz) {
    if (hz != 0) W.paced = true;
    if (hz != 0) OpenAudioDevice();
    W.toneHz.store(hz, std::memory_order_relaxed);
    if (hz == 0) W.toneOffMs = HostMs();
    if (W.audio != 0) SDL_PauseAudioDevice(W.audio, hz == 0 ? 1 : 0);
}

// --- Window hooks -------------------------------------------------------------

// Takes the host's events for one poll: at once while the program's polls
// keep finding news, waiting for the next event once they have not for a while.
void TakeHostEvents(PollKind kind) {
    if (kind == PollMouse && Mouse.resets != W.seenResets) {
        W.seenResets = Mouse.resets;
        if (W.hostKnown) MouseHostMove(W.hostX, W.hostY);
    }
    if (W.buttonHold) {
        if (kind == PollMouse) {
            // This poll reads the change; the next one takes more events.
            W.buttonHold = false;
            return;
        }
        if (HostMs() - W.buttonHoldSince < ButtonHoldMs) return;
        W.buttonHold = false;
    }
    bool news = false;
    if (W.emptyPolls < IdlePollsBeforeWait) {
        news = PumpEvents();
        ++W.emptyPolls;
    } else {
        // Idle: the wait takes the host's events itself.
        SDL_Event e;
        uint32_t waitMs = W.idleWaits < ShortWaitsBeforeLong ? IdleWaitMs : LongIdleWaitMs;
        ++W.idleWaits;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(waitMs)) != 0) {
            HandleEvent(e);
            PumpEvents();
            news = true;
        }
    }
    if (PresentIfDue()) news = true;
    if (news) W.emptyPolls = W.idleWaits = 0;
    CloseIdleAudio();
}

// The PC's clock as the host's clock would show it.
uint64_t HostClockMs() { return HostMs() - W.startMs + W.hostLeadMs; }

// Holds the PC's clock to the host's after a poll or a delay: while the
// clock is ahead, waits (taking events when takeEvents, so keys typed
// meanwhile are kept); where the host is ahead (a poll waited for host
// events), the clock moves up to it. Before the program is paced the lead
// grows instead of the wait.
void KeepClock(bool takeEvents) {
    for (;;) {
        CheckInterrupt();
        const uint64_t host = HostClockMs();
        if (host >= W.clockMs) {
            W.clockMs = host;
            return;
        }
        if (!W.paced) {
            W.hostLeadMs += W.clockMs - host;
            return;
        }
        const int left = static_cast<int>(std::min<uint64_t>(W.clockMs - host, 50));
        if (!takeEvents || W.buttonHold) {
            SDL_Delay(static_cast<uint32_t>(left));
            continue;
        }
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, left) != 0) {
            HandleEvent(e);
            W.emptyPolls = W.idleWaits = 0;
        }
        PresentIfDue();
    }
}

// Charges a poll its cost. False for the start-up's clock reads, which need
// nothing from the host. Otherwise the program is paced from now on, and the
// poll's cost is waited out before its input is taken: what the wait brings
// in is then what this poll reports (a button change must reach the
// program's mouse poll before the next change is taken).
bool ChargePoll(PollKind kind, bool takeEvents) {
    CheckInterrupt();
    W.clockMs += PollCostMs;
    if (!W.paced && kind == PollClock) {
        KeepClock(false);
        return false;
    }
    W.paced = true;
    KeepClock(takeEvents);
    return true;
}

void WindowPoll(PollKind kind) {
    if (ChargePoll(kind, true)) TakeHostEvents(kind);
}

uint64_t WindowNow() { return W.clockMs; }

// A delay is the program pacing itself: the polls after it start a new run
// of empty polls, so a loop that blinks with a delay polls at the cost its
// blink was calibrated with.
void WindowDelay(uint32_t ms) {
    if (W.paced) PresentIfDue();
    W.clockMs += ms;
    KeepClock(true);
    W.emptyPolls = W.idleWaits = 0;
}

void WindowWarp(int x, int y) {
    // Only a pointer that is over the window is moved; the host pointer of
    // another application is not ours to take.
    if (SDL_GetMouseFocus() != W.window) return;
    int wx = 0, wy = 0;
    ScreenToWindow(x, y, wx, wy);
    SDL_WarpMouseInWindow(W.window, wx, wy);
}

void WindowModeChanged(bool) { InvalidateWindow(); }

// --- Terminal hooks (no display) ----------------------------------------------

// Keys from standard input, for the text-mode messages when there is no window.
// Once standard input has ended, Enter answers every wait for a key, so a
// run without a terminal can never hang on a message.
bool StdinEnded = false;

void TakeTerminalInput() {
    int waitMs = ++W.emptyPolls < IdlePollsBeforeWait ? 0 : static_cast<int>(IdleWaitMs);
    if (StdinEnded) {
        if (KeysWaiting() == 0) PushKey(EnterKey, ScanEnter);
        if (waitMs > 0) SDL_Delay(static_cast<uint32_t>(waitMs));
        return;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0 || (p.revents & (POLLIN | POLLHUP)) == 0) return;
    unsigned char buf[16];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
        StdinEnded = true;
        return;
    }
    for (ssize_t i = 0; i < n; ++i) {
        if (buf[i] == '\n') {
            PushKey(EnterKey, ScanEnter);
        } else {
            PushKey(buf[i], 0);
        }
    }
    W.emptyPolls = 0;
}

void TerminalPoll(PollKind kind) {
    if (ChargePoll(kind, false)) TakeTerminalInput();
}

void TerminalDelay(uint32_t ms) {
    W.clockMs += ms;
    KeepClock(false);
    W.emptyPolls = 0;
}

// SDL falls back to its offscreen (or dummy) video driver when no X11 or
// Wayland display answers: the window would exist for nobody to see, and the
// program would wait forever on a screen no one can answer. Without a display
// the PC has no adapter. Asked for by name in SDL_VIDEODRIVER, such a driver
// is taken as the user's choice.
bool RealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && SDL_strcasestr(asked, driver) != nullptr;
}

}  // namespace

bool OpenWindowFrontend() {
    W.startMs = HostMs();
    std::signal(SIGINT, OnInterrupt);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!RealDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }

    // About 1280x960, smaller where the desktop is smaller.
    int w = 1280, h = 960;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        int maxW = usable.w * 9 / 10, maxH = usable.h * 9 / 10;
        if (w > maxW || h > maxH) {
            w = std::min(maxW, maxH * MonitorShapeX / MonitorShapeY);
            h = w * MonitorShapeY / MonitorShapeX;
        }
    }
    W.window = SDL_CreateWindow("Telmox 2.0", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (W.window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The picture is 640x200 and is presented only when it changes, so the
    // software renderer is quick enough, and it keeps a GPU driver (often
    // 60 MB or more of libraries) out of the process. SDL_RENDER_DRIVER in the
    // environment still picks another renderer.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    W.renderer = SDL_CreateRenderer(W.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (W.renderer == nullptr) W.renderer = SDL_CreateRenderer(W.window, -1, 0);
    if (W.renderer == nullptr) {
        SDL_DestroyWindow(W.window);
        W.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(W.renderer, &info) == 0) {
        W.maxTextureW = info.max_texture_width;
        W.maxTextureH = info.max_texture_height;
    }
    W.renderTargets = SDL_RenderTargetSupported(W.renderer) == SDL_TRUE;

    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(W.window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
        W.frameMs = std::max<uint64_t>(1, 1000 / static_cast<uint64_t>(mode.refresh_rate));
    }

    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    W.audioAvailable = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return true;
}

void InstallWindowFrontend() {
    Frontend fe{};
    fe.nowMs = WindowNow;
    fe.tone = WindowTone;
    if (W.window != nullptr) {
        fe.poll = WindowPoll;
        fe.delay = WindowDelay;
        fe.warpPointer = WindowWarp;
        fe.modeChanged = WindowModeChanged;
    } else {
        fe.poll = TerminalPoll;
        fe.delay = TerminalDelay;
    }
    SetFrontend(fe);
}

void CloseWindowFrontend() {
    if (W.audio != 0) SDL_CloseAudioDevice(W.audio);
    W.audio = 0;
    DestroyTextures();
    if (W.renderer != nullptr) SDL_DestroyRenderer(W.renderer);
    if (W.window != nullptr) SDL_DestroyWindow(W.window);
    W.renderer = nullptr;
    W.window = nullptr;
    SDL_Quit();
}
