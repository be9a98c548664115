// Where a picture of the schematic stands on a PDF's landscape page, showing
// the emulated pixels as the monitor did: 2.4 times as tall as wide.
#pragma once

enum class Paper { A4, Letter };

// Where the picture stands on the landscape page, in points: its corner and
// the size of one emulated pixel.
struct PdfPlacement {
    double pageWidth, pageHeight;
    double x, y, pixelWidth, pixelHeight;
};
PdfPlacement PlacePicture(int width, int height, Paper paper);
