// PNG pictures of the schematic (see picture_files.h). The PNG keeps the
// colour numbers as an indexed picture.
#include "frontends/export/picture_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "frontends/host/png_writer.h"
#include "platform/video.h"

namespace {

// An emulated pixel is TallUnits / WideUnits as tall as it is wide (2.4).
constexpr int TallUnits = ScreenWidth * MonitorShapeY;
constexpr int WideUnits = ScreenHeight * MonitorShapeX;

}  // namespace

void PngSize(int width, int height, const PngOptions& options, int& pngWidth, int& pngHeight) {
    if (options.fit > 0) {
        const double shapedH = static_cast<double>(height) * TallUnits / WideUnits;
        const double k = std::min(options.fit / static_cast<double>(width), options.fit / shapedH);
        pngWidth = std::clamp(static_cast<int>(std::lround(width * k)), 1, options.fit);
        pngHeight = std::clamp(static_cast<int>(std::lround(shapedH * k)), 1, options.fit);
        return;
    }
    pngWidth = width * options.scale;
    if (options.raw) {
        pngHeight = height * options.scale;
        return;
    }
    // Rounded to the nearest row.
    const long long units = static_cast<long long>(height) * TallUnits * options.scale;
    pngHeight = static_cast<int>((units + WideUnits / 2) / WideUnits);
}

namespace {

// Row y of a picture fitted into width x height: each pixel the colour other
// than 0 drawn most in the emulated pixels it stands for, or 0.
void FittedRow(const Picture& picture, int width, int height, int y, std::vector<uint8_t>& line) {
    auto from = [](int i, int n, int total) { return static_cast<int>(static_cast<long long>(i) * total / n); };
    const int y0 = from(y, height, picture.height), y1 = std::max(y0 + 1, from(y + 1, height, picture.height));
    for (int x = 0; x < width; ++x) {
        const int x0 = from(x, width, picture.width), x1 = std::max(x0 + 1, from(x + 1, width, picture.width));
        int count[256] = {};
        for (int sy = y0; sy < y1; ++sy) {
            const uint8_t* row = picture.Row(sy);
            for (int sx = x0; sx < x1; ++sx) ++count[row[sx]];
        }
        int best = 0;
        for (int c = 1; c < 256; ++c)
            if (count[c] > count[best] || (best == 0 && count[c] > 0)) best = c;
        line[static_cast<size_t>(x)] = static_cast<uint8_t>(best);
    }
}

}  // namespace

bool WritePicturePng(const std::string& hostPath, const Picture& picture, const PngOptions& options) {
    PngPicture png;
    PngSize(picture.width, picture.height, options, png.width, png.height);
    png.twoColour = picture.twoColour;
    if (options.scheme != ColourScheme::Screen)
        png.rgb = [&](uint8_t colour) { return SchemeRgb(colour, picture.twoColour, options.scheme); };
    if (options.fit > 0) {
        std::vector<uint8_t> fitted(static_cast<size_t>(png.width));
        png.row = [&](int y) -> const uint8_t* {
            FittedRow(picture, png.width, png.height, y, fitted);
            return fitted.data();
        };
        return WritePictureFile(hostPath, png);
    }
    if (options.raw) {
        // Pixels per unit: fewer down than across, for pixels taller than wide.
        png.pixelsPerUnitX = TallUnits;
        png.pixelsPerUnitY = WideUnits;
    }
    // Each output row takes the emulated row under its top edge; consecutive
    // output rows mostly share it, and the writer packs it once.
    std::vector<uint8_t> line(static_cast<size_t>(png.width));
    int lineSource = -1;
    const int scale = options.scale;
    const bool raw = options.raw;
    png.row = [&](int y) -> const uint8_t* {
        const int source = raw ? y / scale
                               : static_cast<int>(static_cast<long long>(y) * WideUnits / (static_cast<long long>(TallUnits) * scale));
        const int clamped = std::min(source, picture.height - 1);
        if (clamped == lineSource) return nullptr;   // the row before, packed already
        lineSource = clamped;
        const uint8_t* from = picture.Row(clamped);
        if (scale == 1) return from;
        for (int x = 0; x < picture.width; ++x)
            std::fill_n(line.begin() + static_cast<ptrdiff_t>(x) * scale, scale, from[x]);
        return line.data();
    };
    return WritePictureFile(hostPath, png);
}
