// SVG documents of vector pictures (see svg_file.h). Every region is a path
// of whole-pixel rectangles (a few paths one after the other when it has very
// many), so renderers that smooth edges still meet neighbouring rectangles
// without seams.
#include "pictures/svg_file.h"

#include <charconv>
#include <algorithm>
#include <set>
#include <span>
#include <utility>

#include "pictures/checked_file.h"
#include "pictures/number_text.h"
#include "formats/host_text.h"
#include "platform/graphics.h"
#include "platform/video.h"

namespace {

// An emulated pixel's height in units of its width.
constexpr double PixelShape = static_cast<double>(ScreenWidth * MonitorShapeY) / (ScreenHeight * MonitorShapeX);
// A region of more rectangles is written as several paths one after the
// other: XML readers refuse an attribute of some ten million characters
// (libxml2's limit), and this many rectangles make at most some 230000.
constexpr size_t RectsPerPath = 8192;
// Where the invisible text's baseline lies in its cell, as a part of the cell's height.
constexpr double TextBaseline = 0.8;

class Svg {
public:
    std::string text;

    Svg& operator<<(const char* s) {
        text += s;
        return *this;
    }
    Svg& operator<<(const std::string& s) {
        text += s;
        return *this;
    }
    Svg& operator<<(int v) {
        AppendWhole(text, v);
        return *this;
    }
    Svg& Number(double v) {
        AppendFixed(text, v, 4);
        return *this;
    }
    Svg& Colour(uint32_t rgb) {
        static constexpr char Hex[] = "0123456789abcdef";
        char buf[7] = {'#'};
        for (int i = 0; i < 6; ++i) buf[1 + i] = Hex[(rgb >> (20 - 4 * i)) & 0xF];
        text.append(buf, sizeof buf);
        return *this;
    }
    // Characters of text and attribute values, escaped.
    Svg& Escaped(const std::string& s) {
        for (char c : s) {
            switch (c) {
            case '&': text += "&amp;"; break;
            case '<': text += "&lt;"; break;
            case '>': text += "&gt;"; break;
            case '"': text += "&quot;"; break;
            default: text += c; break;
            }
        }
        return *this;
    }
    // Each rectangle as "Mx yhWvHh-Wz", written a rectangle at a time.
    Svg& Rects(std::span<const PixelRect> rects) {
        char buf[80];
        for (const PixelRect& r : rects) {
            char* p = buf;
            *p++ = 'M';
            p = std::to_chars(p, buf + sizeof buf, r.x).ptr;
            *p++ = ' ';
            p = std::to_chars(p, buf + sizeof buf, r.y).ptr;
            *p++ = 'h';
            p = std::to_chars(p, buf + sizeof buf, r.w).ptr;
            *p++ = 'v';
            p = std::to_chars(p, buf + sizeof buf, r.h).ptr;
            *p++ = 'h';
            *p++ = '-';
            p = std::to_chars(p, buf + sizeof buf, r.w).ptr;
            *p++ = 'z';
            text.append(buf, static_cast<size_t>(p - buf));
        }
        return *this;
    }
};

// Names a tile both where it is defined and where a path refers to it, so the two must keep
// sharing this function.
std::string PatternId(int pattern, int colour) { return "f" + std::to_string(pattern) + "-" + std::to_string(colour); }

}  // namespace

std::string SvgDocument(const VectorPicture& p, ColourScheme scheme, const std::string& title) {
    auto rgb = [&](uint8_t colour) { return SchemeRgb(colour, p.twoColour, scheme); };
    Svg s;
    size_t rects = 0;
    for (const VectorShape& shape : p.shapes) rects += shape.rects.size();
    s.text.reserve(4096 + p.shapes.size() * 48 + rects * 20 + p.texts.size() * 160);
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << p.width << "\" height=\"";
    s.Number(p.height * PixelShape) << "\" viewBox=\"0 0 " << p.width << " ";
    s.Number(p.height * PixelShape) << "\">\n<title>";
    s.Escaped(title) << "</title>\n";

    std::set<std::pair<int, int>> patterns;
    for (const VectorShape& shape : p.shapes)
        if (shape.pattern != SolidFill) patterns.insert({shape.pattern, shape.colour});
    if (!patterns.empty()) {
        s << "<defs>\n";
        for (const auto& [pattern, colour] : patterns) {
            s << "<pattern id=\"" << PatternId(pattern, colour) << "\" patternUnits=\"userSpaceOnUse\" x=\"" << p.patternX
              << "\" y=\"" << TileTop(p) << "\" width=\"8\" height=\"" << TileRows
              << "\" shape-rendering=\"crispEdges\"><rect width=\"8\" height=\"" << TileRows << "\" fill=\"";
            s.Colour(rgb(0)) << "\"/><path fill=\"";
            s.Colour(rgb(static_cast<uint8_t>(colour))) << "\" d=\"";
            s.Rects(TileDots(pattern)) << "\"/></pattern>\n";
        }
        s << "</defs>\n";
    }

    // Edges on the pixel grid stay sharp: a renderer that smooths them would
    // blend a one-pixel line into the ground.
    s << "<g shape-rendering=\"crispEdges\" transform=\"scale(1 ";
    s.Number(PixelShape) << ")\">\n<rect width=\"" << p.width << "\" height=\"" << p.height << "\" fill=\"";
    s.Colour(rgb(0)) << "\"/>\n";
    for (const VectorShape& shape : p.shapes)
        for (size_t from = 0; from < shape.rects.size(); from += RectsPerPath) {
            s << "<path fill=\"";
            if (shape.pattern == SolidFill) s.Colour(rgb(shape.colour));
            else s << "url(#" << PatternId(shape.pattern, shape.colour) << ")";
            s << "\" d=\"";
            s.Rects(std::span(shape.rects).subspan(from, std::min(RectsPerPath, shape.rects.size() - from))) << "\"/>\n";
        }
    if (!p.texts.empty()) {
        s << "<g font-family=\"monospace\" fill-opacity=\"0\" xml:space=\"preserve\">\n";
        for (const TextRun& t : p.texts) {
            s << "<text x=\"" << t.x << "\" y=\"";
            s.Number(t.y + t.cellHeight * TextBaseline) << "\" font-size=\"" << t.cellHeight << "\" textLength=\""
                                                        << t.cellWidth * static_cast<int>(t.bytes.size())
                                                        << "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"";
            s.Colour(rgb(t.colour)) << "\">";
            s.Escaped(Cp437ToUtf8(t.bytes)) << "</text>\n";
        }
        s << "</g>\n";
    }
    s << "</g>\n</svg>\n";
    return std::move(s.text);
}

bool WriteSvgFile(const std::string& hostPath, const VectorPicture& picture, ColourScheme scheme,
                  const std::string& title, std::string& reason) {
    const std::string document = SvgDocument(picture, scheme, title);
    CheckedFile file;
    // A failed open skips the write, and the result of Close alone decides success. The reason is
    // set only on failure.
    if (file.Open(hostPath)) file.Write(document.data(), document.size());
    if (!file.Close()) {
        reason = file.Reason();
        return false;
    }
    return true;
}
