// The vector pictures (see vector_picture.h). Each record is drawn by the
// kernel as the repaint draws it; the pixels it changed inside its reach
// (the box it can write, an outline's sides alone, a filled box's inside
// only where its fill is held), and the rows its fill wrote, become the
// record's shapes.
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

// Columns left..right of a row, both included.
struct Window {
    int left, right;
};

// Rows top..bottom, each the same few windows, in order and apart.
struct Band {
    int top, bottom;
    int count;
    int across;   // the windows' pixels in a row, once they are made
    std::array<Window, 5> at;

    void Count() {
        across = 0;
        for (int k = 0; k < count; ++k) across += at[k].right - at[k].left + 1;
    }
    size_t Pixels() const { return static_cast<size_t>(across) * static_cast<size_t>(bottom - top + 1); }
};

// The widest window read down its columns, and the fewest rows: a shorter
// band costs less row by row.
constexpr int NarrowWindow = 4;
constexpr int TallBand = 64;

// The rectangles a picture holds before it looks for those later ones hide
// (about 32 MB of them).
constexpr size_t HiddenCheck = size_t{1} << 21;

// A run of changed pixels of one colour down a column, and its rectangle.
struct ColumnRun {
    int top, bottom;
    uint8_t colour;
    size_t index;   // in its colour's rectangles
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
    void Before(const VectorRecord& w, int16_t originX, int16_t originY, const ViewPortType& fillArea,
                const uint8_t* surface, int stride) override {
        ViewPortType vp{};
        GetViewSettings(vp);
        viewX_ = vp.x1;
        viewY_ = vp.y1;
        originX_ = originX;
        originY_ = originY;
        Reach(SeenFrom(w, originX, originY), vp, fillArea);
        size_t reachPixels = 0;
        for (const Band& b : bands_) reachPixels += b.Pixels();
        before_.resize(reachPixels);
        uint8_t* into = before_.data();
        for (const Band& b : bands_)
            for (int y = b.top; y <= b.bottom; ++y) {
                const uint8_t* row = surface + static_cast<ptrdiff_t>(y) * stride;
                for (int k = 0; k < b.count; ++k) {
                    const int n = b.at[k].right - b.at[k].left + 1;
                    if (n <= NarrowWindow) {
                        for (int i = 0; i < n; ++i) into[i] = row[b.at[k].left + i];
                    } else {
                        std::memcpy(into, row + b.at[k].left, static_cast<size_t>(n));
                    }
                    into += n;
                }
            }
        spans_.clear();
        SetFillSpanSink(&spans_);
    }

    void After(const VectorRecord& w, const uint8_t* surface, int stride) override {
        SetFillSpanSink(nullptr);
        // The fill's rows in order, to leave them out of the changed pixels.
        SortSpans();
        if (!bands_.empty()) TakeChangedPixels(surface, stride);
        if (!spans_.empty()) TakeFill();
        if (rectCount_ >= compactAt_) DropHidden();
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
        // What later records hid is left out of a large picture.
        if (rectCount_ >= HiddenCheck / 4) DropHidden();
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
        taken_ = {};
        rectCount_ = 0;
        compactAt_ = HiddenCheck;
        TakeText(left, top, width, height, out);
    }

private:
    // The pixels the record can write, in surface coordinates, as bands of
    // rows each with the same columns: its extent; a rectangle's sides alone
    // and a filled box's with its inside held to the fill's area (a box over
    // the whole sheet changes its page's part and its outline, nothing more);
    // for a slanting line, a band a row around where it crosses the row
    // (three pixels to spare each side, for a thick line and the steps of
    // its walk).
    void Reach(const VectorRecord& seen, const ViewPortType& vp, const ViewPortType& fillArea) {
        bands_.clear();
        auto onSurface = [&](const RecordBox& b) {
            return Box{b.left + vp.x1, b.top + vp.y1, b.right + vp.x1, b.bottom + vp.y1};
        };
        Box boxes[5];
        int count = 0;
        if (seen.kind == KindRectangle || seen.kind == KindFilledBox) {
            const RecordSides sides = SidesOf(seen);
            for (const RecordBox& side : sides.at) boxes[count++] = onSurface(side);
            if (seen.kind == KindFilledBox) {
                const Box in = onSurface(FilledBoxInside(seen.x1, seen.y1, seen.x2, seen.y2));
                boxes[count++] = Box{std::max(in.x1, fillArea.x1), std::max(in.y1, fillArea.y1),
                                     std::min(in.x2, fillArea.x2), std::min(in.y2, fillArea.y2)};
            }
        } else if (seen.kind == KindLine && seen.y1 != seen.y2 && seen.x1 != seen.x2) {
            SlantingLine(seen, vp);
            return;
        } else if (RecordRing ring{}; RingOf(seen, ring) && LargeRing(ring)) {
            RingRows(seen, ring, vp);
            return;
        } else {
            boxes[count++] = onSurface(ExtentOf(seen));
        }
        for (int i = 0; i < count; ++i) {
            Box& b = boxes[i];
            b = Box{std::max(b.x1, vp.x1), std::max(b.y1, vp.y1), std::min(b.x2, vp.x2), std::min(b.y2, vp.y2)};
        }
        BandsOf(boxes, count);
    }

    // The union of a few boxes as bands: split at every box's top and below
    // its bottom, each band's columns the boxes it crosses, joined where they
    // meet, left to right.
    void BandsOf(const Box* boxes, int count) {
        int edges[10];
        int n = 0;
        auto addEdge = [&](int y) {
            int k = n;
            for (; k > 0 && edges[k - 1] >= y; --k)
                if (edges[k - 1] == y) return;
            for (int m = n; m > k; --m) edges[m] = edges[m - 1];
            edges[k] = y;
            ++n;
        };
        for (int i = 0; i < count; ++i) {
            if (boxes[i].Empty()) continue;
            addEdge(boxes[i].y1);
            addEdge(boxes[i].y2 + 1);
        }
        for (int e = 0; e + 1 < n; ++e) {
            // Made in place: a band is written once and read twice per record.
            Band& band = bands_.emplace_back();
            band.top = edges[e];
            band.bottom = edges[e + 1] - 1;
            for (int i = 0; i < count; ++i) {
                const Box& b = boxes[i];
                if (b.Empty() || b.y1 > band.top || b.y2 < band.top) continue;
                int k = band.count++;
                // Kept in order of the left edge as they come.
                while (k > 0 && band.at[k - 1].left > b.x1) {
                    band.at[k] = band.at[k - 1];
                    --k;
                }
                band.at[k] = Window{b.x1, b.x2};
            }
            if (band.count == 0) {
                bands_.pop_back();
                continue;
            }
            int joined = 0;
            for (int k = 1; k < band.count; ++k) {
                if (band.at[k].left <= band.at[joined].right + 1) band.at[joined].right = std::max(band.at[joined].right, band.at[k].right);
                else band.at[++joined] = band.at[k];
            }
            band.count = joined + 1;
            band.Count();
        }
    }

    void SlantingLine(const VectorRecord& seen, const ViewPortType& vp) {
        const RecordBox e = ExtentOf(seen);
        const Box box{std::max(e.left + vp.x1, vp.x1), std::max(e.top + vp.y1, vp.y1), std::min(e.right + vp.x1, vp.x2),
                      std::min(e.bottom + vp.y1, vp.y2)};
        if (box.Empty()) return;
        const double ax = seen.x1 + vp.x1, ay = seen.y1 + vp.y1;
        const double bx = seen.x2 + vp.x1, by = seen.y2 + vp.y1;
        constexpr int Spare = 3;
        const double top = std::min(ay, by), bottom = std::max(ay, by);
        auto xAt = [&](double y) { return ax + (std::clamp(y, top, bottom) - ay) * (bx - ax) / (by - ay); };
        for (int y = box.y1; y <= box.y2; ++y) {
            const double xa = xAt(y - 0.5), xb = xAt(y + 0.5);
            const int left = std::max(box.x1, static_cast<int>(std::floor(std::min(xa, xb))) - Spare);
            const int right = std::min(box.x2, static_cast<int>(std::ceil(std::max(xa, xb))) + Spare);
            if (left > right) continue;
            Band& band = bands_.emplace_back();
            band.top = band.bottom = y;
            band.count = 1;
            band.across = right - left + 1;
            band.at[0] = Window{left, right};
        }
    }

    // Every shape paints all of its rectangles, so a rectangle whose every
    // pixel a later one paints again shows nothing: records drawn over and
    // over in the same place (rings, boxes) would otherwise keep all their
    // layers. Once the shapes hold many rectangles they are gone through
    // from the last back, each taking the pixels no later one took; one
    // that takes none is dropped, a shape left empty with it.
    void DropHidden() {
        Box all{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const VectorShape& s : shapes_)
            for (const PixelRect& r : s.rects) {
                all.x1 = std::min(all.x1, r.x);
                all.y1 = std::min(all.y1, r.y);
                all.x2 = std::max(all.x2, r.x + r.w - 1);
                all.y2 = std::max(all.y2, r.y + r.h - 1);
            }
        const size_t across = static_cast<size_t>(all.x2 - all.x1 + 1);
        taken_.assign(across * static_cast<size_t>(all.y2 - all.y1 + 1), 0);
        for (size_t i = shapes_.size(); i-- > 0;)
            for (size_t k = shapes_[i].rects.size(); k-- > 0;) {
                PixelRect& r = shapes_[i].rects[k];
                uint8_t* row = taken_.data() + static_cast<size_t>(r.y - all.y1) * across + static_cast<size_t>(r.x - all.x1);
                const size_t n = static_cast<size_t>(r.w);
                bool shows = false;
                for (int y = 0; y < r.h; ++y, row += across)
                    for (size_t x = 0; x < n; ++x) {
                        shows |= row[x] == 0;
                        row[x] = 1;
                    }
                if (!shows) r.w = 0;   // to be dropped
            }
        size_t keptShapes = 0;
        rectCount_ = 0;
        for (size_t i = 0; i < shapes_.size(); ++i) {
            VectorShape& s = shapes_[i];
            const auto end = std::remove_if(s.rects.begin(), s.rects.end(), [](const PixelRect& r) { return r.w == 0; });
            s.rects.erase(end, s.rects.end());
            rectCount_ += s.rects.size();
            if (s.rects.empty()) continue;
            if (keptShapes != i) shapes_[keptShapes] = std::move(s);
            ++keptShapes;
        }
        shapes_.resize(keptShapes);
        compactAt_ = std::max(HiddenCheck, 2 * rectCount_);
    }

    // A ring's rows from its middle row down (those above mirror them): the
    // rings of the last few radii are kept, for records drawn again and again.
    const std::vector<RingRow>& RowsOf(const RecordRing& ring) {
        for (const KeptRing& kept : ringRows_)
            if (kept.xr == ring.xr && kept.yr == ring.yr) return kept.rows;
        KeptRing& into = ringRows_[nextRingRows_++ % ringRows_.size()];
        into.xr = ring.xr;
        into.yr = ring.yr;
        into.rows.clear();
        for (int dy = 0; dy <= ring.yr + 1; ++dy) into.rows.push_back(RingRowAt(ring, dy));
        return into.rows;
    }

    // A ring whose box is cheaper read whole than row by row is read whole.
    static bool LargeRing(const RecordRing& ring) { return ring.xr >= 16 && ring.yr >= 16; }

    // A large ring's rows: on each, the columns its curve can take left and
    // right of the centre, one window where they meet; rows with the same
    // windows one band.
    void RingRows(const VectorRecord& seen, const RecordRing& ring, const ViewPortType& vp) {
        const RecordBox e = ExtentOf(seen);
        const Box box{std::max(e.left + vp.x1, vp.x1), std::max(e.top + vp.y1, vp.y1), std::min(e.right + vp.x1, vp.x2),
                      std::min(e.bottom + vp.y1, vp.y2)};
        if (box.Empty()) return;
        const int cx = ring.x + vp.x1, cy = ring.y + vp.y1;
        const std::vector<RingRow>& rows = RowsOf(ring);
        for (int y = box.y1; y <= box.y2; ++y) {
            const size_t d = static_cast<size_t>(std::abs(y - cy));
            if (d >= rows.size()) continue;
            const RingRow row = rows[d];
            if (row.outer < row.inner) continue;
            Band band{};
            band.top = band.bottom = y;
            auto add = [&](int left, int right) {
                left = std::max(left, box.x1);
                right = std::min(right, box.x2);
                if (left <= right) band.at[band.count++] = Window{left, right};
            };
            if (row.inner == 0) {
                add(cx - row.outer, cx + row.outer);
            } else {
                add(cx - row.outer, cx - row.inner);
                add(cx + row.inner, cx + row.outer);
            }
            if (band.count == 0) continue;
            band.Count();
            if (!bands_.empty()) {
                Band& last = bands_.back();
                if (last.bottom + 1 == y && last.count == band.count &&
                    std::equal(band.at.begin(), band.at.begin() + band.count, last.at.begin(),
                               [](const Window& a, const Window& b) { return a.left == b.left && a.right == b.right; })) {
                    last.bottom = y;
                    continue;
                }
            }
            bands_.push_back(band);
        }
    }

    // The fill's rows in order, top to bottom and each row left to right:
    // as a scanline fill leaves them they come in the order its walk took,
    // so they are counted into their rows first, each row a handful.
    void SortSpans() {
        if (std::is_sorted(spans_.begin(), spans_.end(), SpanBefore{})) return;
        int top = INT_MAX, bottom = INT_MIN;
        for (const FillSpan& s : spans_) {
            top = std::min(top, s.y);
            bottom = std::max(bottom, s.y);
        }
        rowStarts_.assign(static_cast<size_t>(bottom - top + 2), 0);
        for (const FillSpan& s : spans_) ++rowStarts_[static_cast<size_t>(s.y - top + 1)];
        for (size_t r = 1; r < rowStarts_.size(); ++r) rowStarts_[r] += rowStarts_[r - 1];
        sorted_.resize(spans_.size());
        for (const FillSpan& s : spans_) sorted_[rowStarts_[static_cast<size_t>(s.y - top)]++] = s;
        // rowStarts_[r] now ends row r, so row r begins where row r - 1 ended.
        size_t from = 0;
        for (size_t r = 0; r + 1 < rowStarts_.size(); ++r) {
            std::sort(sorted_.begin() + static_cast<ptrdiff_t>(from), sorted_.begin() + static_cast<ptrdiff_t>(rowStarts_[r]),
                      SpanBefore{});
            from = rowStarts_[r];
        }
        spans_.swap(sorted_);
    }

    struct SpanBefore {
        bool operator()(const FillSpan& a, const FillSpan& b) const { return a.y != b.y ? a.y < b.y : a.left < b.left; }
    };

    // A region in the order drawn: one region with the one before when they
    // have the same paint.
    void AddShape(uint8_t colour, uint8_t pattern, const std::vector<PixelRect>& rects) {
        rectCount_ += rects.size();
        if (!shapes_.empty() && shapes_.back().colour == colour && shapes_.back().pattern == pattern) {
            auto& into = shapes_.back().rects;
            into.insert(into.end(), rects.begin(), rects.end());
        } else {
            shapes_.push_back(VectorShape{colour, pattern, rects});
        }
    }

    void TakeChangedPixels(const uint8_t* surface, int stride) {
        const uint8_t* was = before_.data();
        size_t fill = 0;  // the first fill row not above the band being read
        bool columns = false;
        for (const Band& b : bands_) {
            while (fill < spans_.size() && spans_[fill].y < b.top) ++fill;
            const bool filled = fill < spans_.size() && spans_[fill].y <= b.bottom;
            if (!filled && b.bottom - b.top + 1 >= TallBand && Narrow(b)) {
                TakeColumns(b, surface, stride, was);
                columns = true;
            } else {
                TakeRows(b, surface, stride, was, fill);
            }
            was += b.Pixels();
        }
        for (size_t c = 0; c < 16; ++c) {
            mergers_[c].Finish();
            if (rects_[c].empty()) continue;
            if (columns) JoinDown(rects_[c]);
            AddShape(static_cast<uint8_t>(c), SolidFill, rects_[c]);
            rects_[c].clear();
        }
    }

    // Rectangles of one colour of one record, one standing on another with
    // the same columns, as one: where a side read down its columns meets
    // the part of it read row by row beside a fill.
    static void JoinDown(std::vector<PixelRect>& rects) {
        if (rects.size() < 2) return;
        std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
            if (a.x != b.x) return a.x < b.x;
            if (a.w != b.w) return a.w < b.w;
            return a.y < b.y;
        });
        size_t kept = 0;
        for (size_t i = 1; i < rects.size(); ++i) {
            PixelRect& last = rects[kept];
            const PixelRect& r = rects[i];
            if (r.x == last.x && r.w == last.w && r.y == last.y + last.h) last.h += r.h;
            else rects[++kept] = r;
        }
        rects.resize(kept + 1);
    }

    // A band of a few columns only, such as a rectangle's side: read down
    // its columns, where a run of one colour is one rectangle (row by row
    // it would be a span on every row).
    static bool Narrow(const Band& b) {
        for (int k = 0; k < b.count; ++k)
            if (b.at[k].right - b.at[k].left + 1 > NarrowWindow) return false;
        return true;
    }

    void TakeColumns(const Band& b, const uint8_t* surface, int stride, const uint8_t* was) {
        const int across = b.across;
        int offset = 0;   // of the window's first column in a row of the band
        for (int k = 0; k < b.count; ++k) {
            const Window win = b.at[k];
            // The runs of the column before, to widen one the next column repeats.
            column_.clear();
            for (int x = win.left; x <= win.right; ++x, ++offset) {
                size_t before = 0;
                const size_t last = column_.size();
                auto take = [&](int top, int bottom, uint8_t c) {
                    std::vector<PixelRect>& into = rects_[c & 15];
                    while (before < last && column_[before].top < top) ++before;
                    if (before < last && column_[before].top == top && column_[before].bottom == bottom &&
                        column_[before].colour == c) {
                        PixelRect& r = into[column_[before].index];
                        if (r.x + r.w == x) {
                            ++r.w;
                            column_.push_back(column_[before]);
                            return;
                        }
                    }
                    column_.push_back(ColumnRun{top, bottom, c, into.size()});
                    into.push_back(PixelRect{x, top, 1, bottom - top + 1});
                };
                const uint8_t* now = surface + static_cast<ptrdiff_t>(b.top) * stride + x;
                const uint8_t* old = was + offset;
                int runTop = -1;
                uint8_t runColour = 0;
                for (int y = b.top; y <= b.bottom; ++y, now += stride, old += across) {
                    const bool changed = *now != *old;
                    if (changed && runTop >= 0 && *now == runColour) continue;
                    if (runTop >= 0) take(runTop, y - 1, runColour);
                    runTop = changed ? y : -1;
                    runColour = *now;
                }
                if (runTop >= 0) take(runTop, b.bottom, runColour);
                column_.erase(column_.begin(), column_.begin() + static_cast<ptrdiff_t>(last));
            }
        }
    }

    // A band row by row: each run of changed pixels of one colour a span,
    // passing over the pixels the fill wrote.
    void TakeRows(const Band& b, const uint8_t* surface, int stride, const uint8_t* was, size_t fill) {
        // Read once: the mergers' writes might otherwise be taken to change them.
        const FillSpan* const spans = spans_.data();
        const size_t n = spans_.size();
        for (int y = b.top; y <= b.bottom; ++y) {
            const uint8_t* row = surface + static_cast<ptrdiff_t>(y) * stride;
            while (fill < n && spans[fill].y < y) ++fill;
            size_t f = fill;
            for (int k = 0; k < b.count; ++k) {
                const Window win = b.at[k];
                const uint8_t* now = row + win.left;
                const int end = win.right - win.left + 1;
                for (int i = 0; i < end;) {
                    // Most of a record's reach is as it was: passed over
                    // eight pixels at a time, up to the first that changed.
                    while (i + 8 <= end) {
                        uint64_t a, c;
                        std::memcpy(&a, now + i, 8);
                        std::memcpy(&c, was + i, 8);
                        if (a != c) {
                            i += FirstDifferingByte(a, c);
                            break;
                        }
                        i += 8;
                    }
                    if (i >= end) break;
                    if (now[i] == was[i]) {
                        ++i;
                        continue;
                    }
                    const int x = win.left + i;
                    // Pixels the fill wrote are the fill's.
                    while (f < n && spans[f].y == y && spans[f].right < x) ++f;
                    if (f < n && spans[f].y == y && spans[f].left <= x) {
                        i = spans[f].right - win.left + 1;
                        continue;
                    }
                    const uint8_t c = now[i];
                    int j = i + 1;
                    const int stop = f < n && spans[f].y == y ? spans[f].left - win.left : end;
                    while (j < end && j < stop && now[j] == c && now[j] != was[j]) ++j;
                    mergers_[c & 15].Span(y, x, win.left + j - 1);
                    i = j;
                }
                was += end;
            }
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

    std::vector<Band> bands_;
    std::vector<ColumnRun> column_;
    std::vector<size_t> rowStarts_;
    std::vector<FillSpan> sorted_;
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
    // The rectangles the shapes hold, and how many make it worth looking
    // for hidden ones again.
    size_t rectCount_ = 0;
    size_t compactAt_ = HiddenCheck;
    struct KeptRing {
        int32_t xr = -1, yr = -1;
        std::vector<RingRow> rows;
    };
    std::array<KeptRing, 16> ringRows_;
    size_t nextRingRows_ = 0;
    std::vector<uint8_t> taken_;   // the pixels later rectangles paint, while they are looked for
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
