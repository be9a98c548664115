// Ctrl-K as a user presses it through the main loop: the net under the
// pointer marked (its wires and pins) until the next key, the page's open
// pins on a spot that is no net; both display classes.
#include "store/net_mark.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "../circuit/circuit_sheet.h"
#include "formats/schematic_format.h"
#include "frontends/headless/input_feed.h"
#include "platform/key_codes.h"
#include "platform/mouse.h"
#include "state/drawing_area.h"
#include "store/transient_mark.h"
#include "support/editor_machine.h"
#include "support/screen_readers.h"
#include "support/temp_drive.h"

namespace {

class NetMarkTest : public ::testing::TestWithParam<bool> {
protected:
    TempDrive drive{"netmark"};

    // Two resistors joined by a wire, and by a second wire over part of
    // it; a wire from the first's pin 1 to nowhere, the second's pin 2
    // open; saved as NETS.SCH beside the resistor's library, and loaded as
    // a user loads it.
    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        Sheet s;
        s.Place("RESISTOR", 100, 50);   // pins (100, 60) and (160, 60)
        s.Place("RESISTOR", 300, 50);   // pins (300, 60) and (360, 60)
        s.Wire(160, 60, 300, 60);
        s.Wire(200, 60, 250, 60);
        s.Wire(100, 60, 40, 60);
        std::vector<const VectorRecord*> at;
        for (const VectorRecord& r : s.records) at.push_back(&r);
        drive.Write("NETS.SCH", EncodeSchematic(at.data(), static_cast<uint16_t>(at.size()), 1));
        std::ifstream lib(std::string(TELMOX_STARTER_LIBRARY) + "/RESISTOR.LIB", std::ios::binary);
        drive.Write("RESISTOR.LIB", std::vector<uint8_t>((std::istreambuf_iterator<char>(lib)), std::istreambuf_iterator<char>()));
        StartEditorMachine(GetParam(), drive.Setup());
        SetFeedExhaustLimit(20000);
        FeedKey(EscKey);   // the Draw menu of the start closed
        FeedKey(0, AltKeyScan('L'));
        FeedText("NETS");
        FeedKey(EnterKey);
        ASSERT_EQ(RunMainLoopPasses(), -1);
    }
    void TearDown() override { ReleaseEditorMachine(); }

    void MarkAt(int x, int y) {
        FeedMove(ScreenXOf(x), ScreenYOf(y));
        FeedKey(ControlCode('K'));
        ASSERT_EQ(RunMainLoopPasses(), -1);
    }
    // The mark's colour: yellow in the 16-colour modes, colour 1 in
    // two-colour mode, where a wire's mark is drawn thick (its row above too).
    int MarkColour() const { return GetParam() ? 1 : 14; }
    bool WireMarked(int x, int y) { return AreaPixel(x, GetParam() ? y - 1 : y) == MarkColour(); }
};

TEST_P(NetMarkTest, MarksTheNetUnderThePointerUntilTheNextKey) {
    const int wire = GetParam() ? 1 : 15;
    ASSERT_EQ(AreaPixel(200, 60), wire) << "the joining wire drawn";
    ASSERT_FALSE(WireMarked(200, 60));
    MarkAt(200, 61);   // a pixel below the wire
    ASSERT_TRUE(MarkShown());
    EXPECT_TRUE(WireMarked(200, 60)) << "the joining wire";
    EXPECT_TRUE(WireMarked(170, 60)) << "the joining wire near the first pin";
    EXPECT_TRUE(WireMarked(225, 60)) << "where the second wire lies over the first";
    EXPECT_FALSE(WireMarked(70, 60)) << "the other net's wire";
    // The pins of the net framed two pixels round, corners and all.
    for (const auto& [x, y] : {std::pair{160, 58}, {158, 58}, {162, 62}, {300, 62}, {298, 58}})
        EXPECT_EQ(AreaPixel(x, y), MarkColour()) << "a pin's frame at (" << x << ", " << y << ")";
    EXPECT_EQ(AreaPixel(100, 58), 0) << "the first resistor's pin 1, of the other net";
    FeedKey(0, ScanF1 + 7);   // any key takes it off
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_FALSE(MarkShown());
    EXPECT_EQ(AreaPixel(200, 60), wire);
    EXPECT_EQ(AreaPixel(225, 60), wire);
    EXPECT_FALSE(WireMarked(200, 60));
    EXPECT_EQ(AreaPixel(160, 58), 0);
    EXPECT_EQ(AreaPixel(158, 58), 0);
}

TEST_P(NetMarkTest, OffAnyNetMarksTheOpenPins) {
    const int beeps = Beeps();
    MarkAt(200, 120);
    ASSERT_TRUE(MarkShown());
    EXPECT_EQ(Beeps(), beeps);
    EXPECT_EQ(AreaPixel(360, 56), MarkColour()) << "the second resistor's open pin 2, framed";
    EXPECT_EQ(AreaPixel(160, 56), 0) << "a joined pin";
    EXPECT_FALSE(WireMarked(200, 60));
    FeedClickAt(RightButton, ScreenXOf(620), ScreenYOf(160));   // a click takes it off too
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_FALSE(MarkShown());
    EXPECT_EQ(AreaPixel(360, 56), 0);
}

INSTANTIATE_TEST_SUITE_P(DisplayClasses, NetMarkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "TwoColour" : "SixteenColour"; });

}  // namespace
