// The machine's hooks in the page (see web_frontend.h).
//
// The PC's clock and the host's input are paced as in the window
// (frontends/shared/host_pacing.h).
//
// Picture path: the 640x200 colour numbers (or the rendered text screen)
// become RGBA twice, once as the screen holds them (the page's buffer
// canvas) and once with the driver's cursor laid over them (what the page
// scales into view). The page is told to present at most once per display
// refresh, only when something changed.
#include "frontends/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include "platform/clock.h"
#include "frontends/shared/cursor_overlay.h"
#include "frontends/shared/host_pacing.h"
#include "platform/document_status.h"
#include "platform/dosfile.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/recovery_file.h"
#include "platform/textscreen.h"
#include "platform/video.h"
#include "frontends/shared/view_geometry.h"
#include "frontends/shared/window_title.h"

// Waits ms milliseconds at most, or until the page wakes the program;
// the browser runs meanwhile. 0 gives the browser one turn of its event loop.
EM_ASYNC_JS(void, WaitForPage, (int ms), {
    await new Promise(resolve => {
        let timer = 0;
        const done = () => { if (timer) clearTimeout(timer); Module.telmoxWake = null; resolve(); };
        Module.telmoxWake = done;
        if (ms > 0) {
            timer = setTimeout(done, ms);
        } else {
            const channel = new MessageChannel();
            channel.port1.onmessage = done;
            channel.port2.postMessage(0);
        }
    });
});

// Drive C:'s files are kept in the browser's storage by the page's drive
// (telmox-drive.js): a change the program makes is stored before its file
// operation ends (the DOS layer's keeper waits here), and at idle polls the
// drive stores other writes (the print file) and takes in other tabs'.
EM_ASYNC_JS(int, KeepOnPageJs, (const char* hostPath), {
    return await Module.telmoxDrive.keep(UTF8ToString(hostPath));
});

EM_JS(int, DriveDue, (), { return Module.telmoxDrive.due() ? 1 : 0; });

// Tabs share drive C:'s store, each with a folder of its own, so a tab's
// hold on a recovery file is the browser's lock of its path (which ends
// with the tab): telmox-drive.js.
EM_ASYNC_JS(int, ClaimRecoveryJs, (const char* hostPath), {
    return await Module.telmoxDrive.holdName(UTF8ToString(hostPath)) ? 1 : 0;
});
EM_ASYNC_JS(int, RecoveryHeldJs, (const char* hostPath), {
    return await Module.telmoxDrive.heldName(UTF8ToString(hostPath)) ? 1 : 0;
});
EM_JS(void, LetGoOfRecoveryJs, (const char* hostPath), { Module.telmoxDrive.letGoName(UTF8ToString(hostPath)); });

EM_ASYNC_JS(void, PollDrive, (), { await Module.telmoxDrive.poll(); });

EM_JS(void, PresentPicture, (const uint32_t* plain, const uint32_t* cursored), {
    if (Module.telmoxPresent) Module.telmoxPresent(plain, cursored);
});

EM_JS(void, ToneOnPage, (int hz), {
    if (Module.telmoxTone) Module.telmoxTone(hz);
});

EM_JS(double, HostNowMs, (), { return performance.now(); });

// The tab's title names the drawing as the page's list does (telmox-drive.js):
// a direction control or other control character as an escape, never as
// itself, so no name shows what it is not.
EM_JS(void, SetPageTitle, (const char* title), {
    const text = UTF8ToString(title);
    document.title = typeof TelmoxDrive !== 'undefined' ? TelmoxDrive.displayName(text) : text;
});
// The drawing's file name for the page to reopen at its next visit.
EM_JS(void, TellDocumentName, (const char* fileName), {
    if (Module.telmoxDocument) Module.telmoxDocument(UTF8ToString(fileName));
});

namespace {

// A busy program still gives the browser a turn this often.
constexpr double BusyYieldMs = 8;
constexpr double FrameMs = 16;

struct HostEvent {
    enum Kind { Key, CtrlBreak, Pointer } kind;
    uint8_t ch, scan;
    int x, y;
    uint16_t buttons;
};

struct WebFrontend {
    std::deque<HostEvent> events;

    ViewBox box{0, 0, 640, 480};
    PointScale scale{1, 1};

    double startMs = 0;
    PacedClock clock;
    double lastYieldMs = 0;
    IdleWaits idle;
    HostPointer pointer;

    bool shownValid = false;
    bool shownAny = false;      // plain holds a picture presented
    bool shownGraphics = false;
    uint32_t shownVersion = 0;
    uint32_t shownTextHash = 0;
    CursorState shownCursor{};
    double lastPresentMs = -1e9;

    uint32_t titleVersion = ~0u;

    uint8_t picture[ScreenHeight][ScreenWidth];
    uint8_t withCursor[ScreenHeight][ScreenWidth];  // the picture with the cursor over it
    uint32_t plain[ScreenHeight * ScreenWidth];
    uint32_t cursored[ScreenHeight * ScreenWidth];
};

WebFrontend W;

double Now() { return HostNowMs(); }
// The host's time since the machine started, in whole ms.
uint64_t SinceStartMs() { return static_cast<uint64_t>(Now() - W.startMs); }

// --- Presenting -------------------------------------------------------------

void Present(const CursorState& cursor, uint32_t textHash) {
    const bool graphics = Screen.graphicsMode;
    if (graphics) {
        std::memcpy(W.picture, Screen.pixels, sizeof W.picture);
    } else {
        RenderTextScreen(W.picture);
    }
    const bool twoColour = graphics && Screen.twoColour;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) W.plain[y * ScreenWidth + x] = PageRgba(W.picture[y][x], twoColour);
    }
    std::memcpy(W.cursored, W.plain, sizeof W.cursored);
    if (cursor.visible) {
        std::memcpy(W.withCursor, W.picture, sizeof W.withCursor);
        DrawCursorOverlay(W.withCursor, cursor, twoColour);
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if (W.withCursor[y][x] != W.picture[y][x])
                    W.cursored[y * ScreenWidth + x] = PageRgba(W.withCursor[y][x], twoColour);
    }

    W.shownValid = true;
    W.shownAny = true;
    W.shownGraphics = graphics;
    W.shownVersion = Screen.version;
    W.shownTextHash = textHash;
    W.shownCursor = cursor;
    W.lastPresentMs = Now();
    PresentPicture(W.plain, W.cursored);
}

// Presents what changed, at most once a display refresh unless now is asked.
bool PresentIfDue(bool now = false) {
    if (!now && W.shownValid && Now() - W.lastPresentMs < FrameMs) return false;
    // The tab's title names the drawing as the window's does.
    if (Document.version != W.titleVersion) {
        W.titleVersion = Document.version;
        SetPageTitle(WindowTitle(Document).c_str());
        TellDocumentName(Document.fileName.c_str());
    }
    const CursorState cursor = CurrentCursor();
    const bool graphics = Screen.graphicsMode;
    const uint32_t textHash = graphics ? 0 : TextScreenHash();
    const bool same = W.shownValid && graphics == W.shownGraphics && cursor == W.shownCursor &&
                      (graphics ? Screen.version == W.shownVersion : textHash == W.shownTextHash);
    if (same) return false;
    Present(cursor, textHash);
    return true;
}

// --- Input --------------------------------------------------------------------

void Apply(const HostEvent& e) {
    switch (e.kind) {
    case HostEvent::Key: PushKey(e.ch, e.scan); break;
    case HostEvent::CtrlBreak: RaiseCtrlBreak(); break;
    case HostEvent::Pointer:
        MoveHostPointer(W.pointer, e.x, e.y);
        SetHostButtons(W.pointer, e.buttons, SinceStartMs());
        break;
    }
}

// Takes the queued host input; stops after a button change so that the
// program sees it before any later one. True when anything came.
bool TakeQueued() {
    bool any = false;
    while (!W.pointer.buttonHold && !W.events.empty()) {
        const HostEvent e = W.events.front();
        W.events.pop_front();
        Apply(e);
        any = true;
    }
    return any;
}

void Yield(int ms) {
    WaitForPage(ms);
    W.lastYieldMs = Now();
}

void AfterFiles() {
    if (DriveDue() != 0) PollDrive();
}

// The screen is shown as the program left it before the store is waited
// on: a question the page may ask then stands over the program's present
// picture, not over a dialog it already closed.
int KeepOnPage(const std::string& hostPath) {
    PresentIfDue(true);
    return KeepOnPageJs(hostPath.c_str());
}

void TakeHostInput(PollKind kind) {
    if (HoldForPoll(W.pointer, kind, SinceStartMs())) return;
    bool news = TakeQueued();
    if (!news && IdleTimeToWait(W.idle)) {
        AfterFiles();
        PresentIfDue();
        Yield(NextIdleWaitMs(W.idle, PageLongIdleWaitMs));
        news = TakeQueued();
    } else if (Now() - W.lastYieldMs >= BusyYieldMs) {
        AfterFiles();
        PresentIfDue();
        Yield(0);
        if (TakeQueued()) news = true;
    }
    if (PresentIfDue()) news = true;
    if (news) NoteHostNews(W.idle);
}

// --- Clock --------------------------------------------------------------------

// Holds the PC's clock to the host's after a poll or a delay: while the
// clock is ahead, the browser gets the time.
void KeepClock() {
    for (;;) {
        const int ms = ClockWaitMs(W.clock, SinceStartMs());
        if (ms == 0) return;
        Yield(ms);
        PresentIfDue();
    }
}

void WebPoll(PollKind kind) {
    const bool paced = ChargePollCost(W.clock, kind);
    KeepClock();
    if (paced) TakeHostInput(kind);
}

uint64_t WebNow() { return W.clock.clockMs; }

void WebDelay(uint32_t ms) {
    if (W.clock.paced) PresentIfDue();
    W.clock.clockMs += ms;
    KeepClock();
    NoteHostNews(W.idle);
}

void WebTone(uint32_t hz) {
    if (hz != 0) W.clock.paced = true;
    ToneOnPage(static_cast<int>(hz));
}

void WebWarp(int x, int y) {
    // The host pointer cannot be moved from a page; the driver's cursor is
    // where the program put it until the hand moves the host's.
}

void WebModeChanged(bool) { W.shownValid = false; }

}  // namespace

uint32_t PageRgba(uint8_t colour, bool twoColour) {
    const uint32_t rgb = ShownRgb(colour, twoColour);
    // ImageData's bytes are R, G, B, A: little-endian, that is 0xAABBGGRR.
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void InstallWebFrontend() {
    W.startMs = Now();
    W.lastYieldMs = W.startMs;
    Frontend fe{};
    fe.poll = WebPoll;
    fe.nowMs = WebNow;
    fe.delay = WebDelay;
    fe.tone = WebTone;
    fe.warpPointer = WebWarp;
    fe.modeChanged = WebModeChanged;
    SetFrontend(fe);
    SetDriveKeeper(KeepOnPage);
    SetRecoveryNameHolds({[](const std::string& path) { return ClaimRecoveryJs(path.c_str()) != 0; },
                          [](const std::string& path) { return RecoveryHeldJs(path.c_str()) != 0; },
                          [](const std::string& path) { LetGoOfRecoveryJs(path.c_str()); }});
}

void QueueKey(uint8_t ch, uint8_t scan) { W.events.push_back({HostEvent::Key, ch, scan, 0, 0, 0}); }

void QueueCtrlBreak() { W.events.push_back({HostEvent::CtrlBreak, 0, 0, 0, 0, 0}); }

void QueuePointer(double cssX, double cssY, uint16_t buttons) {
    int x = 0, y = 0;
    WindowPointToScreen(W.box, W.scale, static_cast<int>(cssX), static_cast<int>(cssY), x, y);
    // Moves with no button change replace a queued move, so a fast hand
    // never piles up a backlog.
    if (!W.events.empty()) {
        HostEvent& last = W.events.back();
        if (last.kind == HostEvent::Pointer && last.buttons == buttons) {
            last.x = x;
            last.y = y;
            return;
        }
    }
    W.events.push_back({HostEvent::Pointer, 0, 0, x, y, buttons});
}

void SetCanvasSize(int cssW, int cssH, double devicePixelRatio) {
    const int outW = std::max(1, static_cast<int>(cssW * devicePixelRatio));
    const int outH = std::max(1, static_cast<int>(cssH * devicePixelRatio));
    W.box = LetterboxIn(outW, outH);
    W.scale = PointScale{devicePixelRatio, devicePixelRatio};
    W.shownValid = false;
}

void ScreenPointOnCanvas(int x, int y, int& cssX, int& cssY) { ScreenToWindowPoint(W.box, W.scale, x, y, cssX, cssY); }

namespace {

bool TextScreenBlank() {
    for (int row = 1; row <= TextRows; ++row)
        if (TextRowString(row).find_first_not_of(' ') != std::string::npos) return false;
    return true;
}

}  // namespace

void PresentLastScreen() {
    // The editor's shutdown leaves an empty text screen: the drawing last
    // shown stays, only its cursor goes. A refusal or a report in text mode
    // is shown.
    if (!Screen.graphicsMode && TextScreenBlank() && W.shownAny) {
        PresentPicture(W.plain, W.plain);
        return;
    }
    CursorState none{};
    none.visible = false;
    Present(none, Screen.graphicsMode ? 0 : TextScreenHash());
}

void WakeProgram() {
    EM_ASM({
        if (Module.telmoxWake) Module.telmoxWake();
    });
}

bool DrawingChanged() { return Document.changed; }
