// Reading a drawing as a circuit (circuit.h): the parts, the labels, the
// wires joined into nets by the rules listed there, the names and values,
// and the electrical check's findings.
#include "circuit/circuit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "circuit/moved_records.h"
#include "formats/character_runs.h"

namespace {

// ---- the drawing's pieces -------------------------------------------------

struct Wire {
    uint32_t record;
    CircuitPoint a, b;
};

// Whether p lies on the segment a-b, end points included (exact integers).
bool OnSegment(CircuitPoint p, CircuitPoint a, CircuitPoint b) {
    const int64_t cross = static_cast<int64_t>(b.x - a.x) * (p.y - a.y) - static_cast<int64_t>(b.y - a.y) * (p.x - a.x);
    if (cross != 0) return false;
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

bool Inside(CircuitPoint p, const Wire& w) { return !(p == w.a) && !(p == w.b) && OnSegment(p, w.a, w.b); }

// Whether the segment a-b meets the box (edges included): clipped to it
// one axis at a time, in exact rational arithmetic.
bool SegmentMeetsBox(CircuitPoint a, CircuitPoint b, const CircuitBox& box) {
    // The parameter range [lo, hi] of t in 0..1 (as num/den pairs kept in
    // doubles: the coordinates are 16-bit, so doubles are exact here).
    double lo = 0, hi = 1;
    const double d[2] = {static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y)};
    const double p0[2] = {static_cast<double>(a.x), static_cast<double>(a.y)};
    const double mn[2] = {static_cast<double>(box.minX), static_cast<double>(box.minY)};
    const double mx[2] = {static_cast<double>(box.maxX), static_cast<double>(box.maxY)};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (p0[k] < mn[k] || p0[k] > mx[k]) return false;
            continue;
        }
        double t1 = (mn[k] - p0[k]) / d[k], t2 = (mx[k] - p0[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    return true;
}

int64_t BoxDistanceSquared(const CircuitBox& a, const CircuitBox& b) {
    const int dx = std::max({0, a.minX - b.maxX, b.minX - a.maxX});
    const int dy = std::max({0, a.minY - b.maxY, b.minY - a.maxY});
    return static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
}

// A grid of cells over the sheet, each listing the wires that pass through
// it, so the wires at a point are found without looking at every wire. A
// wire that would fill more cells than a sheet-long one (far-off
// coordinates, which only a damaged or hostile file holds) is kept in a
// list of its own that every look-up reads, so no drawing costs more
// memory than its wires' count allows.
class WireGrid {
public:
    static constexpr int Cell = 32;
    static constexpr int64_t MostCells = 512;
    explicit WireGrid(const std::vector<Wire>& wires) : wires_(wires) {
        for (size_t i = 0; i < wires.size(); ++i) Add(static_cast<int>(i));
    }
    // Calls f(wire index) for each wire whose cells hold any point of the box.
    template <class F>
    void Near(const CircuitBox& box, F f) const {
        for (int w : long_) f(w);
        seen_.clear();
        for (int cx = CellOf(box.minX); cx <= CellOf(box.maxX); ++cx)
            for (int cy = CellOf(box.minY); cy <= CellOf(box.maxY); ++cy) {
                const auto it = cells_.find(Key(cx, cy));
                if (it == cells_.end()) continue;
                for (int w : it->second)
                    if (seen_.insert(w).second) f(w);
            }
    }

private:
    static int CellOf(int v) { return (v >= 0 ? v : v - Cell + 1) / Cell; }
    static uint64_t Key(int cx, int cy) { return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy); }
    // The cells of each column strip the segment crosses, between the rows
    // of where it enters and leaves the strip.
    void Add(int w) {
        const Wire& s = wires_[static_cast<size_t>(w)];
        const int x0 = std::min(s.a.x, s.b.x), x1 = std::max(s.a.x, s.b.x);
        const int64_t across = (x1 - x0) / Cell + 2, down = std::abs(s.b.y - s.a.y) / Cell + 2;
        if (across + down > MostCells) {
            long_.push_back(w);
            return;
        }
        for (int cx = CellOf(x0); cx <= CellOf(x1); ++cx) {
            const int lx = std::max(x0, cx * Cell), hx = std::min(x1, cx * Cell + Cell - 1);
            int ly, hy;
            if (s.a.x == s.b.x) {
                ly = std::min(s.a.y, s.b.y);
                hy = std::max(s.a.y, s.b.y);
            } else {
                const double ya = s.a.y + static_cast<double>(s.b.y - s.a.y) * (lx - s.a.x) / (s.b.x - s.a.x);
                const double yb = s.a.y + static_cast<double>(s.b.y - s.a.y) * (hx - s.a.x) / (s.b.x - s.a.x);
                ly = static_cast<int>(std::min(ya, yb)) - 1;
                hy = static_cast<int>(std::max(ya, yb)) + 1;
            }
            for (int cy = CellOf(ly); cy <= CellOf(hy); ++cy) cells_[Key(cx, cy)].push_back(w);
        }
    }
    const std::vector<Wire>& wires_;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
    std::vector<int> long_;
    mutable std::unordered_set<int> seen_;
};

// Disjoint sets over the wires and pins.
struct Joins {
    std::vector<int> up;
    explicit Joins(size_t n) : up(n) { std::iota(up.begin(), up.end(), 0); }
    int Root(int i) {
        while (up[static_cast<size_t>(i)] != i) {
            up[static_cast<size_t>(i)] = up[static_cast<size_t>(up[static_cast<size_t>(i)])];
            i = up[static_cast<size_t>(i)];
        }
        return i;
    }
    void Join(int a, int b) {
        a = Root(a);
        b = Root(b);
        if (a != b) up[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    }
};

uint32_t PointKey(CircuitPoint p) { return (static_cast<uint32_t>(static_cast<uint16_t>(p.x)) << 16) | static_cast<uint16_t>(p.y); }

// ---- labels ----------------------------------------------------------------

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The text runs that are no part's: a run with a record of a part is the
// part's own drawing.
std::vector<Label> FindLabels(const VectorRecord* records, size_t n, const std::vector<bool>& inPart) {
    std::vector<const VectorRecord*> at(n);
    for (size_t i = 0; i < n; ++i) at[i] = &records[i];
    std::vector<Label> labels;
    for (const CharacterRun& run : CharacterRuns(at)) {
        if (std::any_of(inPart.begin() + run.first, inPart.begin() + run.last + 1, [](bool p) { return p; })) continue;
        Label l;
        l.first = run.first;
        l.count = run.last - run.first + 1;
        l.text = Trimmed(run.text);
        const VectorRecord& a = records[run.first];
        const RecordBox head = ExtentOf(a), tail = ExtentOf(records[run.last]);
        l.box = {static_cast<int16_t>(head.left), static_cast<int16_t>(head.top), static_cast<int16_t>(tail.right),
                 static_cast<int16_t>(tail.bottom)};
        l.pageCol = a.pageCol;
        l.pageRow = a.pageRow;
        if (!l.text.empty()) labels.push_back(std::move(l));
    }
    return labels;
}

// Letters then digits: R1, C12, Q3, U2, B1.
bool LooksLikeReference(const std::string& word) {
    size_t i = 0;
    while (i < word.size() && std::isalpha(static_cast<unsigned char>(word[i]))) ++i;
    if (i == 0 || i == word.size()) return false;
    for (size_t k = i; k < word.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(word[k]))) return false;
    return true;
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// "pin 2 of R1 (RESISTOR)"; a ground symbol or rail has no reference: "pin 1 of GROUND".
std::string PinName(const Part& p, int pin) {
    return "pin " + std::to_string(pin) + " of " + (p.reference.empty() ? p.library : p.reference + " (" + p.library + ")");
}

}  // namespace

Circuit ReadCircuit(const VectorRecord* records, size_t n, const std::vector<CircuitLibrary>& libraries,
                    const std::vector<PartRecord>& partsBook) {
    Circuit c;
    std::vector<PlacedPart> placed = FindParts(records, n, libraries);
    std::vector<bool> inPart(n, false);
    for (PlacedPart& p : placed) {
        std::fill(inPart.begin() + p.first, inPart.begin() + p.first + p.count, true);
        Part part;
        part.library = libraries[static_cast<size_t>(p.library)].name;
        part.kind = &PartKindOf(part.library);
        part.placed = std::move(p);
        c.parts.push_back(std::move(part));
    }
    c.labels = FindLabels(records, n, inPart);

    // The wires, and the pins after them as nodes of the joins.
    std::vector<Wire> wires;
    for (size_t i = 0; i < n; ++i) {
        if (inPart[i] || records[i].kind != KindLine) continue;
        const RecordPoints p = PointsOf(records[i]);
        wires.push_back({static_cast<uint32_t>(i), PointOf(p.at[0]), PointOf(p.at[p.count - 1])});
    }
    const int pinBase = static_cast<int>(wires.size());
    std::vector<int> firstPin;   // per part: its first pin's node
    int nodes = pinBase;
    for (const Part& p : c.parts) {
        firstPin.push_back(nodes);
        nodes += static_cast<int>(p.placed.pins.size());
    }
    auto pinNode = [&](int part, int pin) { return firstPin[static_cast<size_t>(part)] + pin - 1; };
    Joins joins(static_cast<size_t>(nodes));
    // What touches each wire end (2 a wire) and each pin.
    std::vector<bool> touched(static_cast<size_t>(2 * pinBase + (nodes - pinBase)), false);
    auto endSlot = [&](int wire, int end) { return static_cast<size_t>(2 * wire + end); };
    auto pinSlot = [&](int node) { return static_cast<size_t>(2 * pinBase + (node - pinBase)); };

    // Every end and pin by its point.
    struct End {
        int node;     // the wire's or the pin's node
        size_t slot;  // its entry in touched
        CircuitPoint at;
    };
    std::vector<End> ends;
    for (int w = 0; w < pinBase; ++w) {
        ends.push_back({w, endSlot(w, 0), wires[static_cast<size_t>(w)].a});
        ends.push_back({w, endSlot(w, 1), wires[static_cast<size_t>(w)].b});
    }
    for (size_t p = 0; p < c.parts.size(); ++p)
        for (size_t k = 0; k < c.parts[p].placed.pins.size(); ++k) {
            const int node = pinNode(static_cast<int>(p), static_cast<int>(k) + 1);
            ends.push_back({node, pinSlot(node), c.parts[p].placed.pins[k]});
        }
    std::unordered_map<uint32_t, std::vector<int>> endsAt;   // point -> indexes into ends
    for (size_t e = 0; e < ends.size(); ++e) endsAt[PointKey(ends[e].at)].push_back(static_cast<int>(e));
    // Ends at one point join; they touch each other unless both are one wire's.
    for (const auto& [key, list] : endsAt)
        for (size_t a = 0; a < list.size(); ++a)
            for (size_t b = a + 1; b < list.size(); ++b) {
                const End& ea = ends[static_cast<size_t>(list[a])];
                const End& eb = ends[static_cast<size_t>(list[b])];
                if (ea.node == eb.node) continue;
                joins.Join(ea.node, eb.node);
                touched[ea.slot] = touched[eb.slot] = true;
            }
    const WireGrid grid(wires);
    // A wire end or pin inside another wire: a T.
    for (const End& e : ends) {
        grid.Near({e.at.x, e.at.y, e.at.x, e.at.y}, [&](int w) {
            if (w == e.node || !Inside(e.at, wires[static_cast<size_t>(w)])) return;
            joins.Join(w, e.node);
            touched[e.slot] = true;
        });
    }
    // A junction dot joins every wire through its centre.
    for (size_t i = 0; i < n; ++i) {
        if (inPart[i] || records[i].kind != KindFilledCircle) continue;
        const CircuitPoint at = FirstPoint(records[i]);
        int first = -1;
        grid.Near({at.x, at.y, at.x, at.y}, [&](int w) {
            const Wire& s = wires[static_cast<size_t>(w)];
            if (!OnSegment(at, s.a, s.b)) return;
            if (first < 0) first = w;
            else joins.Join(first, w);
        });
    }

    // Labels on wires name nets; the others belong to parts.
    std::vector<int> labelWire(c.labels.size(), -1);
    for (size_t l = 0; l < c.labels.size(); ++l) {
        const CircuitBox& b = c.labels[l].box;
        const CircuitBox grown{static_cast<int16_t>(b.minX - 1), static_cast<int16_t>(b.minY - 1),
                               static_cast<int16_t>(b.maxX + 1), static_cast<int16_t>(b.maxY + 1)};
        grid.Near(grown, [&](int w) {
            const Wire& s = wires[static_cast<size_t>(w)];
            if ((labelWire[l] < 0 || w < labelWire[l]) && SegmentMeetsBox(s.a, s.b, grown)) labelWire[l] = w;
        });
        // A wire's end under its label is the end the label names, not loose.
        if (labelWire[l] < 0) continue;
        const Wire& named = wires[static_cast<size_t>(labelWire[l])];
        for (int end = 0; end < 2; ++end) {
            const CircuitPoint p = end == 0 ? named.a : named.b;
            if (p.x >= grown.minX && p.x <= grown.maxX && p.y >= grown.minY && p.y <= grown.maxY) touched[endSlot(labelWire[l], end)] = true;
        }
    }
    struct Pairing {
        int64_t distance;
        int part, label;
    };
    std::vector<Pairing> pairings;
    const int64_t reach = static_cast<int64_t>(LabelReachPixels) * LabelReachPixels;
    for (size_t p = 0; p < c.parts.size(); ++p)
        for (size_t l = 0; l < c.labels.size(); ++l) {
            if (labelWire[l] >= 0) continue;
            const int64_t d = BoxDistanceSquared(c.parts[p].placed.frame, c.labels[l].box);
            if (d <= reach) pairings.push_back({d, static_cast<int>(p), static_cast<int>(l)});
        }
    std::stable_sort(pairings.begin(), pairings.end(), [](const Pairing& a, const Pairing& b) { return a.distance < b.distance; });
    std::vector<bool> labelTaken(c.labels.size(), false);
    for (const Pairing& pr : pairings) {
        Part& part = c.parts[static_cast<size_t>(pr.part)];
        if (part.label >= 0 || labelTaken[static_cast<size_t>(pr.label)]) continue;
        part.label = pr.label;
        labelTaken[static_cast<size_t>(pr.label)] = true;
    }

    // Names that join: ground, rails, labels of one name.
    std::map<std::string, int> byName;   // a drawn name -> a node of its net
    std::vector<std::string> nodeName(static_cast<size_t>(nodes));
    auto nameNode = [&](int node, const std::string& name) {
        if (nodeName[static_cast<size_t>(node)].empty()) nodeName[static_cast<size_t>(node)] = name;
        const auto [it, fresh] = byName.emplace(name, node);
        if (!fresh) joins.Join(it->second, node);
    };
    for (size_t p = 0; p < c.parts.size(); ++p) {
        const Part& part = c.parts[p];
        if (part.placed.pins.empty()) continue;
        const int node = pinNode(static_cast<int>(p), 1);
        if (part.kind->role == PartRole::Ground) nameNode(node, "GND");
        if (part.kind->role == PartRole::Supply)
            nameNode(node, part.label >= 0 ? c.labels[static_cast<size_t>(part.label)].text : std::string("SUPPLY"));
    }
    for (size_t l = 0; l < c.labels.size(); ++l)
        if (labelWire[l] >= 0) nameNode(labelWire[l], c.labels[l].text);

    // References, values and part numbers.
    std::vector<std::string> used;
    for (Part& part : c.parts) {
        if (part.label < 0 || part.kind->role != PartRole::Component) continue;
        const std::string& text = c.labels[static_cast<size_t>(part.label)].text;
        const size_t blank = text.find(' ');
        const std::string word = text.substr(0, blank);
        if (LooksLikeReference(word)) {
            part.reference = word;
            part.referenceDrawn = true;
            part.value = blank == std::string::npos ? "" : Trimmed(text.substr(blank + 1));
            used.push_back(word);
        } else {
            part.value = text;
        }
    }
    for (Part& part : c.parts) {
        if (part.kind->role != PartRole::Component || part.referenceDrawn) continue;
        for (int k = 1;; ++k) {
            const std::string ref = part.kind->prefix + std::to_string(k);
            if (std::none_of(used.begin(), used.end(), [&](const std::string& u) { return SameText(u, ref); })) {
                part.reference = ref;
                used.push_back(ref);
                break;
            }
        }
    }
    for (Part& part : c.parts)
        for (const PartRecord& r : partsBook) {
            if (part.reference.empty() || !SameText(Trimmed(FieldText(r, 0)), part.reference)) continue;
            part.partNumber = Trimmed(FieldText(r, 1));
            if (part.value.empty()) part.value = Trimmed(FieldText(r, 2));
            break;
        }

    // The nets: those with pins in part and pin order, then those of wires alone.
    std::vector<int> netOfRoot(static_cast<size_t>(nodes), -1);
    auto netOf = [&](int node) {
        const int root = joins.Root(node);
        int& net = netOfRoot[static_cast<size_t>(root)];
        if (net < 0) {
            net = static_cast<int>(c.nets.size());
            c.nets.emplace_back();
        }
        return net;
    };
    c.pinNet.resize(c.parts.size());
    for (size_t p = 0; p < c.parts.size(); ++p)
        for (size_t k = 0; k < c.parts[p].placed.pins.size(); ++k) {
            const int node = pinNode(static_cast<int>(p), static_cast<int>(k) + 1);
            const int net = netOf(node);
            c.nets[static_cast<size_t>(net)].pins.push_back({static_cast<int>(p), static_cast<int>(k) + 1});
            c.pinNet[p].push_back(net);
        }
    c.recordNet.assign(n, -1);
    for (int w = 0; w < pinBase; ++w) {
        const int net = netOf(w);
        c.nets[static_cast<size_t>(net)].wires.push_back(wires[static_cast<size_t>(w)].record);
        c.recordNet[wires[static_cast<size_t>(w)].record] = net;
    }
    // A net's name: GND, else the first drawn name among its nodes.
    for (int node = 0; node < nodes; ++node) {
        const std::string& name = nodeName[static_cast<size_t>(node)];
        if (name.empty()) continue;
        Net& net = c.nets[static_cast<size_t>(netOf(node))];
        if (name == "GND") net.ground = true;
        if (!net.named || name == "GND") {
            net.name = name;
            net.named = true;
        }
    }
    int made = 0;
    for (Net& net : c.nets) {
        if (net.named) continue;
        std::string name;
        do name = "N" + std::to_string(++made);
        while (byName.count(name) != 0);
        net.name = name;
    }

    // The electrical check.
    auto placeOfPin = [&](int p, int pin, FindingKind kind, std::string text) {
        const Part& part = c.parts[static_cast<size_t>(p)];
        Finding f{kind, part.placed.pins[static_cast<size_t>(pin - 1)], part.placed.pageCol, part.placed.pageRow, {p}, pin, std::move(text)};
        c.findings.push_back(std::move(f));
    };
    for (size_t p = 0; p < c.parts.size(); ++p)
        for (size_t k = 0; k < c.parts[p].placed.pins.size(); ++k) {
            const int pin = static_cast<int>(k) + 1;
            if (!touched[pinSlot(pinNode(static_cast<int>(p), pin))])
                placeOfPin(static_cast<int>(p), pin, FindingKind::UnconnectedPin, "unconnected " + PinName(c.parts[p], pin));
        }
    for (int w = 0; w < pinBase; ++w)
        for (int end = 0; end < 2; ++end) {
            const Wire& s = wires[static_cast<size_t>(w)];
            if (end == 1 && s.a == s.b) continue;   // a wire of one point has one end
            if (touched[endSlot(w, end)]) continue;
            const VectorRecord& r = records[s.record];
            c.findings.push_back({FindingKind::LooseWireEnd, end == 0 ? s.a : s.b, r.pageCol, r.pageRow, {}, 0, "wire end touches nothing"});
        }
    // Near misses: an end and another of another net 1..3 pixels apart.
    auto describe = [&](const End& e) {
        if (e.node < pinBase) return std::string("wire end");
        for (size_t p = c.parts.size(); p-- > 0;)
            if (e.node >= firstPin[p]) return PinName(c.parts[p], e.node - firstPin[p] + 1);
        return std::string();
    };
    for (size_t a = 0; a < ends.size(); ++a) {
        const End& ea = ends[a];
        for (int dx = -NearMissPixels; dx <= NearMissPixels; ++dx)
            for (int dy = -NearMissPixels; dy <= NearMissPixels; ++dy) {
                if (dx == 0 && dy == 0) continue;
                const CircuitPoint q{static_cast<int16_t>(ea.at.x + dx), static_cast<int16_t>(ea.at.y + dy)};
                const auto it = endsAt.find(PointKey(q));
                if (it == endsAt.end()) continue;
                for (int b : it->second) {
                    const End& eb = ends[static_cast<size_t>(b)];
                    if (static_cast<size_t>(b) <= a || joins.Root(ea.node) == joins.Root(eb.node)) continue;
                    const int d = std::max(std::abs(dx), std::abs(dy));
                    Finding f{FindingKind::NearMiss, ea.at, 0, 0, {}, 0,
                              describe(ea) + " " + std::to_string(d) + (d == 1 ? " pixel" : " pixels") + " from " + describe(eb) +
                                  " at " + std::to_string(eb.at.x) + "," + std::to_string(eb.at.y)};
                    for (const End* e : {&ea, &eb}) {
                        if (e->node < pinBase) continue;
                        for (size_t p = c.parts.size(); p-- > 0;)
                            if (e->node >= firstPin[p]) {
                                f.parts.push_back(static_cast<int>(p));
                                break;
                            }
                    }
                    const VectorRecord& r = ea.node < pinBase ? records[wires[static_cast<size_t>(ea.node)].record]
                                                              : records[c.parts[static_cast<size_t>(f.parts[0])].placed.first];
                    f.pageCol = r.pageCol;
                    f.pageRow = r.pageRow;
                    c.findings.push_back(std::move(f));
                }
            }
    }
    for (const Net& net : c.nets)
        if (net.pins.size() == 1 && !net.wires.empty()) {
            const NetPin& only = net.pins[0];
            placeOfPin(only.part, only.pin, FindingKind::SinglePinNet,
                       "net " + net.name + " joins " + PinName(c.parts[static_cast<size_t>(only.part)], only.pin) + " to nothing else");
        }
    for (size_t p = 0; p < c.parts.size(); ++p) {
        if (!c.parts[p].referenceDrawn) continue;
        for (size_t q = 0; q < p; ++q)
            if (c.parts[q].referenceDrawn && SameText(c.parts[q].reference, c.parts[p].reference)) {
                const Part& part = c.parts[p];
                c.findings.push_back({FindingKind::DuplicateReference, {part.placed.frame.minX, part.placed.frame.minY}, part.placed.pageCol,
                                      part.placed.pageRow, {static_cast<int>(q), static_cast<int>(p)}, 0,
                                      "reference " + part.reference + " on two parts (" + c.parts[q].library + ", " + part.library + ")"});
                break;
            }
    }
    return c;
}

int NetAt(const Circuit& c, const VectorRecord* records, size_t n, CircuitPoint at) {
    // The nearest pin within reach, else a wire through the point or next to it.
    int best = -1;
    int bestDistance = NearMissPixels + 1;
    for (size_t p = 0; p < c.parts.size(); ++p)
        for (size_t k = 0; k < c.parts[p].placed.pins.size(); ++k) {
            const CircuitPoint q = c.parts[p].placed.pins[k];
            const int d = std::max(std::abs(q.x - at.x), std::abs(q.y - at.y));
            if (d < bestDistance) {
                bestDistance = d;
                best = c.pinNet[p][k];
            }
        }
    if (best >= 0) return best;
    for (int reach = 0; reach <= 1; ++reach)
        for (size_t i = 0; i < n && i < c.recordNet.size(); ++i) {
            if (c.recordNet[i] < 0) continue;
            const RecordPoints p = PointsOf(records[i]);
            const CircuitBox box{static_cast<int16_t>(at.x - reach), static_cast<int16_t>(at.y - reach),
                                 static_cast<int16_t>(at.x + reach), static_cast<int16_t>(at.y + reach)};
            if (SegmentMeetsBox(PointOf(p.at[0]), PointOf(p.at[p.count - 1]), box)) return c.recordNet[i];
        }
    return -1;
}
