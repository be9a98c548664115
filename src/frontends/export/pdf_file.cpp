// Vector PDFs (see pdf_file.h), drawn by cairo onto our own stream: cairo
// does not report the failed writes of the file stream it opens itself.
#include "frontends/export/pdf_file.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <map>
#include <utility>

#include "frontends/export/checked_file.h"
#include "frontends/export/host_text.h"
#include "platform/graphics.h"

namespace {

constexpr double CaptionSize = 9.0;
constexpr double CaptionGap = 6.0;
// Where the hidden text's baseline lies in its cell, as a part of the cell's height.
constexpr double TextBaseline = 0.8;

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* file = static_cast<CheckedFile*>(closure);
    return file->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void SetRgb(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// A fill pattern's dots over a block of BlockTiles x BlockTiles tiles, as
// vectors, made once for each pattern and colour of a page and placed as a
// form wherever a patterned region reaches, under the region as a clip. A
// viewer draws the dots as the paths they are: a PDF tiling pattern would
// be drawn as a picture of its tile, scaled and smoothed.
constexpr int BlockTiles = 4;
constexpr int BlockWidth = 8 * BlockTiles, BlockHeight = TileRows * BlockTiles;

class Blocks {
public:
    Blocks(const VectorPicture& p, ColourScheme scheme) : picture_(p), scheme_(scheme) {}
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks() {
        for (auto& [key, block] : made_) cairo_surface_destroy(block);
    }

    cairo_surface_t* Of(int pattern, uint8_t colour) {
        auto found = made_.find({pattern, colour});
        if (found != made_.end()) return found->second;
        const cairo_rectangle_t extents{0, 0, BlockWidth, BlockHeight};
        cairo_surface_t* block = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, &extents);
        cairo_t* cr = cairo_create(block);
        SetRgb(cr, SchemeRgb(0, picture_.twoColour, scheme_));
        cairo_paint(cr);
        const uint8_t* rows = FillPatternRows(pattern);
        auto dot = [&](int x, int y) { return (rows[y & 7] & (0x80 >> (x & 7))) != 0; };
        for (int y = 0; y < BlockHeight; ++y)
            for (int x = 0; x < BlockWidth;) {
                if (!dot(x, y)) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e < BlockWidth && dot(e, y)) ++e;
                cairo_rectangle(cr, x, y, e - x, 1);
                x = e;
            }
        SetRgb(cr, SchemeRgb(colour, picture_.twoColour, scheme_));
        cairo_fill(cr);
        cairo_destroy(cr);
        made_.emplace(std::make_pair(pattern, colour), block);
        return block;
    }

private:
    const VectorPicture& picture_;
    ColourScheme scheme_;
    std::map<std::pair<int, uint8_t>, cairo_surface_t*> made_;
};

// A patterned region: the blocks it reaches, clipped to it.
void FillWithPattern(cairo_t* cr, const VectorPicture& p, const VectorShape& shape, Blocks& blocks) {
    int x1 = p.width, y1 = p.height, x2 = 0, y2 = 0;
    for (const PixelRect& r : shape.rects) {
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        x1 = std::min(x1, r.x);
        y1 = std::min(y1, r.y);
        x2 = std::max(x2, r.x + r.w);
        y2 = std::max(y2, r.y + r.h);
    }
    cairo_save(cr);
    cairo_clip(cr);
    cairo_surface_t* block = blocks.Of(shape.pattern, shape.colour);
    const int left = p.patternX, top = TileTop(p);
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    for (int by = floorDiv(y1 - top, BlockHeight); top + by * BlockHeight < y2; ++by)
        for (int bx = floorDiv(x1 - left, BlockWidth); left + bx * BlockWidth < x2; ++bx) {
            cairo_set_source_surface(cr, block, left + bx * BlockWidth, top + by * BlockHeight);
            cairo_paint(cr);
        }
    cairo_restore(cr);
}

// The text under the drawing, in the ground's colour, so it is found and
// copied but never seen; each run spans its cells.
void HiddenText(cairo_t* cr, const VectorPicture& p, ColourScheme scheme) {
    if (p.texts.empty()) return;
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 1.0);
    cairo_text_extents_t one{};
    cairo_text_extents(cr, "M", &one);
    const double advance = one.x_advance > 0 ? one.x_advance : 0.6;
    SetRgb(cr, SchemeRgb(0, p.twoColour, scheme));
    for (const TextRun& t : p.texts) {
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, t.cellWidth / advance, t.cellHeight);
        cairo_set_font_matrix(cr, &m);
        cairo_move_to(cr, t.x, t.y + t.cellHeight * TextBaseline);
        cairo_show_text(cr, Cp437ToUtf8(t.bytes).c_str());
    }
}

void DrawPage(cairo_t* cr, const PdfPage& page, const PdfDocument& doc) {
    const VectorPicture& p = page.picture;
    const PdfPlacement place = PlacePicture(p.width, p.height, doc.paper);
    cairo_save(cr);
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, place.pixelWidth, place.pixelHeight);
    cairo_rectangle(cr, 0, 0, p.width, p.height);
    SetRgb(cr, SchemeRgb(0, p.twoColour, doc.scheme));
    cairo_fill(cr);
    HiddenText(cr, p, doc.scheme);
    Blocks blocks(p, doc.scheme);
    for (const VectorShape& shape : p.shapes) {
        if (shape.pattern != SolidFill) {
            FillWithPattern(cr, p, shape, blocks);
            continue;
        }
        for (const PixelRect& r : shape.rects) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        SetRgb(cr, SchemeRgb(shape.colour, p.twoColour, doc.scheme));
        cairo_fill(cr);
    }
    cairo_restore(cr);

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, CaptionSize);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, place.x, place.y + p.height * place.pixelHeight + CaptionGap + CaptionSize);
    cairo_show_text(cr, page.caption.c_str());
    cairo_show_page(cr);
}

}  // namespace

bool WriteVectorPdf(const std::string& hostPath, const PdfDocument& doc, std::string& reason) {
    CheckedFile file;
    if (!file.Open(hostPath)) {
        reason = file.Reason();
        return false;
    }
    const PdfPlacement sheet = PlacePicture(1, 1, doc.paper);
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(WriteToFile, &file, sheet.pageWidth, sheet.pageHeight);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, doc.title.c_str());
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, doc.creator.c_str());
    cairo_t* cr = cairo_create(pdf);
    for (const PdfPage& page : doc.pages) DrawPage(cr, page, doc);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    ok = ok && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pdf);
    const bool closed = file.Close();
    if (!ok || !closed) {
        reason = file.Failed() ? file.Reason() : "the PDF cannot be made";
        return false;
    }
    return true;
}
