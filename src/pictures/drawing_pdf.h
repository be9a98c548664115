// The drawing as Ctrl-P prints it (shell/drawing_print.h), for the
// front-ends' printers: the used part of the sheet fitted on one landscape
// page of the paper, in paper colours, captioned and titled with the
// drawing's name, as telmox-export's PDF of the whole sheet.
#pragma once

#include <string>

#include "pictures/pdf_page.h"

// Writes the store's drawing as that PDF; the graphics kernel is found as
// the program left it. False with the reason when the file cannot be made.
bool WriteDrawingPdf(const std::string& hostPath, PaperSheet paper, const std::string& creator, std::string& reason);

// The PDF's file name: the drawing's with .PDF for its ending (NAME.PDF),
// PRINT.PDF before the drawing has a name.
std::string DrawingPdfName();
