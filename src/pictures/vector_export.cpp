// Vector files of the schematic (see vector_export.h).
#include "pictures/vector_export.h"

#include <utility>

#include "pictures/paper_tiles.h"
#include "pictures/pdf_file.h"
#include "pictures/svg_file.h"

namespace {

std::string PageCaption(const std::string& name, int col, int row) {
    return name + ", page column " + std::to_string(col) + ", row " + std::to_string(row);
}

}  // namespace

// Reads only view, col, row, scheme and name: with pages or tiles set but view false, the SVG
// still shows the whole sheet.
bool WriteSchematicSvg(const std::string& hostPath, const VectorExport& what, std::string& reason) {
    VectorPicture picture;
    if (what.view) VectorView(what.col, what.row, picture);
    else VectorSheet(picture);
    return WriteSvgFile(hostPath, picture, what.scheme, what.name, reason);
}

// The first mode set wins, in the order tiles, pages, view; with none set, the whole sheet becomes
// one page.
bool WriteSchematicPdf(const std::string& hostPath, const VectorExport& what, std::string& reason) {
    PdfDocument doc;
    // The flag is true only for tiles without landscape. Set before the branches because
    // PaperTiles takes doc.paper to cut the sheet.
    doc.paper = PaperSheet{what.paper, what.tiles && !what.landscape};
    doc.scheme = what.scheme;
    doc.title = what.name;
    doc.creator = what.creator;
    if (what.tiles) {
        VectorPicture sheet;
        VectorSheet(sheet);
        doc.pages = PaperTiles(sheet, doc.paper, what.scale, what.name);
    } else if (what.pages) {
        // Pages come row by row, left to right: column 2, row 1 precedes column 1, row 2. A record
        // stamped off the page grid adds no page, so a drawing of such records alone also falls to
        // the blank-page case below.
        for (const PagePosition& page : PagesWithRecords()) {
            PdfPage p;
            VectorView(page.col, page.row, p.picture);
            p.caption = PageCaption(what.name, page.col, page.row);
            doc.pages.push_back(std::move(p));
        }
        // A drawing without records still gives a page: the first, blank.
        if (doc.pages.empty()) {
            PdfPage p;
            VectorView(1, 1, p.picture);
            p.caption = PageCaption(what.name, 1, 1);
            doc.pages.push_back(std::move(p));
        }
    } else {
        PdfPage p;
        if (what.view) {
            VectorView(what.col, what.row, p.picture);
            p.caption = PageCaption(what.name, what.col, what.row);
        } else {
            VectorSheet(p.picture);
            p.caption = what.name;
        }
        doc.pages.push_back(std::move(p));
    }
    return WriteVectorPdf(hostPath, doc, reason);
}
