// What the fuzz targets ask of a drawing read as a circuit, whatever its
// records: the part finder and the net builder end, their parts lie inside
// the drawing without sharing a record, every index they give points into
// what they gave, and the four files are written. A breach aborts.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/circuit_files.h"

inline void CheckCircuit(const VectorRecord* records, size_t n, const std::vector<CircuitLibrary>& libraries) {
    const Circuit c = ReadCircuit(records, n, libraries, {});
    std::vector<bool> taken(n, false);
    for (const Part& p : c.parts) {
        const PlacedPart& placed = p.placed;
        if (placed.library < 0 || static_cast<size_t>(placed.library) >= libraries.size()) abort();
        if (placed.count < 2 || placed.first + placed.count > n) abort();
        for (uint32_t i = placed.first; i < placed.first + placed.count; ++i) {
            if (taken[i]) abort();
            taken[i] = true;
        }
        if (placed.pins.size() != static_cast<size_t>(libraries[static_cast<size_t>(placed.library)].header.pinCount < 0
                                                           ? 0
                                                           : std::min<int>(libraries[static_cast<size_t>(placed.library)].header.pinCount, MaxPins)))
            abort();
    }
    if (c.recordNet.size() != n || c.pinNet.size() != c.parts.size()) abort();
    for (int net : c.recordNet)
        if (net < -1 || net >= static_cast<int>(c.nets.size())) abort();
    for (size_t p = 0; p < c.parts.size(); ++p)
        for (int net : c.pinNet[p])
            if (net < 0 || net >= static_cast<int>(c.nets.size())) abort();
    for (const Net& net : c.nets)
        for (const NetPin& pin : net.pins)
            if (pin.part < 0 || static_cast<size_t>(pin.part) >= c.parts.size() || pin.pin < 1 ||
                static_cast<size_t>(pin.pin) > c.parts[static_cast<size_t>(pin.part)].placed.pins.size())
                abort();
    for (const Finding& f : c.findings)
        for (int part : f.parts)
            if (part < 0 || static_cast<size_t>(part) >= c.parts.size()) abort();
    // Every file but the check's report has a head, found parts or not.
    for (const CircuitFileKind& kind : CircuitFileKinds)
        if (kind.write(c, {"F.SCH", "fuzz"}).empty() && !kind.check) abort();
    if (n > 0) {
        const CircuitPoint at{records[n / 2].x1, records[n / 2].y1};
        const int net = NetAt(c, records, n, at);
        if (net < -1 || net >= static_cast<int>(c.nets.size())) abort();
    }
}

// Libraries made of the drawing's own runs (so the finder has something to
// find), each with its first records' points as pins: the first records,
// and a run from the middle.
inline std::vector<CircuitLibrary> LibrariesOf(const VectorRecord* records, size_t n) {
    std::vector<CircuitLibrary> libraries;
    for (size_t from : {size_t{0}, n / 2}) {
        const size_t count = std::min<size_t>(n - from, 2 + from % 5);
        if (from >= n || count < 2) continue;
        CircuitLibrary lib;
        lib.name = from == 0 ? "FIRST" : "MIDDLE";
        lib.records.assign(records + from, records + from + count);
        lib.header.pinCount = static_cast<int16_t>(count);
        // The header and the records are packed: their fields are read by value.
        int16_t minX = records[from].x1, maxX = minX, minY = records[from].y1, maxY = minY;
        for (size_t k = 0; k < count; ++k) {
            const int16_t x = records[from + k].x1, y = records[from + k].y1;
            lib.header.pinX[k] = x;
            lib.header.pinY[k] = y;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        lib.header.captureMinX = minX;
        lib.header.captureMaxX = maxX;
        lib.header.captureMinY = minY;
        lib.header.captureMaxY = maxY;
        libraries.push_back(std::move(lib));
    }
    return libraries;
}
