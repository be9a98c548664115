// Vector PDFs (see pdf_file.h), written by us object by object: a whole
// sheet is some hundred thousand rectangles of the kernel's pixels, which
// a general drawing library takes seconds to turn into a file, while the
// operators themselves are a few bytes each. Coordinates are whole pixels
// under one matrix that places the picture on the page; content streams
// are compressed; every byte goes through one checked file.
#include "pictures/pdf_file.h"

#include <algorithm>
#include <map>
#include <utility>

#include "pictures/checked_file.h"
#include "pictures/flate_stream.h"
#include "pictures/number_text.h"
#include "formats/host_text.h"
#include "platform/graphics.h"

namespace {

constexpr double CaptionSize = 9.0;
// A tile's frame: a thin grey line in points.
constexpr double FrameWidth = 0.5;
constexpr double FrameGrey = 0.5;
// Where the hidden text's baseline lies in its cell, as a part of the cell's
// height; Courier's advance is 0.6 of its size.
constexpr double TextBaseline = 0.8;
constexpr double CourierAdvance = 0.6;
constexpr int CourierWidth = 600;   // the advance in the font's thousandths

// Regions of up to this many pixels have their pattern's dots drawn run by
// run; larger ones draw each of the pattern's rows as a dashed line along
// the region's rows, which holds a sheet-wide fill's file small. Both are
// exactly the kernel's dots at any size. A PDF tiling pattern is not used:
// viewers draw it as a picture of its tile, with seams and smoothing.
constexpr long DotsArea = 1 << 16;

// Object numbers of the parts every document has.
constexpr int CatalogObject = 1, PagesObject = 2, CaptionFontObject = 3, TextFontObject = 4, InfoObject = 5,
              ToUnicodeObject = 6;
constexpr int FirstFreeObject = 7;

class Content {
public:
    std::string text;

    Content& operator<<(const char* s) {
        text += s;
        return *this;
    }
    Content& operator<<(const std::string& s) {
        text += s;
        return *this;
    }
    Content& operator<<(long v) {
        AppendWhole(text, v);
        return *this;
    }
    Content& operator<<(int v) { return *this << static_cast<long>(v); }
    Content& Real(double v) {
        AppendFixed(text, v, 5);
        return *this;
    }
    // Half of a whole number: n / 2 with ".5" when n is odd.
    Content& Half(long n) {
        if (n < 0) {
            text += '-';
            n = -n;
        }
        *this << n / 2;
        if (n % 2 != 0) text += ".5";
        return *this;
    }
    // A colour for filling (rg) or stroking (RG).
    Content& Rgb(uint32_t rgb, const char* op = "rg") {
        for (int shift : {16, 8, 0}) Real(((rgb >> shift) & 0xFF) / 255.0) << " ";
        return *this << op << "\n";
    }
    Content& Rect(int x, int y, int w, int h) { return *this << x << " " << y << " " << w << " " << h << " re\n"; }
};

// WinAnsiEncoding's bytes 80h..9Fh: the characters they stand for (0: none).
constexpr char16_t WinAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// A character's byte in WinAnsiEncoding, the standard fonts' encoding; "?"
// for one it lacks.
char WinAnsiByte(char32_t cp) {
    if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (WinAnsiHigh[i] != 0 && cp == WinAnsiHigh[i]) return static_cast<char>(0x80 + i);
    return '?';
}

// A UTF-8 string as bytes of WinAnsiEncoding in a PDF string's parentheses.
std::string WinAnsiString(const std::string& utf8) {
    std::string out = "(";
    for (char32_t cp : CodePointsOf(utf8)) {
        const char c = WinAnsiByte(cp);
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out + ")";
}

// A UTF-8 string as a PDF text string: UTF-16BE with its byte order mark, in hex.
std::string TextString(const std::string& utf8) {
    std::string out = "<FEFF";
    for (char32_t cp : CodePointsOf(utf8)) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendHex(out, 0xD800 + (cp >> 10), 4);
            AppendHex(out, 0xDC00 + (cp & 0x3FF), 4);
        } else {
            AppendHex(out, cp, 4);
        }
    }
    return out + ">";
}

// The drawing's characters as their code page 437 bytes, in hex: the text
// font's ToUnicode map tells a reader what each byte is.
std::string Cp437String(const std::string& bytes) {
    std::string out = "<";
    for (char c : bytes) AppendHex(out, static_cast<uint8_t>(c), 2);
    return out + ">";
}

// The text font's map from its codes, the bytes of code page 437, to
// Unicode: every byte the drawing's characters can be, its control bytes'
// glyphs too.
std::string Cp437ToUnicodeMap() {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Telmox-CP437-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    // A block of bfchar holds at most 100 entries.
    for (int first = 0; first < 256; first += 100) {
        const int n = std::min(100, 256 - first);
        AppendWhole(map, n);
        map += " beginbfchar\n";
        for (int b = first; b < first + n; ++b) {
            map += '<';
            AppendHex(map, static_cast<uint32_t>(b), 2);
            map += "> <";
            AppendHex(map, Cp437CodePoint(static_cast<uint8_t>(b)), 4);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

class PdfWriter {
public:
    PdfWriter(CheckedFile& file, const PdfDocument& doc) : file_(file), doc_(doc) {}

    bool Write() {
        Put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
        std::vector<int> pages;
        for (const PdfPage& page : doc_.pages) pages.push_back(WritePage(page));
        Begin(CaptionFontObject);
        Put("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n");
        // Every code as wide as Courier's glyphs, those without a glyph too,
        // so a reader spaces the invisible text across its cells.
        Begin(TextFontObject);
        Content font;
        font << "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /FirstChar 0 /LastChar 255 /Widths [";
        for (int i = 0; i < 256; ++i) font << (i % 32 == 0 ? "\n" : " ") << CourierWidth;
        font << "] /ToUnicode " << ToUnicodeObject << " 0 R >>\nendobj\n";
        Put(font.text);
        Stream(ToUnicodeObject, "", Cp437ToUnicodeMap());
        Begin(InfoObject);
        Put("<< /Title " + TextString(doc_.title) + " /Creator " + TextString(doc_.creator) + " >>\nendobj\n");
        Begin(PagesObject);
        Content kids;
        kids << "<< /Type /Pages /Count " << static_cast<int>(pages.size()) << " /Kids [";
        for (int p : pages) kids << p << " 0 R ";
        kids << "] >>\nendobj\n";
        Put(kids.text);
        Begin(CatalogObject);
        Put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");

        const long xref = offset_;
        Content table;
        table << "xref\n0 " << next_ << "\n0000000000 65535 f \n";
        for (int i = 1; i < next_; ++i) {
            AppendPadded(table.text, static_cast<uint64_t>(offsets_[static_cast<size_t>(i)]), 10);
            table << " 00000 n \n";
        }
        table << "trailer\n<< /Size " << next_ << " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" << xref << "\n%%EOF\n";
        Put(table.text);
        return ok_;
    }

private:
    void Put(const std::string& s) {
        ok_ = file_.Write(s.data(), s.size()) && ok_;
        offset_ += static_cast<long>(s.size());
    }

    int NewObject() { return next_++; }

    void Begin(int object) {
        if (offsets_.size() <= static_cast<size_t>(object)) offsets_.resize(static_cast<size_t>(object) + 1, 0);
        offsets_[static_cast<size_t>(object)] = offset_;
        Content c;
        c << object << " 0 obj\n";
        Put(c.text);
    }

    // A compressed stream object; extra goes into its dictionary.
    void Stream(int object, const std::string& extra, const std::string& data) {
        std::string packed;
        if (!FlateStream(data, packed)) ok_ = false;
        Begin(object);
        Content head;
        head << "<< " << extra << "/Filter /FlateDecode /Length " << static_cast<long>(packed.size()) << " >>\nstream\n";
        Put(head.text);
        Put(packed);
        Put("\nendstream\nendobj\n");
    }

    uint32_t Rgb(uint8_t colour, const VectorPicture& p) const { return SchemeRgb(colour, p.twoColour, doc_.scheme); }

    // A region in one plain colour.
    static void FillRects(Content& c, uint32_t rgb, const std::vector<PixelRect>& rects) {
        c.Rgb(rgb);
        for (const PixelRect& r : rects) c.Rect(r.x, r.y, r.w, r.h);
        c << "f\n";
    }

    // A patterned region: its ground in colour 0, then the pattern's dots.
    void PatternRegion(Content& c, const VectorPicture& p, const VectorShape& shape) {
        FillRects(c, Rgb(0, p), shape.rects);
        long area = 0;
        for (const PixelRect& r : shape.rects) area += static_cast<long>(r.w) * r.h;
        if (area <= DotsArea) PatternDots(c, p, shape);
        else PatternDashes(c, p, shape);
    }

    // The dots run by run, each run of a row one rectangle.
    void PatternDots(Content& c, const VectorPicture& p, const VectorShape& shape) {
        c.Rgb(Rgb(shape.colour, p));
        const uint8_t* rows = FillPatternRows(shape.pattern);
        for (const PixelRect& r : shape.rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                ForEachDotRun(rows[(y - p.patternY) & 7], p.patternX, r.x, r.x + r.w,
                              [&](int from, int to) { c.Rect(from, y, to - from, 1); });
        c << "f\n";
    }

    // Each distinct row of the pattern as a dashed line one pixel wide along
    // the region's rows that use it, under the region as a clip.
    void PatternDashes(Content& c, const VectorPicture& p, const VectorShape& shape) {
        c << "q\n";
        for (const PixelRect& r : shape.rects) c.Rect(r.x, r.y, r.w, r.h);
        c << "W n\n1 w 0 J ";
        c.Rgb(Rgb(shape.colour, p), "RG");
        const uint8_t* rows = FillPatternRows(shape.pattern);
        bool done[256] = {};
        for (int k = 0; k < 8; ++k) {
            const uint8_t bits = rows[k];
            if (bits == 0 || done[bits]) continue;
            done[bits] = true;
            const int start = DashStart(bits);
            DashArray(c, bits, start);
            const int origin = p.patternX + start;
            for (const PixelRect& r : shape.rects)
                for (int y = r.y; y < r.y + r.h; ++y) {
                    if (rows[(y - p.patternY) & 7] != bits) continue;
                    // The line reaches back to where its dashes start.
                    const int from = r.x - (((r.x - origin) % 8) + 8) % 8;
                    c << from << " ";
                    c.Half(2 * y + 1) << " m " << r.x + r.w << " ";
                    c.Half(2 * y + 1) << " l\n";
                }
            c << "S\n";
        }
        c << "Q\n";
    }

    // Where a pattern row's dashes start: a dot that follows a gap, or dot 0
    // of a row all dots.
    static int DashStart(uint8_t bits) {
        int start = 0;
        while (bits != 0xFF && !(PatternDot(bits, start) && !PatternDot(bits, start - 1))) ++start;
        return start;
    }

    // The row's dash array from dot start on: the lengths of its runs of
    // dots and gaps in turn, once round the row (empty for a full row).
    static void DashArray(Content& c, uint8_t bits, int start) {
        c << "[";
        if (bits != 0xFF)
            for (int n = 0; n < 8;) {
                const bool on = PatternDot(bits, start + n);
                int len = 0;
                for (; n < 8 && PatternDot(bits, start + n) == on; ++n) ++len;
                c << len << " ";
            }
        c << "] 0 d\n";
    }

    int WritePage(const PdfPage& page) {
        const VectorPicture& p = page.picture;
        const PdfPlacement place = page.pixelWidth > 0 ? PlaceAtScale(doc_.paper, page.pixelWidth)
                                                       : PlacePicture(p.width, p.height, doc_.paper);
        Content c;
        // Pixels from the picture's top-left corner, rows downwards.
        c << "q\n";
        c.Real(place.pixelWidth) << " 0 0 ";
        c.Real(-place.pixelHeight) << " ";
        c.Real(place.x) << " ";
        c.Real(place.pageHeight - place.y) << " cm\n";
        c.Rgb(Rgb(0, p)).Rect(0, 0, p.width, p.height) << "f\n";

        for (const VectorShape& shape : p.shapes) {
            if (shape.pattern != SolidFill) {
                PatternRegion(c, p, shape);
                continue;
            }
            c.Rgb(Rgb(shape.colour, p));
            for (const PixelRect& r : shape.rects) c.Rect(r.x, r.y, r.w, r.h);
            c << "f\n";
        }
        // The text, invisible (render mode 3), each run across its cells.
        if (!p.texts.empty()) {
            c << "BT 3 Tr /T 1 Tf\n";
            for (const TextRun& t : p.texts) {
                c.Real(t.cellWidth / CourierAdvance) << " 0 0 ";
                c.Real(-static_cast<double>(t.cellHeight)) << " " << t.x << " ";
                c.Real(t.y + t.cellHeight * TextBaseline) << " Tm " << Cp437String(t.bytes) << " Tj\n";
            }
            c << "ET\n";
        }
        c << "Q\n";
        if (page.framed) {
            c << "q ";
            c.Real(FrameWidth) << " w ";
            c.Real(FrameGrey) << " G ";
            c.Real(place.x) << " ";
            c.Real(place.pageHeight - place.y - p.height * place.pixelHeight) << " ";
            c.Real(p.width * place.pixelWidth) << " ";
            c.Real(p.height * place.pixelHeight) << " re S Q\n";
        }
        // The caption, in points from the page's foot.
        c << "BT /C ";
        c.Real(CaptionSize) << " Tf 0 0 0 rg ";
        c.Real(place.captionX) << " ";
        c.Real(place.pageHeight - place.captionY) << " Td /Span << /ActualText " << TextString(page.caption)
                                                  << " >> BDC " << WinAnsiString(page.caption) << " Tj EMC ET\n";

        const int content = NewObject();
        Stream(content, "", c.text);
        const int object = NewObject();
        Begin(object);
        Content dict;
        dict << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        dict.Real(place.pageWidth) << " ";
        dict.Real(place.pageHeight) << "] /Contents " << content << " 0 R /Resources << /Font << /C "
                                    << CaptionFontObject << " 0 R /T " << TextFontObject << " 0 R >>";
        dict << " >> >>\nendobj\n";
        Put(dict.text);
        return object;
    }

    CheckedFile& file_;
    const PdfDocument& doc_;
    bool ok_ = true;
    long offset_ = 0;
    int next_ = FirstFreeObject;
    std::vector<long> offsets_;
};

}  // namespace

bool WriteVectorPdf(const std::string& hostPath, const PdfDocument& doc, std::string& reason) {
    CheckedFile file;
    if (!file.Open(hostPath)) {
        reason = file.Reason();
        return false;
    }
    PdfWriter writer(file, doc);
    const bool written = writer.Write();
    const bool closed = file.Close();
    if (!written || !closed) {
        reason = file.Failed() ? file.Reason() : "the PDF cannot be made";
        return false;
    }
    return true;
}
