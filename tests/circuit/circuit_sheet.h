// Drawings for the circuit tests: the starter library's components placed
// as placement places them (every record moved by one offset and stamped
// with the page), wires, junction dots and labels typed as the text tool
// stores them.
#pragma once

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "circuit/part_finder.h"
#include "formats/byte_source.h"
#include "formats/library_format.h"

// The starter library of the sources' data folder.
inline const std::vector<CircuitLibrary>& StarterLibrary() {
    static const std::vector<CircuitLibrary> libs = [] {
        static constexpr const char* Names[] = {
            "AND", "BATTERY", "BATTERYV", "CAP", "CAPPOL", "CAPPOLV", "CAPV", "CONN2", "CRYSTAL", "CRYSTALV",
            "DIODE", "DIODEV", "FUSE", "FUSEV", "GROUND", "INDUCTOR", "INDUCTV", "LED", "LEDV", "NAND",
            "NMOS", "NOR", "NOT", "NPN", "OPAMP", "OR", "PMOS", "PNP", "POT", "RESISTOR",
            "RESISTV", "SUPPLY", "SWITCH", "SWITCHV", "XFORMER", "ZENER", "ZENERV"};
        std::vector<CircuitLibrary> out;
        for (const char* name : Names) {
            std::ifstream in(std::string(TELMOX_STARTER_LIBRARY) + "/" + name + ".LIB", std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ByteSource source = MemorySource(bytes.data(), bytes.size());
            LibraryRead read = ReadLibrary(source);
            out.push_back({name, read.header, read.records});
        }
        return out;
    }();
    return libs;
}

inline const CircuitLibrary& Starter(const std::string& name) {
    for (const CircuitLibrary& l : StarterLibrary())
        if (l.name == name) return l;
    static const CircuitLibrary none;
    return none;
}

struct Sheet {
    std::vector<VectorRecord> records;
    uint16_t pageCol = 1, pageRow = 1;

    // The library with its frame's top-left corner at world (x, y).
    void Place(const CircuitLibrary& lib, int x, int y) {
        const int dx = x - lib.header.captureMinX, dy = y - lib.header.captureMinY;
        for (VectorRecord r : lib.records) {
            r.x1 = static_cast<int16_t>(r.x1 + dx);
            r.x2 = static_cast<int16_t>(r.x2 + dx);
            r.y1 = static_cast<int16_t>(r.y1 + dy);
            r.y2 = static_cast<int16_t>(r.y2 + dy);
            Stamp(r);
        }
    }
    void Place(const std::string& name, int x, int y) { Place(Starter(name), x, y); }
    void Wire(int x1, int y1, int x2, int y2) {
        VectorRecord r{};
        r.kind = KindLine;
        r.x1 = static_cast<int16_t>(x1);
        r.y1 = static_cast<int16_t>(y1);
        r.x2 = static_cast<int16_t>(x2);
        r.y2 = static_cast<int16_t>(y2);
        r.colour = 15;
        Stamp(r);
    }
    void Dot(int x, int y) {
        VectorRecord r{};
        r.kind = KindFilledCircle;
        r.x1 = static_cast<int16_t>(x);
        r.y1 = static_cast<int16_t>(y);
        r.radius = 2;
        r.colour = 15;
        r.fillPattern = 1;
        Stamp(r);
    }
    // As the text tool stores an entry: a record a character, 8 pixels apart.
    void Text(int x, int y, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            VectorRecord r{};
            r.kind = KindCharacter;
            r.x1 = static_cast<int16_t>(x + 8 * static_cast<int>(i));
            r.y1 = static_cast<int16_t>(y);
            r.colour = 15;
            r.character = static_cast<uint8_t>(text[i]);
            Stamp(r);
        }
    }

private:
    void Stamp(VectorRecord& r) {
        r.pageCol = pageCol;
        r.pageRow = pageRow;
        records.push_back(r);
    }
};

// Where pin (from 1) of the library lands when its frame is placed at (x, y).
inline CircuitPoint PinAt(const std::string& name, int pin, int x, int y) {
    const LibraryHeader& h = Starter(name).header;
    return {static_cast<int16_t>(h.pinX[pin - 1] - h.captureMinX + x), static_cast<int16_t>(h.pinY[pin - 1] - h.captureMinY + y)};
}
