// PNG and PDF pictures of the schematic (see picture_files.h). The PNG keeps
// the colour numbers as an indexed picture; the PDF holds the picture once,
// at its emulated size, and lets the page scale it without smoothing.
#include "frontends/export/picture_files.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontends/host/png_writer.h"
#include "platform/video.h"

namespace {

// An emulated pixel is TallUnits / WideUnits as tall as it is wide (2.4).
constexpr int TallUnits = ScreenWidth * MonitorShapeY;
constexpr int WideUnits = ScreenHeight * MonitorShapeX;

// Landscape pages in points, the margin around the picture, and the caption.
struct PaperSize {
    double width, height;
};
constexpr PaperSize A4Landscape = {841.89, 595.28};
constexpr PaperSize LetterLandscape = {792.0, 612.0};
constexpr double PageMargin = 36.0;
constexpr double CaptionSize = 9.0;
constexpr double CaptionGap = 6.0;

}  // namespace

void PngSize(int width, int height, const PngOptions& options, int& pngWidth, int& pngHeight) {
    pngWidth = width * options.scale;
    if (options.raw) {
        pngHeight = height * options.scale;
        return;
    }
    // Rounded to the nearest row.
    const long long units = static_cast<long long>(height) * TallUnits * options.scale;
    pngHeight = static_cast<int>((units + WideUnits / 2) / WideUnits);
}

bool WritePicturePng(const std::string& hostPath, const Picture& picture, const PngOptions& options) {
    PngPicture png;
    PngSize(picture.width, picture.height, options, png.width, png.height);
    png.twoColour = picture.twoColour;
    if (options.raw) {
        // Pixels per unit: fewer down than across, for pixels taller than wide.
        png.pixelsPerUnitX = TallUnits;
        png.pixelsPerUnitY = WideUnits;
    }
    // Each output row takes the emulated row under its top edge; the row last
    // widened is kept, as consecutive output rows mostly share it.
    std::vector<uint8_t> line(static_cast<size_t>(png.width));
    int lineSource = -1;
    const int scale = options.scale;
    const bool raw = options.raw;
    png.row = [&](int y) -> const uint8_t* {
        const int source = raw ? y / scale
                               : static_cast<int>(static_cast<long long>(y) * WideUnits / (static_cast<long long>(TallUnits) * scale));
        const int clamped = std::min(source, picture.height - 1);
        if (clamped != lineSource) {
            const uint8_t* from = picture.Row(clamped);
            if (scale == 1) {
                std::copy(from, from + picture.width, line.begin());
            } else {
                for (int x = 0; x < picture.width; ++x)
                    std::fill_n(line.begin() + static_cast<ptrdiff_t>(x) * scale, scale, from[x]);
            }
            lineSource = clamped;
        }
        return line.data();
    };
    return WritePictureFile(hostPath, png);
}

PdfPlacement PlacePicture(int width, int height, Paper paper) {
    const PaperSize size = paper == Paper::A4 ? A4Landscape : LetterLandscape;
    PdfPlacement p{};
    p.pageWidth = size.width;
    p.pageHeight = size.height;
    const double roomW = size.width - 2 * PageMargin;
    const double roomH = size.height - 2 * PageMargin - CaptionSize - CaptionGap;
    const double shapedH = static_cast<double>(height) * TallUnits / WideUnits;
    const double fit = std::min(roomW / width, roomH / shapedH);
    p.pixelWidth = fit;
    p.pixelHeight = fit * TallUnits / WideUnits;
    p.x = (size.width - width * p.pixelWidth) / 2;
    p.y = PageMargin + (roomH - height * p.pixelHeight) / 2;
    return p;
}

bool WritePicturePdf(const std::string& hostPath, const Picture& picture, Paper paper, const std::string& caption) {
    const PdfPlacement place = PlacePicture(picture.width, picture.height, paper);

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return false;
    }
    cairo_surface_flush(image);
    uint8_t* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < picture.height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        const uint8_t* in = picture.Row(y);
        for (int x = 0; x < picture.width; ++x) {
            out[x] = ShownRgb(in[x], picture.twoColour);
        }
    }
    cairo_surface_mark_dirty(image);

    cairo_surface_t* pdf = cairo_pdf_surface_create(hostPath.c_str(), place.pageWidth, place.pageHeight);
    cairo_t* cr = cairo_create(pdf);
    cairo_save(cr);
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, place.pixelWidth, place.pixelHeight);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    cairo_fill(cr);
    cairo_restore(cr);

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, CaptionSize);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, place.x, place.y + picture.height * place.pixelHeight + CaptionGap + CaptionSize);
    cairo_show_text(cr, caption.c_str());
    cairo_show_page(cr);

    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    const bool written = ok && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pdf);
    cairo_surface_destroy(image);
    return written;
}
