// The part finder: the starter library's symbols found wherever placed,
// the longer of two overlapping libraries, a symbol drawn by hand.
#include "circuit/part_finder.h"

#include <gtest/gtest.h>

#include "circuit_sheet.h"
#include "formats/record_geometry.h"

namespace {

// Each library is placed twice, at different spots and on different pages, so a match can depend
// neither on position nor on the page stamp. The whole library list is searched each time, so
// similar symbols compete.
TEST(PartFinder, FindsEveryStarterSymbolWherePlacedWithItsPins) {
    for (const CircuitLibrary& lib : StarterLibrary()) {
        // Stops at a library that came in empty or nearly so, before its missing records show up
        // as puzzling failures further down.
        ASSERT_GE(lib.records.size(), 2u) << lib.name << " was not read";
        Sheet s;
        s.Wire(0, 0, 10, 0);   // something before it
        s.Place(lib, 1000, 500);
        // Set after the first placing, so only the second copy carries page 7, 30.
        s.pageCol = 7;
        s.pageRow = 30;
        s.Place(lib, 37, 2011);
        const std::vector<PlacedPart> parts = FindParts(s.records.data(), s.records.size(), StarterLibrary());
        // Exactly two: the wire is no part, and a shorter library whose records open a longer one
        // must not be reported beside it.
        ASSERT_EQ(parts.size(), 2u) << lib.name;
        for (size_t k = 0; k < 2; ++k) {
            const PlacedPart& p = parts[k];
            EXPECT_EQ(StarterLibrary()[static_cast<size_t>(p.library)].name, lib.name) << "placed " << lib.name;
            // Record 0 is the wire, so the first copy starts at 1 and the second right behind it.
            // With 5 records in the library the starts are 1 and 6.
            EXPECT_EQ(p.first, k == 0 ? 1u : 1u + lib.records.size()) << lib.name;
            EXPECT_EQ(p.count, lib.records.size()) << lib.name;
            ASSERT_EQ(p.pins.size(), static_cast<size_t>(lib.header.pinCount)) << lib.name;
            const int x = k == 0 ? 1000 : 37, y = k == 0 ? 500 : 2011;
            for (int pin = 1; pin <= lib.header.pinCount; ++pin)
                EXPECT_EQ(p.pins[static_cast<size_t>(pin - 1)], PinAt(lib.name, pin, x, y)) << lib.name << " pin " << pin;
            // Placing moves the library's captured corner to (x, y), so the frame found must start
            // there.
            EXPECT_EQ(p.frame.minX, x) << lib.name;
            EXPECT_EQ(p.frame.minY, y) << lib.name;
        }
        EXPECT_EQ(parts[1].pageCol, 7) << lib.name;
        EXPECT_EQ(parts[1].pageRow, 30) << lib.name;
    }
}

// LED begins with DIODE's records and POT with RESISTOR's: the longer
// library wins. A library of the same records listed first wins over the
// starter one, as the editor finds the user's own library first.
TEST(PartFinder, LongerLibraryWinsAndEarlierOfTheSameRecords) {
    std::vector<CircuitLibrary> libs = StarterLibrary();
    CircuitLibrary mine = Starter("RESISTOR");
    mine.name = "MYRES";
    // Putting the copy in front moves every starter library up by one, so the part's library index
    // must be looked up in this list and not in the starter one.
    libs.insert(libs.begin(), mine);
    Sheet s;
    s.Place("LED", 100, 100);
    s.Place("POT", 300, 100);
    s.Place("DIODE", 500, 100);
    s.Place("RESISTOR", 700, 100);
    const std::vector<PlacedPart> parts = FindParts(s.records.data(), s.records.size(), libs);
    std::vector<std::string> names;
    for (const PlacedPart& p : parts) names.push_back(libs[static_cast<size_t>(p.library)].name);
    // Length comes before list order: MYRES stands first and matches the opening records of POT
    // too, yet POT wins. The names come in the order drawn.
    EXPECT_EQ(names, (std::vector<std::string>{"LED", "POT", "DIODE", "MYRES"}));
}

TEST(PartFinder, SymbolDrawnByHandOrDamagedIsNoPart) {
    struct Case {
        const char* what;
        void (*change)(std::vector<VectorRecord>&);
    };
    // Each change breaks one thing a match rests on: the relative coordinates, the colour, the
    // number of records or their order. The changes reach up to record 2, so the symbol used needs
    // at least three.
    const Case cases[] = {
        {"one corner a pixel off", [](std::vector<VectorRecord>& r) { r[1].x2 = static_cast<int16_t>(r[1].x2 + 1); }},
        {"another colour", [](std::vector<VectorRecord>& r) { r[0].colour = 14; }},
        {"a record left out", [](std::vector<VectorRecord>& r) { r.erase(r.begin() + 1); }},
        {"records in another order", [](std::vector<VectorRecord>& r) { std::swap(r[0], r[2]); }},
    };
    for (const Case& c : cases) {
        Sheet s;
        s.Place("RESISTOR", 100, 100);
        c.change(s.records);
        EXPECT_TRUE(FindParts(s.records.data(), s.records.size(), StarterLibrary()).empty()) << c.what;
    }
    // The control: the same symbol untouched is found, so the empty results above come from the
    // changes.
    Sheet s;
    s.Place("RESISTOR", 100, 100);
    EXPECT_EQ(FindParts(s.records.data(), s.records.size(), StarterLibrary()).size(), 1u) << "unchanged";
}

// Group editing mirrors a placed part in place: NPN mirrored either way,
// and turned round (both), is still NPN, its pins mirrored with it.
TEST(PartFinder, FindsMirroredParts) {
    struct Case {
        bool leftRight, upsideDown;
        PartMirror expected;
    };
    for (const Case& c : {Case{true, false, PartMirror::LeftRight}, Case{false, true, PartMirror::UpDown}, Case{true, true, PartMirror::Both}}) {
        Sheet s;
        s.Place("NPN", 200, 100);   // frame (200, 100)-(256, 130); base at (200, 115)
        for (VectorRecord& r : s.records) {
            // The number is the sum of old and new coordinate, so x becomes 1000 - x: the base at
            // (200, 115) goes to (800, 115), and upside down to y = 285. The mirroring runs inside
            // the check, and the || skips it when the case does not ask for that direction.
            ASSERT_TRUE(!c.leftRight || MirrorLeftRight(r, 1000));
            ASSERT_TRUE(!c.upsideDown || MirrorUpsideDown(r, 400));
        }
        const std::vector<PlacedPart> parts = FindParts(s.records.data(), s.records.size(), StarterLibrary());
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(StarterLibrary()[static_cast<size_t>(parts[0].library)].name, "NPN");
        EXPECT_EQ(parts[0].mirror, c.expected);
        for (int pin = 1; pin <= 3; ++pin) {
            // Pins keep their numbers when mirrored: pin n is expected at the mirror image of its
            // own unmirrored place.
            CircuitPoint want = PinAt("NPN", pin, 200, 100);
            if (c.leftRight) want.x = static_cast<int16_t>(1000 - want.x);
            if (c.upsideDown) want.y = static_cast<int16_t>(400 - want.y);
            EXPECT_EQ(parts[0].pins[static_cast<size_t>(pin - 1)], want) << "pin " << pin;
        }
    }
}

}  // namespace
