// The mouse layer: the shown flag over the driver's counter, the translation
// into drawing-area coordinates, limits and the cross cursor, and the
// start-up refusal without a driver.
#include "toolkit/mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/input_feed.h"
#include "platform/mouse.h"
#include "platform/textscreen.h"
#include "state/editor_state.h"

namespace {

// Each test gets a fresh headless machine, and SetUp then puts back the layer's own globals, such
// as CursorShown and PointerX, because these outlive a test. Tests drive the host side with
// MouseHostMove, MouseHostButtons or fed steps, call the layer, and compare its globals with the
// driver state in Mouse.
class MouseLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadlessMachine(MachineSetup{});
        ResetMouseLayer();
        ResetEditorState();  // the parts of the editor reset this floor stands on
        ResetPointerState();
    }
};

// A mouse driver counts hides and shows, so an unguarded hide, hide, show would go 0, -1, -2, -1
// and leave the cursor invisible. CursorShown lets a call through only when it changes the state,
// which keeps one show enough after two hides.
TEST_F(MouseLayerTest, ShownFlagKeepsTheDriverCounterFromDrifting) {
    ResetPointerArea();
    ShowCursor();
    EXPECT_TRUE(MouseCursorVisible());
    HideCursor();
    HideCursor();      // the second hide must not reach the driver
    ShowCursor();
    EXPECT_TRUE(CursorShown);
    EXPECT_TRUE(MouseCursorVisible()) << "two hides and one show leave the cursor visible";
    ShowCursor();
    HideCursor();
    EXPECT_FALSE(MouseCursorVisible()) << "a second show must not need a second hide";
}

TEST_F(MouseLayerTest, LimitsHideTheCursorAndShapeLoadsTheCross) {
    ResetPointerArea();
    ShowCursor();
    HideCursor();
    // Limits are handed to the driver as screen coordinates: 100 arrives as Mouse.minX 100,
    // without the shift that ReadPointer applies to positions.
    SetPointerLimits(100, 50, 300, 120);
    ShowCursor();
    EXPECT_TRUE(MouseCursorVisible());
    EXPECT_EQ(Mouse.hotX, 0) << "the driver's default image until the shape is set";
    EXPECT_EQ(PointerButtons, 3) << "function 0 leaves the button-count code in BX";
    EXPECT_EQ(Mouse.minX, 100);
    EXPECT_EQ(Mouse.maxX, 300);
    EXPECT_EQ(Mouse.minY, 50);
    EXPECT_EQ(Mouse.maxY, 120);

    HideCursor();
    SetPointerLimits(2, 22, 637, 197);
    EXPECT_FALSE(MouseCursorVisible());
    SetCursorShape(4);
    // Only seven rows are listed; the other nine are zero by initialisation. Row 3 is the blank
    // middle row, and the hot spot (7, 3) lies on it.
    const uint16_t cross[16] = {0xC00C, 0x3030, 0x0CC0, 0x0000, 0x0CC0, 0x3030, 0xC00C};
    for (int row = 0; row < 16; ++row) {
        // The image holds 16 screen mask words and then 16 cursor mask words. All ones in the
        // first half keep the pixels beneath, so the second half only inverts them along the
        // cross.
        EXPECT_EQ(Mouse.image[row], 0xFFFF) << "screen mask row " << row;
        EXPECT_EQ(Mouse.image[16 + row], cross[row]) << "cursor mask row " << row;
    }
    EXPECT_EQ(Mouse.hotX, 7);
    EXPECT_EQ(Mouse.hotY, 3);
}

TEST_F(MouseLayerTest, ReadPointerGivesDrawingAreaCoordinates) {
    ResetPointerArea();
    struct Case { int screenX, screenY; int16_t x, y; };
    // The driver clamps first, then ReadPointer subtracts (2, 28). Thus (700, 250) is held at
    // (637, 197) and reads as (635, 169). Menu bar rows lie above the drawing area and give a
    // negative y.
    const Case cases[] = {
        {2, 22, 0, -6},          // top left of the menu bar
        {320, 27, 318, -1},      // last menu bar row
        {320, 28, 318, 0},       // first drawing-area row
        {637, 197, 635, 169},    // bottom right limit
        {700, 250, 635, 169},    // held inside the limits
        {0, 0, 0, -6},
    };
    for (const Case& c : cases) {
        MouseHostMove(c.screenX, c.screenY);
        MouseHostButtons(2);
        ReadPointer();
        EXPECT_EQ(PointerX, c.x) << "screen " << c.screenX << "," << c.screenY;
        EXPECT_EQ(PointerY, c.y) << "screen " << c.screenX << "," << c.screenY;
        EXPECT_EQ(PointerButtons, 2);
    }
}

TEST_F(MouseLayerTest, SetPointerPosAndWaitButtonsUp) {
    ResetPointerArea();
    // The position is set in screen coordinates but read back in drawing-area ones: 100 - 2 = 98
    // and 60 - 28 = 32.
    SetPointerPos(100, 60);
    ReadPointer();
    EXPECT_EQ(PointerX, 98);
    EXPECT_EQ(PointerY, 32);

    // The button is already down when the wait begins, and its release is queued, so the wait can
    // end only by taking that fed step.
    MouseHostButtons(1);
    FeedUp(1);
    EXPECT_EQ(RunFed([] { WaitButtonsUp(); }), -1);
    EXPECT_EQ(PointerButtons, 0);
    EXPECT_EQ(PointerY, 32) << "the wait does not translate the position";
}

TEST_F(MouseLayerTest, MissingDriverEndsWithItsMessage) {
    StartHeadlessMachine(MachineSetup{AdapterVga, 500000, false});
    ResetMouseLayer();
    // RunFed gives the exit code when the code under test ends the program, here 0, and -1 when it
    // simply returns.
    EXPECT_EQ(RunFed([] { CheckMouseDriver(); }), 0);
    const std::string rule(62, '-');
    const char* expected[] = {
        rule.c_str(),
        "-->  Mouse driver is NOT installed, please reboot and      <--",
        "-->  install mouse driver.                                 <--",
        rule.c_str(),
    };
    // The message is found by counting back from the text cursor, so the test does not depend on
    // what was printed above it.
    const int first = TextScreen.row - 5;   // four lines and an empty one written
    for (int i = 0; i < 4; ++i) {
        std::string row = TextRowString(first + i);
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, expected[i]) << "text row " << first + i;
    }
    // This must be an ASSERT: the next line indexes the history, which may be empty if no tone was
    // played.
    ASSERT_GE(ToneHistory().size(), 2u);
    EXPECT_EQ(ToneHistory()[0].hz, 800u) << "the alarm sounds first";
}

TEST_F(MouseLayerTest, InstalledDriverPassesTheCheck) {
    EXPECT_EQ(RunFed([] { CheckMouseDriver(); }), -1);
    EXPECT_TRUE(ToneHistory().empty());
}

}  // namespace
