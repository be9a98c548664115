// The schematic in the store as an SVG or a vector PDF: the view of one
// page, the whole sheet, or (PDF) every page that holds records, or the used
// part of the sheet cut into pages of paper.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/pdf_page.h"
#include "pictures/vector_picture.h"

struct VectorExport {
    bool view = false;          // the view with page (col, row) current
    int16_t col = 1, row = 1;
    bool pages = false;         // PDF: one page for each page that holds records
    bool tiles = false;         // PDF: the used part of the sheet on pages of paper
    int scale = 1;              // tiles: 1 when a screen page fills the paper's width
    bool landscape = false;     // tiles: on landscape pages (a fitted picture always is)
    ColourScheme scheme = ColourScheme::Screen;
    Paper paper = Paper::A4;
    std::string name;           // the schematic's file name, UTF-8
    std::string creator;        // the program and its version
};

bool WriteSchematicSvg(const std::string& hostPath, const VectorExport& what, std::string& reason);
bool WriteSchematicPdf(const std::string& hostPath, const VectorExport& what, std::string& reason);
