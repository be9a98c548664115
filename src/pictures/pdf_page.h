// Where a picture of the schematic stands on a PDF's page, showing the
// emulated pixels as the monitor did: 2.4 times as tall as wide.
#pragma once

enum class Paper { A4, Letter };

// The paper and which way round it lies.
struct PaperSheet {
    Paper paper = Paper::A4;
    bool portrait = false;
};

// Where the picture stands on the page, in points from the page's top-left
// corner: its corner, the size of one emulated pixel, and where the
// caption's baseline starts.
struct PdfPlacement {
    double pageWidth, pageHeight;
    double x, y, pixelWidth, pixelHeight;
    double captionX, captionY;
};

// The room for a picture: the page inside its margins, less the caption's
// line below, in points.
struct PrintableArea {
    double width, height;
};
PrintableArea PrintableAreaOf(PaperSheet sheet);

// An emulated pixel's height in units of its width (2.4).
double PixelShape();

// Fitted into the printable area at the monitor's shape, centred, the
// caption below it.
PdfPlacement PlacePicture(int width, int height, PaperSheet sheet);
// At a given size, one emulated pixel pixelWidth points wide, from the
// printable area's top-left corner; the caption in the page's lower left
// corner, where it stands on every page of a set.
PdfPlacement PlaceAtScale(PaperSheet sheet, double pixelWidth);
