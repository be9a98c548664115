// The place of a picture on a PDF's page (see pdf_page.h).
#include "pictures/pdf_page.h"

#include <algorithm>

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
constexpr double CaptionSize = 9.0;   // the caption's room below the picture
constexpr double CaptionGap = 6.0;

}  // namespace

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
