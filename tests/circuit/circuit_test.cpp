// Reading drawings as circuits: which wires join which pins, how labels are
// read, what the electrical check finds.
#include "circuit/circuit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "circuit_sheet.h"

namespace {

// Runs the reader over the sheet with the whole starter library to match against. The book is
// empty unless a test passes one, so by default values and part numbers can come from nowhere but
// the drawing.
Circuit Read(const Sheet& s, const std::vector<PartRecord>& book = {}) {
    return ReadCircuit(s.records.data(), s.records.size(), StarterLibrary(), book);
}

// Puts each finding's text on a line of its own. The tests print it beside a failed check, and one
// searches it for whole messages, so the wording of the texts matters there.
std::string Findings(const Circuit& c) {
    std::string out;
    for (const Finding& f : c.findings) out += f.text + "\n";
    return out;
}

// Looks at the kind alone, so a finding anywhere in the circuit counts, not just one at the pins a
// case is about.
bool Has(const Circuit& c, FindingKind kind) {
    for (const Finding& f : c.findings)
        if (f.kind == kind) return true;
    return false;
}

// Two resistors in a row: A's pin 2 at (160, 110), B's pin 1 at (300, 110).
struct JoinCase {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. It runs after both
    // resistors are placed, so what it draws comes behind their records.
    void (*draw)(Sheet&);
    // Whether A's pin 2 and B's pin 1 must end up in the same net.
    bool joined;
    // Whether a near miss must be reported. The cases put its reach at 3 pixels: a wire end 3 away
    // from the pin is reported, one 4 away is not.
    bool nearMiss;
};

// Pairs of cases mark the borders of a rule: the same lines with and without a dot, equal and
// different labels, 3 and 4 pixels. When a rule changes, both sides of its border need a look.
const JoinCase JoinCases[] = {
    {"a wire from pin to pin", [](Sheet& s) { s.Wire(160, 110, 300, 110); }, true, false},
    {"a polyline of two segments", [](Sheet& s) { s.Wire(160, 110, 230, 110); s.Wire(230, 110, 300, 110); }, true, false},
    {"pins on a wire's inside", [](Sheet& s) { s.Wire(150, 110, 310, 110); }, true, false},
    {"pins on a wire across the whole 16-bit range", [](Sheet& s) { s.Wire(-32768, 110, 32767, 110); }, true, false},
    {"a T on a wire far off the sheet",
     [](Sheet& s) {
         s.Wire(160, 110, 160, -30000);
         s.Wire(300, 110, 300, -30000);
         // This wire is 64000 long, more than a signed 16-bit number holds, so the differences
         // between coordinates must be taken in a wider type for the T joints to be found.
         s.Wire(-32000, -30000, 32000, -30000);
     },
     true, false},
    {"two wires ending inside a third (T)",
     [](Sheet& s) {
         // The uprights end at (160, 150) and (300, 150), inside this wire's span from 130 to 330.
         // An end on the inside of another wire joins it without a dot.
         s.Wire(130, 150, 330, 150);
         s.Wire(160, 110, 160, 150);
         s.Wire(300, 110, 300, 150);
     },
     true, false},
    {"a T on a slanted wire",
     [](Sheet& s) {
         s.Wire(160, 110, 160, 150);
         s.Wire(160, 150, 300, 160);   // (230, 155) lies on it exactly
         // The end is halfway along the slanted wire: 70 of its 140 across and 5 of its 10 down,
         // so 70 * 10 equals 5 * 140 and the test for lying on the line needs no rounding.
         s.Wire(300, 110, 230, 155);
     },
     true, false},
    {"wires that cross",
     [](Sheet& s) {
         s.Wire(160, 110, 160, 190);
         s.Wire(300, 110, 300, 150);
         // Crosses the first upright at (160, 150), where neither wire ends, so the two stay
         // apart. Its end at (300, 150) does meet the second upright's end.
         s.Wire(300, 150, 100, 150);
     },
     false, false},
    {"wires that cross at a dot",
     [](Sheet& s) {
         s.Wire(160, 110, 160, 190);
         s.Wire(300, 110, 300, 150);
         s.Wire(300, 150, 100, 150);
         // The same three wires as in the case before; the dot exactly on the crossing is what
         // joins them.
         s.Dot(160, 150);
     },
     true, false},
    {"a dot a pixel off the crossing",
     [](Sheet& s) {
         s.Wire(160, 110, 160, 190);
         s.Wire(300, 110, 300, 150);
         s.Wire(300, 150, 100, 150);
         // This dot lies on the level wire but beside the upright at x = 160, so it links nothing,
         // and it is not expected to count as a near miss either.
         s.Dot(161, 150);
     },
     false, false},
    {"a wire end 1 pixel from the pin", [](Sheet& s) { s.Wire(300, 110, 161, 110); }, false, true},
    {"a wire end 2 pixels from the pin", [](Sheet& s) { s.Wire(300, 110, 162, 111); }, false, true},
    {"a wire end 3 pixels from the pin", [](Sheet& s) { s.Wire(300, 110, 160, 113); }, false, true},
    {"a wire end 4 pixels from the pin", [](Sheet& s) { s.Wire(300, 110, 164, 110); }, false, false},
    {"two wire ends 2 pixels apart", [](Sheet& s) { s.Wire(160, 110, 230, 110); s.Wire(232, 110, 300, 110); }, false, true},
    {"wires named alike by labels",
     [](Sheet& s) {
         s.Wire(160, 110, 200, 110);
         // The label starts 3 pixels above its wire. The two stubs leave a gap from x = 200 to
         // 260, so the shared name is the one thing that can join them.
         s.Text(165, 107, "VOUT");
         s.Wire(300, 110, 260, 110);
         s.Text(262, 107, "VOUT");
     },
     true, false},
    {"wires named apart by labels",
     [](Sheet& s) {
         s.Wire(160, 110, 200, 110);
         s.Text(165, 107, "VOUT");
         s.Wire(300, 110, 260, 110);
         s.Text(262, 107, "VIN");
     },
     false, false},
    {"both pins to ground symbols",
     [](Sheet& s) {
         s.Place("GROUND", 150, 110);   // its pin at (160, 110)
         // This symbol's pin falls on (300, 110), B's pin 1. No wire is drawn: each ground touches
         // a resistor pin directly, and the two grounds share one net.
         s.Place("GROUND", 290, 110);
     },
     true, false},
};

TEST(Circuit, WiresJoinPinsAsSchematicEditorsJoinThem) {
    for (const JoinCase& c : JoinCases) {
        Sheet s;
        s.Place("RESISTOR", 100, 100);
        s.Place("RESISTOR", 300, 100);
        c.draw(s);
        const Circuit circuit = Read(s);
        // At least two and not exactly two, since the ground case adds two parts of its own. The
        // resistors are placed first and are expected as parts 0 and 1.
        ASSERT_GE(circuit.parts.size(), 2u) << c.what;
        // Pins are counted from 0 here, so [0][1] is A's pin 2 and [1][0] is B's pin 1.
        EXPECT_EQ(circuit.pinNet[0][1] == circuit.pinNet[1][0], c.joined) << c.what << "\n" << Findings(circuit);
        EXPECT_EQ(Has(circuit, FindingKind::NearMiss), c.nearMiss) << c.what << "\n" << Findings(circuit);
        // The leads of the parts are no wires.
        for (uint32_t r = 0; r < circuit.parts[0].placed.count; ++r) EXPECT_EQ(circuit.recordNet[r], -1) << c.what;
    }
}

// Joins go by world coordinates, and the page stamped on a record plays no part in them. The
// second resistor's pin 1 is at (3100, 3010), where the wire ends, though the wire carries the
// other page's stamp.
TEST(Circuit, PartsOnPagesFarApartJoinedByOneLongWire) {
    Sheet s;
    s.Place("RESISTOR", 100, 100);
    s.pageCol = 20;
    s.pageRow = 60;
    s.Place("RESISTOR", 3100, 3000);
    s.Wire(160, 110, 3100, 3010);
    const Circuit c = Read(s);
    ASSERT_EQ(c.parts.size(), 2u);
    EXPECT_EQ(c.pinNet[0][1], c.pinNet[1][0]);
    // The outer pins have no wire, so they must not fall into one net.
    EXPECT_NE(c.pinNet[0][0], c.pinNet[1][1]);
    EXPECT_EQ(c.parts[1].placed.pageCol, 20);
}

struct LabelCase {
    const char* what;
    const char* text;
    int x, y;   // the text's place; the resistor's frame is (100, 100)-(160, 120)
    // The reference expected, R1 where the label gives none.
    const char* reference;
    // The value expected, from the label or else from the book's row for that reference.
    const char* value;
    // Filled only where the reference read from the drawing has a row in the book.
    const char* partNumber;
};

// A first word of letters and then digits is the reference, and the rest, spaces included, is the
// value. Other text is all value, as "4.7k" and "LOAD" show. The frame's right edge is x = 160, so
// text at 190 is 30 pixels off and still belongs to the part, while at 191 it is ignored.
const LabelCase LabelCases[] = {
    {"reference and value above", "R4 10K", 110, 88, "R4", "10K", ""},
    {"a value alone", "4.7k", 110, 88, "R1", "4.7k", ""},
    {"a reference alone, the book's value", "R7", 110, 125, "R7", "4K7", "CRCW06034K70"},
    {"a value of words", "Q3 2 watt 1%", 110, 88, "Q3", "2 watt 1%", ""},
    {"30 pixels off", "R4 10K", 190, 110, "R4", "10K", ""},
    {"31 pixels off", "R4 10K", 191, 110, "R1", "", ""},
    {"letters alone are a value", "LOAD", 110, 88, "R1", "LOAD", ""},
};

TEST(Circuit, LabelsGiveReferencesAndValues) {
    // One row, for R7: field 0 holds the reference, 1 the part number, 2 the value. Every case
    // gets this book, so the others also show that a row for another reference changes nothing.
    PartRecord book = BlankPartRecord();
    SetFieldText(book, 0, "R7");
    SetFieldText(book, 1, "CRCW06034K70");
    SetFieldText(book, 2, "4K7");
    for (const LabelCase& lc : LabelCases) {
        Sheet s;
        s.Place("RESISTOR", 100, 100);
        s.Text(lc.x, lc.y, lc.text);
        const Circuit c = Read(s, {book});
        ASSERT_EQ(c.parts.size(), 1u) << lc.what;
        EXPECT_EQ(c.parts[0].reference, lc.reference) << lc.what;
        EXPECT_EQ(c.parts[0].value, lc.value) << lc.what;
        EXPECT_EQ(c.parts[0].partNumber, lc.partNumber) << lc.what;
    }
}

TEST(Circuit, EachLabelToTheNearestPartAndMadeReferencesSkipDrawnOnes) {
    Sheet s;
    s.Place("RESISTOR", 100, 100);
    s.Place("RESISTOR", 100, 160);
    s.Place("CAP", 300, 100);
    s.Place("NPN", 500, 100);
    s.Text(110, 150, "R1 1K");   // 30 below the first, 2 above the second
    s.Text(110, 88, "22K");
    const Circuit c = Read(s);
    ASSERT_EQ(c.parts.size(), 4u);
    // The second resistor is labelled R1, so the number made for the first skips to R2. Numbers
    // run apart for each letter, which is why the capacitor and the transistor start at 1.
    EXPECT_EQ(c.parts[0].reference, "R2");
    EXPECT_EQ(c.parts[0].value, "22K");
    EXPECT_EQ(c.parts[1].reference, "R1");
    EXPECT_EQ(c.parts[1].value, "1K");
    EXPECT_EQ(c.parts[2].reference, "C1");
    EXPECT_EQ(c.parts[3].reference, "Q1");
}

TEST(Circuit, CheckFindsWhatLooksConnectedButIsNot) {
    Sheet s;
    s.Place("RESISTOR", 100, 100);   // R1: pin 1 left open
    s.Text(110, 88, "R1");
    s.Place("RESISTOR", 300, 100);
    s.Text(310, 88, "R1");           // the same reference again
    s.Wire(160, 110, 300, 110);
    s.Wire(360, 110, 400, 110);      // from the second's pin 2 to nowhere
    s.Wire(161, 200, 300, 200);      // touches nothing at either end
    const Circuit c = Read(s);
    const std::string found = Findings(c);
    EXPECT_NE(found.find("unconnected pin 1 of R1 (RESISTOR)"), std::string::npos) << found;
    EXPECT_NE(found.find("net N3 joins pin 2 of R1 (RESISTOR) to nothing else"), std::string::npos) << found;
    EXPECT_NE(found.find("reference R1 on two parts"), std::string::npos) << found;
    int loose = 0;
    for (const Finding& f : c.findings) loose += f.kind == FindingKind::LooseWireEnd;
    // One at (400, 110) and both ends of the stray wire. The open pin is reported as a pin and
    // adds none.
    EXPECT_EQ(loose, 3) << found;
    // The stray wire's ends are 90 pixels from the nearest pin, far beyond the reach of a near
    // miss.
    EXPECT_FALSE(Has(c, FindingKind::NearMiss)) << found;
}

// A closed loop of battery and resistor: the upper wires join two pins in one net, the lower wires
// two in the other. The parts have no labels, so made references and missing values must raise no
// finding.
TEST(Circuit, CheckFindsNothingInACompleteCircuit) {
    Sheet s;
    s.Place("BATTERYV", 100, 100);   // + at (120, 100), - at (120, 120)
    s.Place("RESISTV", 200, 60);     // (220, 60)-(220, 85)
    s.Wire(120, 100, 120, 60);
    s.Wire(120, 60, 220, 60);
    s.Wire(220, 85, 220, 120);
    s.Wire(220, 120, 120, 120);
    const Circuit c = Read(s);
    EXPECT_TRUE(c.findings.empty()) << Findings(c);
    ASSERT_EQ(c.nets.size(), 2u);
}

TEST(Circuit, NetUnderAPoint) {
    Sheet s;
    s.Place("RESISTOR", 100, 100);
    s.Wire(160, 110, 300, 110);
    s.Wire(100, 110, 50, 110);
    const Circuit c = Read(s);
    // The resistor's pin 2 at (160, 110) starts the right wire, and its pin 1 at (100, 110) ends
    // the left one.
    const int right = c.pinNet[0][1], left = c.pinNet[0][0];
    EXPECT_EQ(NetAt(c, s.records.data(), s.records.size(), {200, 110}), right);
    EXPECT_EQ(NetAt(c, s.records.data(), s.records.size(), {200, 111}), right) << "a pixel off the wire";
    EXPECT_EQ(NetAt(c, s.records.data(), s.records.size(), {98, 112}), left) << "next to the pin";
    // 40 pixels below the wire, out of reach, which gives -1 and no net number.
    EXPECT_EQ(NetAt(c, s.records.data(), s.records.size(), {200, 150}), -1);
}

}  // namespace
