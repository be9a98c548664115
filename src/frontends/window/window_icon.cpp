/*
 * Decodes a PNG into RGBA memory and hands it to SDL as the window's icon. Two paths built from
 * the executable's folder are tried in order, and the first that decodes is used. A failure at any
 * step leaves the window as it was and reports nothing.
 */
#include "frontends/window/window_icon.h"

#include <SDL.h>
#include <png.h>

#include <string>
#include <vector>

#ifndef TELMOX_SHARE_FROM_BIN
#define TELMOX_SHARE_FROM_BIN "../share"
#endif

namespace {

// 64 x 64: window managers scale it down for title bars and up for
// switchers; the theme holds the same drawing at every size.
constexpr const char* IconInTheme = "icons/hicolor/64x64/apps/telmox.png";

bool ReadRgba(const std::string& path, png_image& image, std::vector<unsigned char>& pixels) {
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set between the two reads: it makes libpng convert to four bytes a pixel, and the buffer
    // size below follows from it, 64 * 64 * 4 = 16384 bytes for a 64 x 64 picture.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace

void SetWindowIconFromTheme(SDL_Window* window) {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return;
    const std::string dir = base;
    SDL_free(base);
    png_image image;
    std::vector<unsigned char> pixels;
    for (const std::string& candidate : {dir + IconInTheme, dir + TELMOX_SHARE_FROM_BIN "/" + IconInTheme}) {
        if (!ReadRgba(candidate, image, pixels)) continue;
        // The surface borrows the vector's memory, so pixels must stay alive and unresized until
        // the surface is freed.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), static_cast<int>(image.width),
                                                               static_cast<int>(image.height), 32,
                                                               static_cast<int>(PNG_IMAGE_ROW_STRIDE(image)),
                                                               SDL_PIXELFORMAT_RGBA32);
        if (icon == nullptr) return;
        SDL_SetWindowIcon(window, icon);  // copies the pixels
        SDL_FreeSurface(icon);
        return;
    }
}
