// The vector pictures (see vector_picture.h). Each record is drawn by the
// kernel as the repaint draws it; the pixels it changed inside the box it
// can reach, and the rows its fill wrote, become the record's shapes.
#include "pictures/vector_picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/record_geometry.h"
#include "pictures/sheet_picture.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"

namespace {

// Rows of spans in, rectangles out: a span continues the rectangle above it
// when it has the same ends. Spans come row after row, left to right.
class RectMerger {
public:
    explicit RectMerger(std::vector<PixelRect>& out) : out_(&out) {}

    void Span(int y, int left, int right) {
        if (y != row_) NextRow(y);
        const int w = right - left + 1;
        while (cursor_ < open_.size() && open_[cursor_].x < left) out_->push_back(open_[cursor_++]);
        if (cursor_ < open_.size() && open_[cursor_].x == left && open_[cursor_].w == w && open_[cursor_].y + open_[cursor_].h == y) {
            PixelRect r = open_[cursor_++];
            ++r.h;
            next_.push_back(r);
        } else {
            next_.push_back(PixelRect{left, y, w, 1});
        }
    }

    void Finish() {
        NextRow(INT_MIN);
        for (const PixelRect& r : open_) out_->push_back(r);
        open_.clear();
    }

private:
    void NextRow(int y) {
        while (cursor_ < open_.size()) out_->push_back(open_[cursor_++]);
        open_.swap(next_);
        next_.clear();
        cursor_ = 0;
        row_ = y;
    }

    std::vector<PixelRect>* out_;
    std::vector<PixelRect> open_, next_;
    size_t cursor_ = 0;
    int row_ = INT_MIN;
};

// The index of the first of eight bytes, in memory order, where two words differ.
inline int FirstDifferingByte(uint64_t a, uint64_t b) {
    const uint64_t d = a ^ b;
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(d) / 8;
    else return std::countl_zero(d) / 8;
}

struct Box {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool Empty() const { return x2 < x1 || y2 < y1; }
};

// A character record as drawn, in surface coordinates.
struct CharacterCell {
    int x, y, w, h;
    uint8_t colour;
    uint8_t character;
    uint32_t order;
};

class Collector : public RecordWatcher {
public:
    void Before(const VectorRecord& w, int16_t originX, int16_t originY, const uint8_t* surface, int stride) override {
        ViewPortType vp{};
        GetViewSettings(vp);
        viewX_ = vp.x1;
        viewY_ = vp.y1;
        originX_ = originX;
        originY_ = originY;
        // Every pixel the record can write, in viewport coordinates.
        const RecordBox reach = ExtentOf(SeenFrom(w, originX, originY));
        box_ = Box{reach.left, reach.top, reach.right, reach.bottom};
        box_.x1 = std::max(box_.x1 + vp.x1, vp.x1);
        box_.x2 = std::min(box_.x2 + vp.x1, vp.x2);
        box_.y1 = std::max(box_.y1 + vp.y1, vp.y1);
        box_.y2 = std::min(box_.y2 + vp.y1, vp.y2);
        if (!box_.Empty()) {
            Windows(w, vp);
            const int bw = box_.x2 - box_.x1 + 1;
            before_.resize(static_cast<size_t>(bw) * static_cast<size_t>(box_.y2 - box_.y1 + 1));
            for (int y = box_.y1; y <= box_.y2; ++y) {
                const Window& win = windows_[static_cast<size_t>(y - box_.y1)];
                if (win.left <= win.right)
                    std::copy_n(surface + static_cast<ptrdiff_t>(y) * stride + win.left, win.right - win.left + 1,
                                before_.begin() + static_cast<ptrdiff_t>(y - box_.y1) * bw + (win.left - box_.x1));
            }
        }
        spans_.clear();
        SetFillSpanSink(&spans_);
    }

    void After(const VectorRecord& w, const uint8_t* surface, int stride) override {
        SetFillSpanSink(nullptr);
        // The fill's rows in order, to leave them out of the changed pixels.
        std::sort(spans_.begin(), spans_.end(),
                  [](const FillSpan& a, const FillSpan& b) { return a.y != b.y ? a.y < b.y : a.left < b.left; });
        if (!box_.Empty()) TakeChangedPixels(surface, stride);
        if (!spans_.empty()) TakeFill();
        if (w.kind == KindCharacter) {
            // Drawn only when its corner lies inside the view (DrawRecord).
            const RecordBox cell = ExtentOf(SeenFrom(w, originX_, originY_));
            if (cell.left >= 0 && cell.top >= 0)
                cells_.push_back(CharacterCell{cell.left + viewX_, cell.top + viewY_, cell.right - cell.left + 1,
                                               cell.bottom - cell.top + 1, static_cast<uint8_t>(GetColor()),
                                               w.character, static_cast<uint32_t>(cells_.size())});
        }
    }

    // The shapes and text inside the picture of width x height from the
    // surface's (left, top), in the picture's coordinates.
    void Finish(int left, int top, int width, int height, VectorPicture& out) {
        out.width = width;
        out.height = height;
        out.patternX = -(left & 7);
        out.patternY = -(top & 7);
        out.shapes.clear();
        for (VectorShape& s : shapes_) {
            size_t kept = 0;
            for (const PixelRect& r : s.rects) {
                const int x1 = std::max(r.x - left, 0), y1 = std::max(r.y - top, 0);
                const int x2 = std::min(r.x + r.w - left, width), y2 = std::min(r.y + r.h - top, height);
                if (x1 < x2 && y1 < y2) s.rects[kept++] = PixelRect{x1, y1, x2 - x1, y2 - y1};
            }
            s.rects.resize(kept);
            if (kept == 0) continue;
            // Regions of one paint drawn one after the other are one region.
            if (!out.shapes.empty() && out.shapes.back().colour == s.colour && out.shapes.back().pattern == s.pattern) {
                auto& rects = out.shapes.back().rects;
                rects.insert(rects.end(), s.rects.begin(), s.rects.end());
            } else {
                out.shapes.push_back(std::move(s));
            }
        }
        shapes_.clear();
        TakeText(left, top, width, height, out);
    }

private:
    // The columns of each row of the box the record can reach: all of them,
    // but for a slanting line those around where it crosses the row (three
    // pixels to spare each side, for a thick line and the steps of its walk).
    void Windows(const VectorRecord& w, const ViewPortType& vp) {
        windows_.assign(static_cast<size_t>(box_.y2 - box_.y1 + 1), Window{box_.x1, box_.x2});
        if (w.kind != KindLine) return;
        const RecordPoints ends = PointsOf(SeenFrom(w, originX_, originY_));
        const double ax = ends.at[0].x + vp.x1, ay = ends.at[0].y + vp.y1;
        const double bx = ends.at[1].x + vp.x1, by = ends.at[1].y + vp.y1;
        if (ay == by) return;
        constexpr int Spare = 3;
        const double top = std::min(ay, by), bottom = std::max(ay, by);
        auto xAt = [&](double y) { return ax + (std::clamp(y, top, bottom) - ay) * (bx - ax) / (by - ay); };
        for (int y = box_.y1; y <= box_.y2; ++y) {
            const double xa = xAt(y - 0.5), xb = xAt(y + 0.5);
            Window& win = windows_[static_cast<size_t>(y - box_.y1)];
            win.left = std::max(box_.x1, static_cast<int>(std::floor(std::min(xa, xb))) - Spare);
            win.right = std::min(box_.x2, static_cast<int>(std::ceil(std::max(xa, xb))) + Spare);
        }
    }

    // A region in the order drawn: one region with the one before when they
    // have the same paint.
    void AddShape(uint8_t colour, uint8_t pattern, const std::vector<PixelRect>& rects) {
        if (!shapes_.empty() && shapes_.back().colour == colour && shapes_.back().pattern == pattern) {
            auto& into = shapes_.back().rects;
            into.insert(into.end(), rects.begin(), rects.end());
        } else {
            shapes_.push_back(VectorShape{colour, pattern, rects});
        }
    }

    void TakeChangedPixels(const uint8_t* surface, int stride) {
        auto& rects = rects_;
        auto& mergers = mergers_;
        const int bw = box_.x2 - box_.x1 + 1;
        size_t fill = 0;  // the first fill row not above the row being read
        for (int y = box_.y1; y <= box_.y2; ++y) {
            const uint8_t* now = surface + static_cast<ptrdiff_t>(y) * stride + box_.x1;
            const uint8_t* was = before_.data() + static_cast<ptrdiff_t>(y - box_.y1) * bw;
            while (fill < spans_.size() && spans_[fill].y < y) ++fill;
            size_t f = fill;
            const Window& win = windows_[static_cast<size_t>(y - box_.y1)];
            const int end = win.right - box_.x1 + 1;
            for (int i = win.left - box_.x1; i < end;) {
                // Most of a record's box is as it was: passed over eight
                // pixels at a time, up to the first that changed.
                while (i + 8 <= end) {
                    uint64_t a, b;
                    std::memcpy(&a, now + i, 8);
                    std::memcpy(&b, was + i, 8);
                    if (a != b) {
                        i += FirstDifferingByte(a, b);
                        break;
                    }
                    i += 8;
                }
                if (i >= end) break;
                if (now[i] == was[i]) {
                    ++i;
                    continue;
                }
                const int x = box_.x1 + i;
                // Pixels the fill wrote are the fill's.
                while (f < spans_.size() && spans_[f].y == y && spans_[f].right < x) ++f;
                if (f < spans_.size() && spans_[f].y == y && spans_[f].left <= x) {
                    i = spans_[f].right - box_.x1 + 1;
                    continue;
                }
                const uint8_t c = now[i];
                int j = i + 1;
                const int stop = f < spans_.size() && spans_[f].y == y ? spans_[f].left - box_.x1 : end;
                while (j < end && j < stop && now[j] == c && now[j] != was[j]) ++j;
                mergers[c & 15].Span(y, x, box_.x1 + j - 1);
                i = j;
            }
        }
        for (size_t c = 0; c < 16; ++c) {
            mergers[c].Finish();
            if (rects[c].empty()) continue;
            AddShape(static_cast<uint8_t>(c), SolidFill, rects[c]);
            rects[c].clear();
        }
    }

    void TakeFill() {
        // One record fills once, in one style; a pattern all dots or none is a plain colour.
        const FillSpan& first = spans_.front();
        VectorShape shape{first.colour, first.pattern, {}};
        const uint8_t* rows = FillPatternRows(first.pattern);
        bool all = true, none = true;
        for (int i = 0; i < 8; ++i) {
            all = all && rows[i] == 0xFF;
            none = none && rows[i] == 0;
        }
        if (none || shape.colour == 0) shape = VectorShape{0, SolidFill, {}};
        else if (all) shape.pattern = SolidFill;
        RectMerger& merger = mergers_[0];
        for (const FillSpan& s : spans_) merger.Span(s.y, s.left, s.right);
        merger.Finish();
        AddShape(shape.colour, shape.pattern, rects_[0]);
        rects_[0].clear();
    }

    void TakeText(int left, int top, int width, int height, VectorPicture& out) {
        std::vector<CharacterCell> cells;
        for (CharacterCell c : cells_) {
            c.x -= left;
            c.y -= top;
            if (c.x >= 0 && c.y >= 0 && c.x < width && c.y < height) cells.push_back(c);
        }
        std::sort(cells.begin(), cells.end(), [](const CharacterCell& a, const CharacterCell& b) {
            if (a.y != b.y) return a.y < b.y;
            if (a.x != b.x) return a.x < b.x;
            return a.order < b.order;
        });
        out.texts.clear();
        for (size_t i = 0; i < cells.size(); ++i) {
            // A character drawn again in the same cell stands for the one before.
            if (i + 1 < cells.size() && cells[i + 1].x == cells[i].x && cells[i + 1].y == cells[i].y) continue;
            const CharacterCell& c = cells[i];
            if (!out.texts.empty()) {
                TextRun& t = out.texts.back();
                if (t.y == c.y && t.cellHeight == c.h && t.cellWidth == c.w &&
                    t.x + t.cellWidth * static_cast<int>(t.bytes.size()) == c.x) {
                    t.bytes.push_back(static_cast<char>(c.character));
                    continue;
                }
            }
            out.texts.push_back(TextRun{c.x, c.y, c.w, c.h, c.colour, std::string(1, static_cast<char>(c.character))});
        }
    }

    struct Window {
        int left, right;
    };

    Box box_;
    std::vector<Window> windows_;
    // Each colour's rectangles of the record being taken, and their mergers.
    std::array<std::vector<PixelRect>, 16> rects_;
    std::array<RectMerger, 16> mergers_{RectMerger(rects_[0]),  RectMerger(rects_[1]),  RectMerger(rects_[2]),
                                        RectMerger(rects_[3]),  RectMerger(rects_[4]),  RectMerger(rects_[5]),
                                        RectMerger(rects_[6]),  RectMerger(rects_[7]),  RectMerger(rects_[8]),
                                        RectMerger(rects_[9]),  RectMerger(rects_[10]), RectMerger(rects_[11]),
                                        RectMerger(rects_[12]), RectMerger(rects_[13]), RectMerger(rects_[14]),
                                        RectMerger(rects_[15])};
    int viewX_ = 0, viewY_ = 0;
    int16_t originX_ = 0, originY_ = 0;
    std::vector<uint8_t> before_;
    std::vector<FillSpan> spans_;
    std::vector<VectorShape> shapes_;
    std::vector<CharacterCell> cells_;
};

// Relative luminance of an RGB colour (sRGB), and the contrast of two.
double Luminance(uint32_t rgb) {
    auto channel = [](uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

// What a colour shows on white paper: at least this contrast with the paper.
constexpr double PaperContrast = 3.0;

uint32_t OnPaper(uint32_t rgb) {
    if (rgb == 0xFFFFFF || rgb == 0xAAAAAA) return 0x000000;
    for (int k = 64; k > 0; --k) {
        auto part = [&](int shift) { return ((((rgb >> shift) & 0xFF) * static_cast<uint32_t>(k)) / 64) << shift; };
        const uint32_t darker = part(16) | part(8) | part(0);
        if (1.05 / (Luminance(darker) + 0.05) >= PaperContrast) return darker;
    }
    return 0x000000;
}

}  // namespace

void VectorView(int16_t col, int16_t row, VectorPicture& out) {
    Collector collector;
    Picture picture;
    RenderView(col, row, picture, &collector);
    collector.Finish(picture.left, picture.top, picture.width, picture.height, out);
    out.twoColour = picture.twoColour;
}

void VectorSheet(VectorPicture& out) {
    Collector collector;
    Picture picture;
    RenderSheet(picture, &collector);
    collector.Finish(picture.left, picture.top, picture.width, picture.height, out);
    out.twoColour = picture.twoColour;
}

int TileTop(const VectorPicture& picture) {
    int top = picture.patternY;
    while (top % 5 != 0) top -= 8;
    return top;
}

std::vector<PixelRect> TileDots(int pattern) {
    std::vector<PixelRect> dots;
    const uint8_t* rows = FillPatternRows(pattern);
    for (int y = 0; y < TileRows; ++y)
        ForEachDotRun(rows[y & 7], 0, 0, 8, [&](int from, int to) { dots.push_back(PixelRect{from, y, to - from, 1}); });
    return dots;
}

std::vector<PagePosition> PagesWithRecords() {
    constexpr int Columns = static_cast<int>(std::size(PageXTable)) - 1;
    constexpr int Rows = static_cast<int>(std::size(PageYTable)) - 1;
    std::vector<bool> held(static_cast<size_t>(Columns * Rows), false);
    for (uint16_t i = 1; i <= UsedCount; ++i) {
        const VectorRecord* w = Drawing[i];
        if (w == nullptr || w->kind == 0) continue;
        if (w->pageCol < 1 || w->pageCol > Columns || w->pageRow < 1 || w->pageRow > Rows) continue;
        held[static_cast<size_t>((w->pageRow - 1) * Columns + (w->pageCol - 1))] = true;
    }
    std::vector<PagePosition> pages;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c)
            if (held[static_cast<size_t>((r - 1) * Columns + (c - 1))])
                pages.push_back(PagePosition{static_cast<int16_t>(c), static_cast<int16_t>(r)});
    return pages;
}

uint32_t SchemeRgb(uint8_t colour, bool twoColour, ColourScheme scheme) {
    const uint32_t shown = ShownRgb(colour, twoColour);
    if (scheme == ColourScheme::Screen) return shown;
    if ((twoColour ? colour & 1 : colour & 15) == 0) return 0xFFFFFF;
    return OnPaper(shown);
}
