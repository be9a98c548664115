// The files of a circuit: the KiCad netlist read back by an s-expression
// reader as KiCad's board editor reads it, the SPICE deck's elements, the
// bill of materials and the check's lines.
#include "circuit/circuit_files.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "circuit_sheet.h"

namespace {

// An s-expression: an atom (a symbol or a quoted string) or a list.
struct Sexp {
    // Tells an empty list from an empty quoted string, as both leave atom and items empty.
    bool list = false;
    // Held without quotes and escapes, so GND and "GND" read back the same.
    std::string atom;
    // The head counts as an item: (ref "B1") has ref at 0 and B1 at 1.
    std::vector<Sexp> items;
    // The first item of the list that is a list headed by name.
    const Sexp* Find(const std::string& name) const {
        // Looks at direct items only, so a list nested deeper has to be reached step by step, as
        // in nets, then net, then node.
        for (const Sexp& s : items)
            if (s.list && !s.items.empty() && s.items[0].atom == name) return &s;
        return nullptr;
    }
    // Keeps the order of the text. The pointers lead into this expression's own items and last
    // only as long as it does.
    std::vector<const Sexp*> All(const std::string& name) const {
        std::vector<const Sexp*> out;
        for (const Sexp& s : items)
            if (s.list && !s.items.empty() && s.items[0].atom == name) out.push_back(&s);
        return out;
    }
    // (name VALUE): VALUE.
    std::string Value(const std::string& name) const {
        const Sexp* s = Find(name);
        // A missing list, a second value or a nested list all give the marker, so a malformed
        // field fails the comparison instead of crashing the test.
        return s != nullptr && s->items.size() == 2 && !s->items[1].list ? s->items[1].atom : "<none>";
    }
};

// Reads one expression from text at i, as KiCad's lexer does: blanks
// between tokens, strings in double quotes with backslash escapes. False on
// anything else.
bool ReadSexp(const std::string& text, size_t& i, Sexp& out) {
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    auto blanks = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    blanks();
    if (i >= text.size()) return false;
    if (text[i] == '(') {
        // The reader only adds to out, so the caller must pass a fresh Sexp.
        out.list = true;
        ++i;
        for (;;) {
            // Blanks go before the test for the closing bracket, so that "( a )" does not try to
            // read an item at the bracket.
            blanks();
            // The text ended inside an open list.
            if (i >= text.size()) return false;
            if (text[i] == ')') {
                ++i;
                return true;
            }
            Sexp item;
            // The recursion leaves i just past the item. In (ref "B1") it stops at the blank after
            // ref, then past the closing quote, and the next turn finds the bracket.
            if (!ReadSexp(text, i, item)) return false;
            out.items.push_back(std::move(item));
        }
    }
    if (text[i] == '"') {
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            // A backslash is dropped and the character after it taken as it is, so an escaped
            // quote does not end the string; \n would give a plain n, not a line break.
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            out.atom += text[i];
        }
        // No closing quote was found.
        if (i >= text.size()) return false;
        ++i;
        return true;
    }
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '(' && text[i] != ')' && text[i] != '"')
        out.atom += text[i++];
    // Empty when a stray closing bracket stands here, as the loop then takes nothing; failing
    // keeps the caller from looping on the spot.
    return !out.atom.empty();
}

// A battery and two resistors as a divider, with a ground symbol, labels
// and a net label:
//   B1 + (120, 100) -- R1 -- VMID -- R2 -- ground, B1 - to ground.
Sheet Divider() {
    Sheet s;
    s.Place("BATTERYV", 100, 100);   // + (120, 100), - (120, 120)
    s.Text(145, 107, "B1 9V");
    s.Place("RESISTV", 200, 40);     // (220, 40)-(220, 65)
    s.Text(230, 50, "R1 10K");
    s.Place("RESISTV", 200, 100);    // (220, 100)-(220, 125)
    s.Text(230, 110, "R2 10K");
    s.Place("GROUND", 210, 150);     // its pin at (220, 150)
    s.Wire(120, 100, 120, 40);
    s.Wire(120, 40, 220, 40);
    s.Wire(220, 65, 220, 100);
    // Starts partway down the wire from (220, 65) to (220, 100), so VMID names the divider's
    // middle net only if a wire's end on another wire joins it.
    s.Wire(220, 80, 260, 80);
    s.Text(240, 77, "VMID");         // across the wire
    s.Wire(220, 125, 220, 150);
    s.Wire(120, 120, 120, 150);
    s.Wire(120, 150, 220, 150);
    return s;
}

// Without a book the parts carry no part records; only the bill of materials test passes one.
Circuit Read(const Sheet& s, const std::vector<PartRecord>& book = {}) {
    return ReadCircuit(s.records.data(), s.records.size(), StarterLibrary(), book);
}

// Compares the parsed tree instead of the text, so spacing and line breaks in the netlist may
// change freely.
TEST(CircuitFiles, KicadNetlistReadsBackWithTheDrawnNets) {
    const Circuit c = Read(Divider());
    const std::string text = KicadNetlist(c, "DIVIDER.SCH", "telmox-export 2.0");
    size_t at = 0;
    Sexp root;
    ASSERT_TRUE(ReadSexp(text, at, root)) << text;
    Sexp rest;
    // Goes on from where the first read stopped; finding no further expression there is the
    // expected result.
    EXPECT_FALSE(ReadSexp(text, at, rest)) << "one expression only";
    ASSERT_TRUE(root.list);
    EXPECT_EQ(root.items[0].atom, "export");
    EXPECT_EQ(root.Value("version"), "E");
    ASSERT_NE(root.Find("design"), nullptr);
    EXPECT_EQ(root.Find("design")->Value("source"), "DIVIDER.SCH");
    ASSERT_NE(root.Find("components"), nullptr);
    std::map<std::string, std::string> values, parts;
    for (const Sexp* comp : root.Find("components")->All("comp")) {
        values[comp->Value("ref")] = comp->Value("value");
        ASSERT_NE(comp->Find("libsource"), nullptr);
        parts[comp->Value("ref")] = comp->Find("libsource")->Value("part");
    }
    // Whole maps are compared, so an extra component fails too, such as the ground symbol listed
    // as a part.
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"B1", "9V"}, {"R1", "10K"}, {"R2", "10K"}}));
    EXPECT_EQ(parts, (std::map<std::string, std::string>{{"B1", "BATTERYV"}, {"R1", "RESISTV"}, {"R2", "RESISTV"}}));
    ASSERT_NE(root.Find("nets"), nullptr);
    std::map<std::string, std::set<std::string>> nets;
    std::set<std::string> codes;
    for (const Sexp* net : root.Find("nets")->All("net")) {
        codes.insert(net->Value("code"));
        // Joins reference and pin, as in R1.2, and collects them in a set, so the order of the
        // nodes does not matter.
        for (const Sexp* node : net->All("node")) nets[net->Value("name")].insert(node->Value("ref") + "." + node->Value("pin"));
    }
    EXPECT_EQ(codes.size(), 3u) << "a code each";
    // The three ways a net gets its name: N1 is numbered for want of a label, VMID comes from the
    // text across its wire and GND from the ground symbol.
    const std::map<std::string, std::set<std::string>> drawn{
        {"N1", {"B1.1", "R1.1"}}, {"VMID", {"R1.2", "R2.1"}}, {"GND", {"B1.2", "R2.2"}}};
    EXPECT_EQ(nets, drawn) << text;
}

// SPICE takes an element's kind from its first letter, so the battery B1 becomes VB1 and the
// op-amp, a subcircuit call, XU1. Named nets use up no number: the divider takes N1 alone, and the
// transistor's nets start at N2.
TEST(CircuitFiles, SpiceDeckHasAnElementAPartAndGroundAsNodeZero) {
    Sheet s = Divider();
    s.Place("NPN", 400, 100);
    s.Text(460, 110, "Q1 2N3904");
    s.Place("OPAMP", 600, 100);
    const Circuit c = Read(s);
    const std::string deck = SpiceDeck(c, "DIVIDER.SCH", DefaultSpiceAnalysis);
    // Each string is sought on its own, so the order of the elements is left open. The .model
    // entry stops at its bracket, leaving the parameters free.
    for (const char* line : {"VB1 N1 0 DC 9\n", "R1 N1 VMID 10k\n", "R2 VMID 0 10k\n", "Q1 N3 N2 N4 2N3904\n",
                             ".model 2N3904 NPN(", "XU1 N5 N6 N7 OPAMP\n", ".subckt OPAMP p1 p2 p3\n", ".ends OPAMP\n",
                             ".op\n.end\n"})
        EXPECT_NE(deck.find(line), std::string::npos) << line << " not in\n" << deck;
}

TEST(CircuitFiles, SpiceValuesAndAnalyses) {
    struct Case {
        const char* drawn;
        const char* element;
    };
    // SPICE ignores case and reads M as milli, so a drawn 1M must become 1Meg. In 4K7 and 2R2 the
    // letter marks the decimal point, giving 4.7k and 2.2. "100 ohm" falls back to 1k with a
    // remark after the semicolon. The line break after 220 proves that nothing follows the number.
    const Case cases[] = {{"4K7", "R1 N1 N2 4.7k"}, {"1M", "R1 N1 N2 1Meg"}, {"2R2", "R1 N1 N2 2.2"}, {"100 ohm", "R1 N1 N2 1k ; the drawn"},
                          {"220", "R1 N1 N2 220\n"}, {"1.5meg", "R1 N1 N2 1.5Meg"}, {"", "R1 N1 N2 1k ; no value drawn"}};
    for (const Case& k : cases) {
        Sheet s;
        s.Place("RESISTOR", 100, 100);
        // A case with nothing drawn places no text at all, yet the deck must still call the part
        // R1.
        if (*k.drawn != '\0') s.Text(110, 88, std::string("R1 ") + k.drawn);
        const std::string deck = SpiceDeck(Read(s), "T", DefaultSpiceAnalysis);
        EXPECT_NE(deck.find(k.element), std::string::npos) << k.drawn << ":\n" << deck;
    }
    std::string line;
    // The missing dot is added, so a command may be typed with or without it.
    EXPECT_TRUE(SpiceAnalysisLine("tran 1u 1m", line));
    EXPECT_EQ(line, ".tran 1u 1m");
    EXPECT_TRUE(SpiceAnalysisLine(".AC dec 10 1 1meg", line));
    // The part after the line break would stand in the deck as a command of its own.
    EXPECT_FALSE(SpiceAnalysisLine("op\n.control", line)) << "one line only";
    EXPECT_FALSE(SpiceAnalysisLine("shell rm -rf", line));
    EXPECT_FALSE(SpiceAnalysisLine("", line));
}

// R1 and R2 share 10K and RESISTV and so one row, quoted because its list holds a comma. R3 comes
// before R10 although it was placed later, so references sort by number, not as text. The
// apostrophe before =1+1 keeps a spreadsheet from working it out as a formula.
TEST(CircuitFiles, BillOfMaterialsGroupsByValueAndLibrary) {
    Sheet s = Divider();
    s.Place("RESISTOR", 400, 100);
    s.Text(410, 88, "R10 =1+1");
    s.Place("RESISTOR", 400, 200);
    s.Text(410, 188, "R3 22K");
    PartRecord book = BlankPartRecord();
    // Field 0 is the reference that ties the record to its part, and field 1 fills the Part Number
    // column of that row.
    SetFieldText(book, 0, "R3");
    SetFieldText(book, 1, "CRCW060322K0");
    const std::string bom = BillOfMaterials(Read(s, {book}));
    EXPECT_EQ(bom,
              "References,Quantity,Value,Library,Part Number\r\n"
              "B1,1,9V,BATTERYV,\r\n"
              "\"R1, R2\",2,10K,RESISTV,\r\n"
              "R3,1,22K,RESISTOR,CRCW060322K0\r\n"
              "R10,1,'=1+1,RESISTOR,\r\n");
}

// The places are the pins' own, (400, 110) and (460, 110), not the corner (400, 100) where the
// part was put. The exact comparison also shows that a resistor without a value is no finding.
TEST(CircuitFiles, CheckWritesOneLineAFindingWithItsPlace) {
    Sheet s;
    s.pageCol = 3;
    s.pageRow = 2;
    s.Place("RESISTOR", 400, 100);
    s.Text(410, 88, "R1");
    const std::string check = ElectricalCheck(Read(s));
    EXPECT_EQ(check,
              "page 3,2 at 400,110: unconnected pin 1 of R1 (RESISTOR)\n"
              "page 3,2 at 460,110: unconnected pin 2 of R1 (RESISTOR)\n");
    EXPECT_EQ(ElectricalCheck(Read(Divider())), "");
}

}  // namespace
