// Indexed PNG screenshots through libpng (see png_writer.h).
#include "frontends/replay/png_writer.h"

#include <png.h>

#include <cstdio>

#include "platform/textscreen.h"
#include "platform/video.h"

namespace {

// libpng reports errors by longjmp; nothing with a destructor lives in this
// function, so the jump leaves nothing behind but the file, closed by the caller.
bool WritePngFile(FILE* file, const uint8_t pixels[200][640], bool twoColour) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, ScreenWidth, ScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A full 256-entry palette keeps every byte value a valid index; colours
    // past 15 never occur on a working screen and are shown black.
    png_color palette[256] = {};
    for (int i = 0; i < 16; ++i) {
        const uint32_t rgb = i == 1 ? ShownRgb(1, twoColour) : PcPalette[i];
        palette[i].red = static_cast<png_byte>(rgb >> 16);
        palette[i].green = static_cast<png_byte>(rgb >> 8);
        palette[i].blue = static_cast<png_byte>(rgb);
    }
    png_set_PLTE(png, info, palette, 256);
    png_bytep rows[ScreenHeight];
    for (int y = 0; y < ScreenHeight; ++y) rows[y] = const_cast<png_bytep>(pixels[y]);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The text screen rendered for a screenshot; static, as it is 128 KB.
uint8_t textPicture[ScreenHeight][ScreenWidth];

}  // namespace

bool WriteIndexedPng(const std::string& hostPath, const uint8_t pixels[200][640], bool twoColour) {
    FILE* file = std::fopen(hostPath.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = WritePngFile(file, pixels, twoColour);
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::remove(hostPath.c_str());
    return ok;
}

bool WriteScreenshot(const std::string& hostPath) {
    if (Screen.graphicsMode) return WriteIndexedPng(hostPath, Screen.pixels, Screen.twoColour);
    RenderTextScreen(textPicture);
    return WriteIndexedPng(hostPath, textPicture, false);
}
