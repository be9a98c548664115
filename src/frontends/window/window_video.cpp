// The window's picture (see window_video.h).
//
// Picture path: the 640x200 colour numbers (or the rendered text screen),
// with the mouse cursor laid over them, become a streaming texture; it is
// scaled up by whole numbers with nearest sampling into a render target and
// that is scaled to the 4:3 letterbox with linear filtering, so pixels stay
// even and edges crisp at any window size. All sizes are renderer output
// pixels, so high-DPI displays get the full resolution.
#include "frontends/window/window_video.h"

#include <algorithm>
#include <cstring>

#include "frontends/host/view_geometry.h"
#include "platform/mouse.h"
#include "platform/textscreen.h"
#include "platform/video.h"

namespace {

struct CursorState {
    bool visible;
    int x, y, hotX, hotY;
    uint16_t image[32];
    bool operator==(const CursorState&) const = default;
};

// The picture's state, in one place.
struct VideoState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frameTexture = nullptr;    // 640x200, nearest
    SDL_Texture* scaledTexture = nullptr;   // whole-number multiple, linear
    int scaledW = 0, scaledH = 0;
    bool renderTargets = false;
    int maxTextureW = 0, maxTextureH = 0;

    uint64_t frameMs = 16;                  // one display refresh
    uint64_t lastPresentMs = 0;

    // What the window shows now, to tell when it is out of date.
    bool shownValid = false;
    bool shownGraphics = false;
    uint32_t shownVersion = 0;
    uint32_t shownTextHash = 0;
    CursorState shownCursor{};

    uint8_t picture[ScreenHeight][ScreenWidth];
    uint32_t argb[ScreenHeight * ScreenWidth];
};

VideoState V;

// The 4:3 letterbox inside the renderer's output, in output pixels.
SDL_Rect Letterbox() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(V.renderer, &ow, &oh);
    const ViewBox r = LetterboxIn(ow, oh);
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

// Output pixels per window point (above 1 on high-DPI displays).
PointScale OutputScale() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(V.window, &ww, &wh);
    SDL_GetRendererOutputSize(V.renderer, &ow, &oh);
    return PointScaleOf(ww, wh, ow, oh);
}

ViewBox CurrentBox() {
    const SDL_Rect r = Letterbox();
    return ViewBox{r.x, r.y, r.w, r.h};
}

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
            uint8_t v = V.picture[y][x];
            if ((c.image[row] & bit) == 0) v = 0;
            if ((c.image[16 + row] & bit) != 0) v ^= all;
            V.picture[y][x] = v;
        }
    }
}

void DestroyTextures() {
    if (V.scaledTexture != nullptr) SDL_DestroyTexture(V.scaledTexture);
    if (V.frameTexture != nullptr) SDL_DestroyTexture(V.frameTexture);
    V.scaledTexture = nullptr;
    V.frameTexture = nullptr;
    V.scaledW = V.scaledH = 0;
}

bool EnsureFrameTexture() {
    if (V.frameTexture != nullptr) return true;
    V.frameTexture = SDL_CreateTexture(V.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       ScreenWidth, ScreenHeight);
    if (V.frameTexture == nullptr) return false;
    SDL_SetTextureScaleMode(V.frameTexture, SDL_ScaleModeNearest);
    return true;
}

// The intermediate picture for a letterbox: the largest whole-number multiple
// of 640x200 that fits in it (at least 1x1). Null when the renderer cannot
// draw into textures; the frame is then scaled linearly in one step.
SDL_Texture* ScaledTextureFor(const SDL_Rect& box) {
    if (!V.renderTargets) return nullptr;
    int w = 0, h = 0;
    WholeScaleSize(ViewBox{box.x, box.y, box.w, box.h}, V.maxTextureW, V.maxTextureH, w, h);
    if (V.scaledTexture != nullptr && w == V.scaledW && h == V.scaledH) return V.scaledTexture;
    if (V.scaledTexture != nullptr) SDL_DestroyTexture(V.scaledTexture);
    V.scaledTexture = SDL_CreateTexture(V.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (V.scaledTexture == nullptr) {
        V.renderTargets = false;
        return nullptr;
    }
    SDL_SetTextureScaleMode(V.scaledTexture, SDL_ScaleModeLinear);
    V.scaledW = w;
    V.scaledH = h;
    return V.scaledTexture;
}

void Present(const CursorState& cursor, uint32_t textHash) {
    const bool graphics = Screen.graphicsMode;
    if (graphics) {
        std::memcpy(V.picture, Screen.pixels, sizeof V.picture);
        if (cursor.visible) DrawCursorOverlay(cursor, Screen.twoColour);
    } else {
        RenderTextScreen(V.picture);
    }
    const bool twoColour = graphics && Screen.twoColour;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            uint8_t v = V.picture[y][x];
            uint32_t rgb = ShownRgb(v, twoColour);
            V.argb[y * ScreenWidth + x] = 0xFF000000u | rgb;
        }
    }

    V.shownValid = true;
    V.shownGraphics = graphics;
    V.shownVersion = Screen.version;
    V.shownTextHash = textHash;
    V.shownCursor = cursor;
    V.lastPresentMs = SDL_GetTicks64();

    if (!EnsureFrameTexture()) return;
    SDL_UpdateTexture(V.frameTexture, nullptr, V.argb, ScreenWidth * static_cast<int>(sizeof(uint32_t)));
    SDL_Rect box = Letterbox();
    SDL_Texture* scaled = ScaledTextureFor(box);
    if (scaled != nullptr) {
        SDL_SetRenderTarget(V.renderer, scaled);
        SDL_RenderCopy(V.renderer, V.frameTexture, nullptr, nullptr);
        SDL_SetRenderTarget(V.renderer, nullptr);
    } else {
        SDL_SetTextureScaleMode(V.frameTexture, SDL_ScaleModeLinear);
    }
    SDL_SetRenderDrawColor(V.renderer, 0, 0, 0, 255);
    SDL_RenderClear(V.renderer);
    SDL_RenderCopy(V.renderer, scaled != nullptr ? scaled : V.frameTexture, nullptr, &box);
    SDL_RenderPresent(V.renderer);
    if (scaled == nullptr) SDL_SetTextureScaleMode(V.frameTexture, SDL_ScaleModeNearest);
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
    V.window = SDL_CreateWindow("Telmox 2.0", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (V.window == nullptr) return false;
    // The picture is 640x200 and is presented only when it changes, so the
    // software renderer is quick enough, and it keeps a GPU driver (often
    // 60 MB or more of libraries) out of the process. SDL_RENDER_DRIVER in the
    // environment still picks another renderer.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    V.renderer = SDL_CreateRenderer(V.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (V.renderer == nullptr) V.renderer = SDL_CreateRenderer(V.window, -1, 0);
    if (V.renderer == nullptr) {
        SDL_DestroyWindow(V.window);
        V.window = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(V.renderer, &info) == 0) {
        V.maxTextureW = info.max_texture_width;
        V.maxTextureH = info.max_texture_height;
    }
    V.renderTargets = SDL_RenderTargetSupported(V.renderer) == SDL_TRUE;

    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(V.window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
        V.frameMs = std::max<uint64_t>(1, 1000 / static_cast<uint64_t>(mode.refresh_rate));
    }
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

void CloseVideo() {
    DestroyTextures();
    if (V.renderer != nullptr) SDL_DestroyRenderer(V.renderer);
    if (V.window != nullptr) SDL_DestroyWindow(V.window);
    V.renderer = nullptr;
    V.window = nullptr;
}

SDL_Window* VideoWindow() { return V.window; }

bool PresentIfDue() {
    if (V.renderer == nullptr) return false;
    if (V.shownValid && SDL_GetTicks64() - V.lastPresentMs < V.frameMs) return false;
    CursorState cursor = CurrentCursor();
    const bool graphics = Screen.graphicsMode;
    uint32_t textHash = graphics ? 0 : TextScreenHash();
    bool same = V.shownValid && graphics == V.shownGraphics && cursor == V.shownCursor &&
                (graphics ? Screen.version == V.shownVersion : textHash == V.shownTextHash);
    if (same) return false;
    Present(cursor, textHash);
    return true;
}

void InvalidateWindow() { V.shownValid = false; }

void RenderDeviceReset() {
    DestroyTextures();
    InvalidateWindow();
}

void ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(V.window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(V.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    InvalidateWindow();
}

void WindowToScreen(int wx, int wy, int& x, int& y) { WindowPointToScreen(CurrentBox(), OutputScale(), wx, wy, x, y); }

void ScreenToWindow(int x, int y, int& wx, int& wy) { ScreenToWindowPoint(CurrentBox(), OutputScale(), x, y, wx, wy); }
