// Vector pictures of the schematic as a PDF: each picture on a landscape
// page of its own, fitted inside the margins at the monitor's shape, with a
// caption below it; the regions as filled paths and the patterns' dots as
// paths too, so the file holds no bitmap; the drawing's text present as
// invisible text over the drawn characters, where a viewer's search and
// pdftotext find it. Every write, the flush to the disk and the close are
// checked.
#pragma once

#include <string>
#include <vector>

#include "pictures/pdf_page.h"
#include "pictures/vector_picture.h"

struct PdfPage {
    VectorPicture picture;
    std::string caption;   // UTF-8
    // Points an emulated pixel is wide, the picture from the printable
    // area's corner (a tile of a drawing printed at a scale); 0: fitted to
    // the page.
    double pixelWidth = 0;
    bool framed = false;   // a thin frame round the picture
};

struct PdfDocument {
    std::vector<PdfPage> pages;
    PaperSheet paper;
    ColourScheme scheme = ColourScheme::Paper;
    std::string title, creator;   // UTF-8, for the document's metadata
};

// False with the reason when the file cannot be written whole.
bool WriteVectorPdf(const std::string& hostPath, const PdfDocument& document, std::string& reason);
