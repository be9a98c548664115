// Indexed PNG files through libpng (see png_writer.h).
#include "frontends/host/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/textscreen.h"
#include "platform/video.h"

namespace {

// Two colour numbers a byte, the left pixel in the high half; a value past
// 15 (never on a working screen) becomes colour 0.
inline uint8_t Colour(uint8_t v) { return v < 16 ? v : 0; }

void PackRow(const uint8_t* row, int width, png_bytep packed) {
    // Whole pairs in a loop the compiler can widen, then an odd last pixel.
    const int pairs = width / 2;
    for (int i = 0; i < pairs; ++i)
        packed[i] = static_cast<png_byte>(Colour(row[2 * i]) << 4 | Colour(row[2 * i + 1]));
    if (width % 2 != 0) packed[pairs] = static_cast<png_byte>(Colour(row[width - 1]) << 4);
}

// libpng's errors end the write (by longjmp, below) without a word of its
// own: the caller names the file and the reason the host gave.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; nothing with a destructor is made between
// the jump buffer and the end of this function, so the jump leaves nothing
// behind but the file, closed by the caller.
bool WritePngFile(FILE* file, const PngPicture& picture, png_bytep packed) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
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
    // Sixteen colours take four bits a pixel and a palette of sixteen.
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16] = {};
    for (int i = 0; i < 16; ++i) {
        const uint32_t rgb = picture.rgb ? picture.rgb(static_cast<uint8_t>(i))
                             : i == 1   ? ShownRgb(1, picture.twoColour)
                                        : PcPalette[i];
        palette[i].red = static_cast<png_byte>(rgb >> 16);
        palette[i].green = static_cast<png_byte>(rgb >> 8);
        palette[i].blue = static_cast<png_byte>(rgb);
    }
    png_set_PLTE(png, info, palette, 16);
    if (picture.pixelsPerUnitX != 0 && picture.pixelsPerUnitY != 0)
        png_set_pHYs(png, info, picture.pixelsPerUnitX, picture.pixelsPerUnitY, PNG_RESOLUTION_UNKNOWN);
    // Colour numbers gain nothing from the row filters; without them, and
    // with a light compression level, the long runs of one colour of a whole
    // sheet's picture compress fast and still small.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.row(y);
        if (row != nullptr) PackRow(row, picture.width, packed);
        png_write_row(png, packed);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The text screen rendered for a screenshot; static, as it is 128 KB.
uint8_t textPicture[ScreenHeight][ScreenWidth];

}  // namespace

bool WritePictureFile(const std::string& hostPath, const PngPicture& picture) {
    FILE* file = std::fopen(hostPath.c_str(), "wb");
    if (file == nullptr) return false;
    // The packed row lives out here: nothing with a destructor may stand
    // between libpng's jump buffer and its longjmp.
    std::vector<png_byte> packed(static_cast<size_t>(picture.width) / 2 + 1);
    // The write's failure (a full disk) is in errno when the file is closed
    // and removed, for the caller's message.
    errno = 0;
    bool ok = WritePngFile(file, picture, packed.data()) && std::fflush(file) == 0;
    int failure = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        std::remove(hostPath.c_str());
        errno = failure;
    }
    return ok;
}

bool WriteIndexedPng(const std::string& hostPath, const uint8_t pixels[200][640], bool twoColour) {
    PngPicture picture;
    picture.width = ScreenWidth;
    picture.height = ScreenHeight;
    picture.twoColour = twoColour;
    picture.row = [pixels](int y) { return pixels[y]; };
    return WritePictureFile(hostPath, picture);
}

bool WriteScreenshot(const std::string& hostPath) {
    if (Screen.graphicsMode) return WriteIndexedPng(hostPath, Screen.pixels, Screen.twoColour);
    RenderTextScreen(textPicture);
    return WriteIndexedPng(hostPath, textPicture, false);
}
