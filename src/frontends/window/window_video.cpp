// The window's picture (see window_video.h).
//
// Picture path: the 640x200 colour numbers (or the rendered text screen),
// with the mouse cursor laid over them, are compared with what the window
// shows; the tiles that differ are re-scaled (picture_scale.h: whole-number
// nearest scaling, then linear to the 4:3 letterbox) straight into the
// window's own surface and only those rectangles go to the display. A
// pointer move costs the cursor's old and new squares, a rubber band its
// outline. All sizes are the surface's pixels, so high-DPI displays get the
// full resolution.
#include "frontends/window/window_video.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frontends/shared/view_geometry.h"
#include "frontends/window/picture_scale.h"
#include "frontends/window/surface_touch.h"
#include "frontends/window/window_icon.h"
#include "frontends/shared/window_title.h"
#include "platform/document_status.h"
#include "frontends/shared/cursor_overlay.h"
#include "platform/mouse.h"
#include "platform/textscreen.h"
#include "platform/video.h"

namespace {

using ScreenPixels = uint8_t[ScreenHeight][ScreenWidth];

// The picture's state, in one place.
struct VideoState {
    SDL_Window* window = nullptr;
    int windowedW = 0, windowedH = 0;       // the size before full screen
    // The window's surface as last drawn into, its letterbox and scale; a
    // new surface (the window was resized) is drawn whole.
    SDL_Surface* surface = nullptr;
    int surfaceW = 0, surfaceH = 0;
    ViewBox box{};
    PictureScale scale;
    // Where the surface is not 32-bit xRGB, the box is scaled here first.
    std::vector<uint32_t> staging;

    uint32_t titleVersion = 0;              // the document status the title shows

    bool pictureShown = false;              // a picture was shown; the host pointer is hidden

    uint64_t frameMs = 16;                  // one display refresh
    uint64_t lastPresentMs = 0;

    // What the window shows now, to tell when it is out of date.
    bool shownValid = false;
    bool shownGraphics = false;
    bool shownTwoColour = false;
    uint32_t shownVersion = 0;
    uint32_t shownTextHash = 0;
    CursorState shownCursor{};
    ScreenPixels shown;
    ScreenPixels next;
    uint32_t palette[256];
};

VideoState V;

// The output's size: the window's pixels.
void OutputSize(int& w, int& h) {
    SDL_GetWindowSizeInPixels(V.window, &w, &h);
}

ViewBox CurrentBox() {
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    return LetterboxIn(ow, oh);
}

// Output pixels per window point (above 1 on high-DPI displays).
PointScale OutputScale() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(V.window, &ww, &wh);
    OutputSize(ow, oh);
    return PointScaleOf(ww, wh, ow, oh);
}

// What the window is to show: the screen (or the text screen) with the cursor.
void ComposePicture(const CursorState& cursor) {
    if (Screen.graphicsMode) {
        std::memcpy(V.next, Screen.pixels, sizeof V.next);
        if (cursor.visible) DrawCursorOverlay(V.next, cursor, Screen.twoColour);
    } else {
        RenderTextScreen(V.next);
    }
}

void SetPalette(bool twoColour) {
    for (int i = 0; i < 256; ++i) V.palette[i] = 0xFF000000u | ShownRgb(static_cast<uint8_t>(i), twoColour);
}

bool Direct(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// A new surface (or the first): its letterbox and scale, the bars black,
// and the whole screen to be drawn.
void TakeSurface(SDL_Surface* s) {
    V.surface = s;
    V.surfaceW = s->w;
    V.surfaceH = s->h;
    V.box = LetterboxIn(s->w, s->h);
    V.scale = MakePictureScale(V.box.w, V.box.h);
    if (Direct(s)) {
        V.staging.clear();
    } else {
        V.staging.assign(static_cast<size_t>(V.box.w) * static_cast<size_t>(V.box.h), 0);
    }
    // The bars beside or above and below the box are black; the box itself
    // is drawn whole next, so the new surface's memory is touched once.
    const ViewBox& b = V.box;
    const SDL_Rect bars[] = {{0, 0, s->w, b.y}, {0, b.y + b.h, s->w, s->h - b.y - b.h},
                             {0, b.y, b.x, b.h}, {b.x + b.w, b.y, s->w - b.x - b.w, b.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(s, &bar, SDL_MapRGB(s->format, 0, 0, 0));
}

// Scales the screen rectangle r into the surface; the output rectangle it
// took, in surface pixels.
SDL_Rect DrawSpan(SDL_Surface* s, const PixelSpan& r) {
    const PixelSpan o = ReachOf(V.scale, r);
    const SDL_Rect rect{V.box.x + o.x0, V.box.y + o.y0, o.x1 - o.x0, o.y1 - o.y0};
    if (rect.w <= 0 || rect.h <= 0) return rect;
    if (V.staging.empty()) {
        auto* base = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(V.box.y) * s->pitch + V.box.x * 4;
        ScalePicture(V.scale, V.next, V.palette, o, reinterpret_cast<uint32_t*>(base), s->pitch / 4);
        return rect;
    }
    ScalePicture(V.scale, V.next, V.palette, o, V.staging.data(), V.box.w);
    const uint32_t* from = V.staging.data() + static_cast<ptrdiff_t>(o.y0) * V.box.w + o.x0;
    auto* to = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(rect.y) * s->pitch +
               rect.x * s->format->BytesPerPixel;
    SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_ARGB8888, from, V.box.w * 4, s->format->format, to, s->pitch);
    return rect;
}

// Draws what changed into the window's surface and shows it. False when
// the window has no surface or nothing on it changed.
bool Present() {
    FinishSurfaceTouch();
    SDL_Surface* s = SDL_GetWindowSurface(V.window);
    if (s == nullptr) {
        V.shownValid = false;
        return false;
    }
    const bool twoColour = Screen.graphicsMode && Screen.twoColour;
    const bool whole = !V.shownValid || s != V.surface || s->w != V.surfaceW || s->h != V.surfaceH ||
                       twoColour != V.shownTwoColour;
    std::vector<PixelSpan> spans;
    if (whole) {
        TakeSurface(s);
        SetPalette(twoColour);
        V.shownTwoColour = twoColour;
        spans.push_back(PixelSpan{0, 0, ScreenWidth, ScreenHeight});
    } else {
        spans = ChangedSpans(V.shown, V.next);
        if (spans.empty()) return false;
    }
    V.shownValid = true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    std::vector<SDL_Rect> rects;
    rects.reserve(spans.size());
    for (const PixelSpan& span : spans) rects.push_back(DrawSpan(s, span));
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    std::memcpy(V.shown, V.next, sizeof V.shown);
    if (whole) {
        SDL_UpdateWindowSurface(V.window);
    } else {
        SDL_UpdateWindowSurfaceRects(V.window, rects.data(), static_cast<int>(rects.size()));
    }
    return true;
}

// About 1280x960, smaller where the desktop is smaller.
void FirstWindowSize(int& w, int& h) {
    w = 1280;
    h = 960;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        int maxW = usable.w * 9 / 10, maxH = usable.h * 9 / 10;
        if (w > maxW || h > maxH) {
            w = std::min(maxW, maxH * MonitorShapeX / MonitorShapeY);
            h = w * MonitorShapeY / MonitorShapeX;
        }
    }
}

}  // namespace

bool OpenVideo() {
    int w = 0, h = 0;
    FirstWindowSize(w, h);
    // Made hidden: the surface and the icon come first, and the surface's
    // pages are touched (surface_touch.h) while the window is mapped and
    // the program starts up.
    V.window = SDL_CreateWindow(ProgramTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (V.window == nullptr) return false;
    // The picture is drawn into the window's own surface, which is shown
    // without a renderer and keeps a GPU driver (often 60 MB or more of
    // libraries) out of the process.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    StartSurfaceTouch(SDL_GetWindowSurface(V.window));
    SetWindowIconFromTheme(V.window);
    SDL_ShowWindow(V.window);
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(V.window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
        V.frameMs = std::max<uint64_t>(1, 1000 / static_cast<uint64_t>(mode.refresh_rate));
    }
    return true;
}

void CloseVideo() {
    FinishSurfaceTouch();
    if (V.window != nullptr) SDL_DestroyWindow(V.window);
    V.window = nullptr;
    V.surface = nullptr;
}

SDL_Window* VideoWindow() { return V.window; }

bool PresentIfDue() {
    if (V.window == nullptr) return false;
    const uint64_t now = SDL_GetTicks64();
    if (V.shownValid && now - V.lastPresentMs < V.frameMs) return false;
    if (Document.version != V.titleVersion) {
        V.titleVersion = Document.version;
        SDL_SetWindowTitle(V.window, WindowTitle(Document).c_str());
    }
    CursorState cursor = CurrentCursor();
    const bool graphics = Screen.graphicsMode;
    uint32_t textHash = graphics ? 0 : TextScreenHash();
    bool same = V.shownValid && graphics == V.shownGraphics && cursor == V.shownCursor &&
                (graphics ? Screen.version == V.shownVersion : textHash == V.shownTextHash);
    if (same) return false;
    ComposePicture(cursor);
    const bool shown = Present();
    V.shownGraphics = graphics;
    V.shownVersion = Screen.version;
    V.shownTextHash = textHash;
    V.shownCursor = cursor;
    if (shown) V.lastPresentMs = now;
    // The host pointer is hidden over the window once it shows the
    // program's screen: making the blank pointer costs Xlib a search of the
    // pointer themes that need not come before the first picture.
    if (shown && !V.pictureShown) {
        SDL_ShowCursor(SDL_DISABLE);
        V.pictureShown = true;
    }
    return shown;
}

bool PictureShown() { return V.pictureShown; }

void InvalidateWindow() { V.shownValid = false; }

// Back from full screen the window asks for its old size again: where no
// window manager answers the full-screen request, SDL would otherwise keep
// the full screen's size for a window that never left its own, and the
// picture would be drawn too large for it until the next resize.
void ToggleFullscreen() {
    FinishSurfaceTouch();
    const bool full = (SDL_GetWindowFlags(V.window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) SDL_GetWindowSize(V.window, &V.windowedW, &V.windowedH);
    SDL_SetWindowFullscreen(V.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full && V.windowedW > 0 && V.windowedH > 0) SDL_SetWindowSize(V.window, V.windowedW, V.windowedH);
    InvalidateWindow();
}

void WindowToScreen(int wx, int wy, int& x, int& y) { WindowPointToScreen(CurrentBox(), OutputScale(), wx, wy, x, y); }

void ScreenToWindow(int x, int y, int& wx, int& wy) { ScreenToWindowPoint(CurrentBox(), OutputScale(), x, y, wx, wy); }
