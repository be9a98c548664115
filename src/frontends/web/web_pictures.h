// Pictures of the drawing for the page's downloads, and its circuit's files: RGBA pixels (as a
// canvas's ImageData holds them) at the monitor's 4:3 shape, each emulated
// pixel scaled sharply (nearest row) to 2.4 times as tall as wide, which the
// page turns into a PNG; or SVG documents as the export tool writes them.
#pragma once

#include <cstdint>
#include <string>

// The drawing area as the screen shows it now, pixel for pixel.
const uint32_t* TakeViewPicture();
// The whole sheet as the export tool draws it (pictures/sheet_picture.h),
// drawn while the program waits in a poll: the kernel and the graphics
// controller are put back as they were. A sheet too large for the page at
// the 4:3 shape comes with its emulated pixels as they are.
const uint32_t* TakeSheetPicture();
// The size of the last picture taken; its pixels stay valid until the next.
int PictureWidth();
int PictureHeight();

// The same two pictures as SVG documents, byte for byte what `telmox-export
// --format svg` writes of the drawing (the view with the current page as
// --view gives it), titled with the drawing's file name. The screen, the
// kernel and the graphics controller are left as they were. The document
// stays valid until the next.
const std::string& TakeViewSvg();
const std::string& TakeSheetSvg();

// The drawing read as a circuit, as the file of that name (net, cir, bom or
// erc: circuit/circuit_files.h), as `telmox-export` writes it of the
// drawing with the libraries drive C: shows; empty for another name. The
// text stays valid until the next.
const std::string& TakeCircuitFile(const std::string& name);
// The same two pictures as PDF files, what `telmox-export --format pdf`
// writes of the drawing (paper colours, A4, its streams stored rather than
// compressed); empty when the file could not be made. Valid until the next.
const std::string& TakeViewPdf();
const std::string& TakeSheetPdf();
