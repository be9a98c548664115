// Finding the parts of a drawing. A placed component is an exact copy of
// its library's records moved by one offset (and stamped with the page it
// was placed on), so every run of records that equals a library's records
// so moved is a placed part, and its pins are the library's pins moved by
// the same offset. A library mirrored (as group editing mirrors parts) is
// looked for too. The search hashes each run of records, moved to a common
// origin, and looks the hash up among the libraries' own, so its cost is
// that of the drawing's length times the number of distinct library
// lengths, whatever the number of libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/library_format.h"
#include "formats/vector_record.h"

// A library the finder knows: a component file's header and records under
// the file's base name.
struct CircuitLibrary {
    std::string name;   // upper case, without ".LIB": "RESISTOR"
    LibraryHeader header{};
    std::vector<VectorRecord> records;
};

struct CircuitPoint {
    int16_t x = 0, y = 0;
    bool operator==(const CircuitPoint&) const = default;
};

struct CircuitBox {
    int16_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// How a part stands against its library.
enum class PartMirror : uint8_t { None, LeftRight, UpDown, Both };

// A run of records found to be a placed copy of a library.
struct PlacedPart {
    int library = -1;             // index into the libraries searched
    PartMirror mirror = PartMirror::None;
    uint32_t first = 0;           // its records: [first, first + count) of the drawing
    uint32_t count = 0;
    std::vector<CircuitPoint> pins;   // pin i + 1 of the library, where it is now
    CircuitBox frame;             // the library's capture frame, where it is now
    uint16_t pageCol = 0, pageRow = 0;   // the page its first record was drawn on
};

// The parts of records[0..n-1], in the order of their first records. A
// library needs two records or more to be found (a single line would be
// every wire of its length). Where two libraries match overlapping records
// the one of more records wins; of two that match the same records, the
// one earlier in libraries (the caller lists them in the order the editor
// looks for a name: the schematic's folder, the library directory, the
// data folder).
std::vector<PlacedPart> FindParts(const VectorRecord* records, size_t n, const std::vector<CircuitLibrary>& libraries);
