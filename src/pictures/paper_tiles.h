// A drawing printed at a scale on sheets of paper: the sheet's picture cut
// into tiles of the paper's printable area, side by side with no overlap,
// so every part of the drawing is on exactly one page; tiles with nothing
// drawn on them are left out. Each tile is a picture of its own, in its own
// coordinates, its patterns still lined up with the sheet's.
#pragma once

#include <vector>

#include "pictures/pdf_file.h"
#include "pictures/pdf_page.h"
#include "pictures/vector_picture.h"

// The part of picture from (left, top), width x height pixels; false when
// nothing is drawn there (only colour 0 or no shapes and no text).
bool CutTile(const VectorPicture& picture, int left, int top, int width, int height, VectorPicture& tile);

// The pages of a drawing printed as tiles: one emulated pixel as wide as a
// screen page's 636 pixels across the paper's printable width make, times
// scale (1: a screen page fills the width), row of tiles after row, left to
// right; each framed, captioned "NAME, page n of m". An empty drawing gives
// one page, blank.
std::vector<PdfPage> PaperTiles(const VectorPicture& sheet, PaperSheet paper, int scale, const std::string& name);
