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

PaperSize SizeOf(PaperSheet sheet) {
    const PaperSize landscape = sheet.paper == Paper::A4 ? A4Landscape : LetterLandscape;
    return sheet.portrait ? PaperSize{landscape.height, landscape.width} : landscape;
}

}  // namespace

double PixelShape() { return static_cast<double>(TallUnits) / WideUnits; }

PrintableArea PrintableAreaOf(PaperSheet sheet) {
    const PaperSize size = SizeOf(sheet);
    return PrintableArea{size.width - 2 * PageMargin, size.height - 2 * PageMargin - CaptionSize - CaptionGap};
}

PdfPlacement PlacePicture(int width, int height, PaperSheet sheet) {
    const PaperSize size = SizeOf(sheet);
    const PrintableArea room = PrintableAreaOf(sheet);
    PdfPlacement p{};
    p.pageWidth = size.width;
    p.pageHeight = size.height;
    const double shapedH = static_cast<double>(height) * PixelShape();
    const double fit = std::min(room.width / width, room.height / shapedH);
    p.pixelWidth = fit;
    p.pixelHeight = fit * PixelShape();
    p.x = (size.width - width * p.pixelWidth) / 2;
    p.y = PageMargin + (room.height - height * p.pixelHeight) / 2;
    p.captionX = p.x;
    p.captionY = p.y + height * p.pixelHeight + CaptionGap + CaptionSize;
    return p;
}

PdfPlacement PlaceAtScale(PaperSheet sheet, double pixelWidth) {
    const PaperSize size = SizeOf(sheet);
    PdfPlacement p{};
    p.pageWidth = size.width;
    p.pageHeight = size.height;
    p.pixelWidth = pixelWidth;
    p.pixelHeight = pixelWidth * PixelShape();
    p.x = PageMargin;
    p.y = PageMargin;
    p.captionX = PageMargin;
    p.captionY = size.height - PageMargin;
    return p;
}
