// A drawing read back as a circuit: its parts (found by part_finder.h), its
// labels, its nets, and what an electrical check finds in it. Pure
// functions over the drawing's records, the libraries' and the parts list
// book's; the export tool writes the netlists of it and the editor marks
// its nets.
//
// The rules, as schematic editors join wires (gschem, xschem), by exact
// integer coincidence, no tolerance:
//   - the records of a part are no wires; every other line is a wire;
//   - a wire's end point joins a pin at the same point, another wire's end
//     point at the same point, and a point inside another wire (a T); a pin
//     lying on a wire joins it too, and pins at one point join;
//   - wires that merely cross do not join; a filled circle (a junction dot)
//     joins every wire passing through its centre;
//   - a label (the characters of one text entry: consecutive character
//     records, each 8 pixels right of the one before on the same row) that
//     a wire passes through or touches names that wire's net (and a wire's
//     end under it is no loose end), and nets of one name are one net; any other label belongs to the part whose frame
//     is nearest, within 30 pixels (each label to one part, the closest
//     pairs first): its first word is the reference when it is letters then
//     digits (R1, C12, Q3), the rest is the value;
//   - every ground symbol's pin is the net GND; a rail's (SUPPLY) pin is
//     the net its label names, all rails of one name one net.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "circuit/part_finder.h"
#include "circuit/part_kinds.h"
#include "formats/record_format.h"
#include "formats/vector_record.h"

// A label: a run of character records typed together.
struct Label {
    uint32_t first = 0, count = 0;   // its records
    std::string text;                // as typed, blanks at the ends dropped
    CircuitBox box;                  // the characters' cells
    uint16_t pageCol = 0, pageRow = 0;
};

struct Part {
    PlacedPart placed;
    const PartKind* kind = nullptr;
    std::string library;      // the library's name
    std::string reference;    // drawn, else made ("R3")
    bool referenceDrawn = false;
    std::string value;        // drawn, else from the parts list book, else ""
    std::string partNumber;   // from the parts list book, else ""
    int label = -1;           // index into labels, or -1
};

// A pin of a net: pin (from 1) of part (an index into parts).
struct NetPin {
    int part = 0;
    int pin = 0;
};

struct Net {
    std::string name;             // a label's, GND, a rail's, or made ("N3")
    bool named = false;           // the name is drawn (a label, a rail, ground)
    bool ground = false;
    std::vector<NetPin> pins;     // in part order, then pin order
    std::vector<uint32_t> wires;  // record indexes of its wires, in drawing order
};

enum class FindingKind : uint8_t {
    UnconnectedPin,   // a pin that no wire or other pin touches
    LooseWireEnd,     // a wire's end that touches nothing
    NearMiss,         // a wire end or pin 1..3 pixels from a pin or wire end of another net
    SinglePinNet,     // wires that join one pin alone
    DuplicateReference,
};

struct Finding {
    FindingKind kind;
    CircuitPoint at;                 // world coordinates
    uint16_t pageCol = 0, pageRow = 0;
    std::vector<int> parts;          // the parts it concerns
    int pin = 0;                     // the pin it is about, when it is about one
    std::string text;                // the line the check writes, without the place
};

struct Circuit {
    std::vector<Part> parts;
    std::vector<Label> labels;
    std::vector<Net> nets;
    std::vector<int> recordNet;      // per record: its wire's net, or -1
    std::vector<std::vector<int>> pinNet;   // per part, per pin - 1: its net
    std::vector<Finding> findings;
};

// The largest distance, in pixels, at which a wire end or pin is reported as
// a near miss, and at which a label belongs to a part.
constexpr int NearMissPixels = 3;
constexpr int LabelReachPixels = 30;

// Reads the circuit of records[0..n-1] with the libraries (in the order the
// editor looks for a name) and the parts list book's records.
Circuit ReadCircuit(const VectorRecord* records, size_t n, const std::vector<CircuitLibrary>& libraries,
                    const std::vector<PartRecord>& partsBook);

// The net under a point (world coordinates): a wire passing through it or a
// pin within NearMissPixels; -1 when none.
int NetAt(const Circuit& c, const VectorRecord* records, size_t n, CircuitPoint at);
