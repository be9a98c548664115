// The part finder (part_finder.h). Each record gets a value that does not
// change when the record is moved: its bytes without its coordinates and
// page stamps, the span between its points, and how far its first point
// lies from the record before it. A run's hash is the polynomial of those
// values (the first record's without the step from the one before), so the
// hash of every run of a given length comes from prefix sums in constant
// time. A hit is checked record by record before it counts.
#include "circuit/part_finder.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "circuit/moved_records.h"

namespace {

constexpr uint64_t Base = 0x100000001B3ull;   // odd, so its powers never vanish mod 2^64

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

// The record's bytes that moving it leaves alone, as one value.
uint64_t ShapeValue(const VectorRecord& r) {
    VectorRecord s = r;
    ClearPlace(s);
    uint8_t bytes[VectorRecordSize];
    EncodeVectorRecord(s, bytes);
    uint64_t h = 0xCBF29CE484222325ull;
    for (uint8_t b : bytes) h = (h ^ b) * 0x100000001B3ull;
    const RecordPoints p = PointsOf(r);
    for (int i = 1; i < p.count; ++i)
        h = Mix(h, (static_cast<uint64_t>(static_cast<uint16_t>(p.at[i].x - p.at[0].x)) << 16) |
                       static_cast<uint16_t>(p.at[i].y - p.at[0].y));
    return h;
}

uint64_t StepValue(const VectorRecord& r, const VectorRecord& before) {
    const CircuitPoint a = FirstPoint(r), b = FirstPoint(before);
    return (static_cast<uint64_t>(static_cast<uint16_t>(a.x - b.x)) << 16) | static_cast<uint16_t>(a.y - b.y);
}

// The values of a run of records: shape[i], and step[i] = shape and the
// step from record i - 1 (step[0] is unused).
struct RunValues {
    std::vector<uint64_t> shape, step;
    std::vector<uint64_t> prefix;   // prefix[j]: the polynomial of step[0..j-1]
};

RunValues ValuesOf(const VectorRecord* records, size_t n) {
    RunValues v;
    v.shape.resize(n);
    v.step.resize(n);
    v.prefix.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        v.shape[i] = ShapeValue(records[i]);
        v.step[i] = i == 0 ? 0 : Mix(v.shape[i], StepValue(records[i], records[i - 1]));
        v.prefix[i + 1] = v.prefix[i] * Base + v.step[i];
    }
    return v;
}

// The hash of the run [i, i + len): shape[i], then step[i+1..i+len-1].
uint64_t RunHash(const RunValues& v, size_t i, size_t len, uint64_t basePower) {
    const uint64_t steps = v.prefix[i + len] - v.prefix[i + 1] * basePower;   // basePower = Base^(len-1)
    return Mix(len, v.shape[i]) * 0x9E3779B97F4A7C15ull + steps;
}

// A library as it may stand in the drawing: as drawn, or mirrored.
struct Variant {
    int library;
    PartMirror mirror;
    std::vector<VectorRecord> records;
    std::vector<CircuitPoint> pins;
    CircuitBox frame;
};

std::vector<Variant> VariantsOf(const std::vector<CircuitLibrary>& libraries) {
    std::vector<Variant> out;
    for (size_t l = 0; l < libraries.size(); ++l) {
        const CircuitLibrary& lib = libraries[l];
        if (lib.records.size() < 2) continue;
        const LibraryHeader& h = lib.header;
        const int pins = std::clamp<int>(h.pinCount, 0, MaxPins);
        const CircuitBox frame{h.captureMinX, h.captureMinY, h.captureMaxX, h.captureMaxY};
        for (PartMirror m : {PartMirror::None, PartMirror::LeftRight, PartMirror::UpDown, PartMirror::Both}) {
            Variant v{static_cast<int>(l), m, lib.records, {}, frame};
            for (int i = 0; i < pins; ++i) v.pins.push_back({h.pinX[i], h.pinY[i]});
            if (!MirrorVariant(v.records, v.pins, v.frame, m)) continue;
            // A symmetric symbol mirrored is itself: found once, as drawn.
            bool same = false;
            for (const Variant& o : out)
                if (o.library == v.library && RecordsEqual(o.records, v.records)) same = true;
            if (!same) out.push_back(std::move(v));
        }
    }
    return out;
}

// Whether records[first..] are variant's records moved by one offset, and by which.
bool MatchesAt(const VectorRecord* records, size_t first, const Variant& v, int16_t& dx, int16_t& dy) {
    const CircuitPoint a = FirstPoint(records[first]), b = FirstPoint(v.records[0]);
    dx = static_cast<int16_t>(a.x - b.x);
    dy = static_cast<int16_t>(a.y - b.y);
    for (size_t k = 0; k < v.records.size(); ++k)
        if (!IsMovedCopy(records[first + k], v.records[k], dx, dy)) return false;
    return true;
}

struct Match {
    size_t first;
    const Variant* variant;
    int16_t dx, dy;
};

}  // namespace

std::vector<PlacedPart> FindParts(const VectorRecord* records, size_t n, const std::vector<CircuitLibrary>& libraries) {
    const std::vector<Variant> variants = VariantsOf(libraries);
    // The variants by (length, hash); a bucket keeps the library order.
    std::unordered_map<uint64_t, std::vector<const Variant*>> byHash;
    std::vector<size_t> lengths;
    for (const Variant& v : variants) {
        const size_t len = v.records.size();
        const RunValues rv = ValuesOf(v.records.data(), len);
        uint64_t power = 1;
        for (size_t k = 1; k < len; ++k) power *= Base;
        byHash[RunHash(rv, 0, len, power)].push_back(&v);
        if (std::find(lengths.begin(), lengths.end(), len) == lengths.end()) lengths.push_back(len);
    }
    std::vector<Match> matches;
    if (n > 0) {
        const RunValues rv = ValuesOf(records, n);
        for (size_t len : lengths) {
            if (len > n) continue;
            uint64_t power = 1;
            for (size_t k = 1; k < len; ++k) power *= Base;
            for (size_t i = 0; i + len <= n; ++i) {
                const auto hit = byHash.find(RunHash(rv, i, len, power));
                if (hit == byHash.end()) continue;
                for (const Variant* v : hit->second) {
                    int16_t dx = 0, dy = 0;
                    if (v->records.size() == len && MatchesAt(records, i, *v, dx, dy)) {
                        matches.push_back({i, v, dx, dy});
                        break;   // the first library of the same records wins
                    }
                }
            }
        }
    }
    // The longer match first; of equal length the earlier run, then the
    // earlier library. Each record belongs to one part at most.
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.variant->records.size() != b.variant->records.size()) return a.variant->records.size() > b.variant->records.size();
        return a.first < b.first;
    });
    std::vector<bool> taken(n, false);
    std::vector<PlacedPart> parts;
    for (const Match& m : matches) {
        const size_t len = m.variant->records.size();
        if (std::any_of(taken.begin() + static_cast<std::ptrdiff_t>(m.first),
                        taken.begin() + static_cast<std::ptrdiff_t>(m.first + len), [](bool t) { return t; }))
            continue;
        std::fill(taken.begin() + static_cast<std::ptrdiff_t>(m.first), taken.begin() + static_cast<std::ptrdiff_t>(m.first + len), true);
        PlacedPart p;
        p.library = m.variant->library;
        p.mirror = m.variant->mirror;
        p.first = static_cast<uint32_t>(m.first);
        p.count = static_cast<uint32_t>(len);
        for (const CircuitPoint& pin : m.variant->pins)
            p.pins.push_back({static_cast<int16_t>(pin.x + m.dx), static_cast<int16_t>(pin.y + m.dy)});
        const CircuitBox& f = m.variant->frame;
        p.frame = {static_cast<int16_t>(f.minX + m.dx), static_cast<int16_t>(f.minY + m.dy),
                   static_cast<int16_t>(f.maxX + m.dx), static_cast<int16_t>(f.maxY + m.dy)};
        p.pageCol = records[m.first].pageCol;
        p.pageRow = records[m.first].pageRow;
        parts.push_back(std::move(p));
    }
    std::sort(parts.begin(), parts.end(), [](const PlacedPart& a, const PlacedPart& b) { return a.first < b.first; });
    return parts;
}
