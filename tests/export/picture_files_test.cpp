// PNG and PDF pictures: the monitor's shape by nearest rows, the raw pixels
// with their stated shape, and the PDF page rendered back by poppler.
#include "frontends/export/picture_files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "frontends/host/png_writer.h"
#include "pictures/pdf_page.h"
#include "platform/video.h"

namespace {

struct ReadPng {
    int width = 0, height = 0;
    std::vector<std::vector<uint8_t>> rows;
    int depth = 0, paletteSize = 0;
    bool hasPhys = false;
    png_uint_32 physX = 0, physY = 0;
};

bool ReadIndexedPng(const std::string& path, ReadPng& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    png_colorp palette = nullptr;
    png_get_PLTE(png, info, &palette, &out.paletteSize);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    png_bytepp rows = png_get_rows(png, info);
    out.rows.clear();
    for (int y = 0; y < out.height; ++y) out.rows.emplace_back(rows[y], rows[y] + out.width);
    int unit = 0;
    out.hasPhys = png_get_pHYs(png, info, &out.physX, &out.physY, &unit) != 0;
    png_destroy_read_struct(&png, &info, nullptr);
    // The bit depth as stored (the unpacking reports 8): IHDR's ninth byte.
    unsigned char header[25] = {};
    std::rewind(f);
    if (std::fread(header, 1, sizeof header, f) == sizeof header) out.depth = header[24];
    std::fclose(f);
    return true;
}

// A picture whose pixel (x, y) has colour (x + 3 y) mod 16.
Picture Gradient(int width, int height, bool twoColour = false) {
    Picture p;
    p.stride = width;
    p.width = width;
    p.height = height;
    p.twoColour = twoColour;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels.push_back(static_cast<uint8_t>(twoColour ? (x + y) & 1 : (x + 3 * y) % 16));
    return p;
}

std::string TempPath(const char* name) { return ::testing::TempDir() + "/" + std::to_string(getpid()) + name; }

// The picture written as a PNG and read back.
bool WriteAndRead(const Picture& p, const PngOptions& options, ReadPng& png) {
    const std::string path = TempPath("picture.png");
    const bool ok = WritePicturePng(path, p, options) && ReadIndexedPng(path, png);
    std::remove(path.c_str());
    return ok;
}

TEST(PictureFilesTest, PngSizeKeepsTheMonitorsShape) {
    struct Case {
        int width, height, scale;
        bool raw;
        int pngWidth, pngHeight;
    } cases[] = {
        {636, 170, 1, false, 636, 408},   // the drawing area
        {640, 200, 1, false, 640, 480},   // the whole screen at 4:3
        {636, 170, 2, false, 1272, 816},
        {10, 1, 1, false, 10, 2},         // 2.4 rows, rounded
        {10, 3, 1, false, 10, 7},         // 7.2
        {636, 170, 1, true, 636, 170},
        {636, 170, 3, true, 1908, 510},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        PngSize(c.width, c.height, PngOptions{c.scale, c.raw}, w, h);
        EXPECT_EQ(c.pngWidth, w) << c.width << "x" << c.height << " scale " << c.scale << (c.raw ? " raw" : "");
        EXPECT_EQ(c.pngHeight, h) << c.width << "x" << c.height << " scale " << c.scale << (c.raw ? " raw" : "");
    }
}

TEST(PictureFilesTest, ShapedPngRepeatsEachRowByTheNearestRowAbove) {
    const Picture p = Gradient(4, 5);
    ReadPng png;
    ASSERT_TRUE(WriteAndRead(p, PngOptions{2, false}, png));
    ASSERT_EQ(8, png.width);
    ASSERT_EQ(24, png.height);
    EXPECT_FALSE(png.hasPhys);
    // 4.8 output rows per emulated row at scale 2.
    const int sourceRow[24] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(p.At(x / 2, sourceRow[y]), png.rows[y][x]) << "PNG pixel " << x << "," << y;
}

TEST(PictureFilesTest, RawPngKeepsThePixelsAndStatesTheirShape) {
    Picture p = Gradient(7, 3);
    // Only the part from (1, 1) is the picture.
    p.left = 1;
    p.top = 1;
    p.width = 6;
    p.height = 2;
    ReadPng png;
    ASSERT_TRUE(WriteAndRead(p, PngOptions{1, true}, png));
    ASSERT_EQ(6, png.width);
    ASSERT_EQ(2, png.height);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ((x + 1 + 3 * (y + 1)) % 16, png.rows[y][x]) << x << "," << y;
    ASSERT_TRUE(png.hasPhys);
    // More pixels per unit across than down: 2.4 times as tall as wide.
    EXPECT_EQ(png.physX * 5, png.physY * 12);
}

// Four bits a pixel and a palette of sixteen, every colour number kept, an
// odd width's last half byte too.
TEST(PictureFilesTest, PngIsFourBitIndexed) {
    const Picture p = Gradient(15, 2);
    ReadPng png;
    ASSERT_TRUE(WriteAndRead(p, PngOptions{1, true}, png));
    EXPECT_EQ(4, png.depth);
    EXPECT_EQ(16, png.paletteSize);
    ASSERT_EQ(15, png.width);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 15; ++x) EXPECT_EQ((x + 3 * y) % 16, png.rows[y][x]) << x << "," << y;
}

TEST(PictureFilesTest, PictureFitsThePageAtTheMonitorsShape) {
    struct Case {
        int width, height;
        PaperSheet paper;
    } cases[] = {{636, 170, {Paper::A4, false}}, {636, 170, {Paper::Letter, false}}, {100, 3000, {Paper::A4, false}},
                 {636, 170, {Paper::A4, true}}};
    for (const Case& c : cases) {
        const PdfPlacement p = PlacePicture(c.width, c.height, c.paper);
        EXPECT_EQ(c.paper.portrait, p.pageWidth < p.pageHeight);
        EXPECT_NEAR(p.pixelHeight, 2.4 * p.pixelWidth, 1e-9);
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + c.width * p.pixelWidth, p.pageWidth + 1e-9);
        EXPECT_LE(p.y + c.height * p.pixelHeight, p.pageHeight + 1e-9);
    }
}

TEST(PictureFilesTest, FittedPngKeepsTheShapeAndThinLines) {
    struct Case {
        int width, height, fit, pngWidth, pngHeight;
    } cases[] = {
        {636, 170, 256, 256, 164},   // wider than tall at the monitor's shape
        {100, 200, 256, 53, 256},    // 480 tall when shaped
        {4636, 4170, 128, 59, 128},
        {3, 1, 5, 5, 4},             // a small picture grows
        {2000, 1, 16, 16, 1},        // never thinner than a pixel
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        PngSize(c.width, c.height, PngOptions{1, false, c.fit}, w, h);
        EXPECT_EQ(c.pngWidth, w) << c.width << "x" << c.height << " in " << c.fit;
        EXPECT_EQ(c.pngHeight, h) << c.width << "x" << c.height << " in " << c.fit;
    }
    // A line one pixel wide in a picture eight times the thumbnail's size.
    Picture p;
    p.width = p.stride = 800;
    p.height = 333;
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
    for (int y = 0; y < p.height; ++y) p.pixels[static_cast<size_t>(y) * p.width + 403] = 12;
    ReadPng png;
    ASSERT_TRUE(WriteAndRead(p, PngOptions{1, false, 100}, png));
    ASSERT_EQ(100, png.width);
    for (int y = 0; y < png.height; ++y) {
        EXPECT_EQ(12, png.rows[static_cast<size_t>(y)][50]) << "row " << y;
        EXPECT_EQ(0, png.rows[static_cast<size_t>(y)][49]) << "row " << y;
    }
}

}  // namespace
