// The mouse driver as the program's mouse layer calls it: reset, the
// show/hide counter, limits and clamping, and which registers come back.
#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace {

// The warpPointer hook installed below captures nothing, so it reports the last host pointer
// position through these two variables.
int warpX, warpY;

// MouseInt33 changes the four registers in place, so the returned copy shows both what the driver
// answered and what it left alone. Only function 9 is given an image here.
MouseRegs Call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
               const uint16_t* image = nullptr) {
    MouseRegs r{ax, bx, cx, dx};
    MouseInt33(r, image);
    return r;
}

class MouseDriverTest : public ::testing::Test {
protected:
    // Mouse is one global shared by the tests, so each test starts the machine again and none
    // depends on what an earlier one left.
    void SetUp() override { StartHeadlessMachine(MachineSetup{}); }
};

TEST_F(MouseDriverTest, ShowHideCounterNeverRisesAboveShown) {
    EXPECT_FALSE(MouseCursorVisible()) << "reset leaves the cursor hidden";
    Call(1);
    EXPECT_TRUE(MouseCursorVisible());
    Call(1);  // a second show must not push the counter past 0
    Call(2);
    EXPECT_FALSE(MouseCursorVisible()) << "one hide after two shows hides again";
    // The counter goes from -1 to -2 here, and the show that follows only brings it back to -1,
    // which is still hidden.
    Call(2);
    Call(1);
    EXPECT_EQ(Mouse.showCounter, -1) << "two hides need two shows";
    EXPECT_FALSE(MouseCursorVisible());
}

TEST_F(MouseDriverTest, ResetRestoresDriverDefaults) {
    uint16_t cross[32];
    // The two halves differ, so word 20 reading 0x1234 proves that the copy got past the first 16
    // words.
    for (int i = 0; i < 32; ++i) cross[i] = static_cast<uint16_t>(i < 16 ? 0xFFFF : 0x1234);
    // Limits, cursor shape, position and counter all move off their defaults first; otherwise the
    // checks after the reset would pass even if it did nothing.
    Call(7, 0, 2, 637);
    Call(8, 0, 22, 197);
    Call(9, 7, 3, 0, cross);
    Call(4, 0, 5, 30);
    Call(1);
    EXPECT_EQ(Mouse.hotX, 7);
    EXPECT_EQ(Mouse.image[20], 0x1234);

    // BX goes in as 0x5555, so the 3 that comes back must have been written by the reset.
    MouseRegs r = Call(0, 0x5555);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 3);
    EXPECT_EQ(Mouse.showCounter, -1);
    EXPECT_EQ(Mouse.x, 320);
    EXPECT_EQ(Mouse.y, 100);
    EXPECT_EQ(Mouse.minX, 0);
    EXPECT_EQ(Mouse.maxX, 639);
    EXPECT_EQ(Mouse.minY, 0);
    EXPECT_EQ(Mouse.maxY, 199);
    EXPECT_EQ(Mouse.hotX, 0);
    EXPECT_EQ(Mouse.hotY, 0);
    EXPECT_NE(Mouse.image[20], 0x1234) << "the default image is back";
    EXPECT_EQ(Mouse.image[0] & 0x8000, 0) << "the arrow's tip covers the hot spot";
}

TEST_F(MouseDriverTest, WithoutDriverEveryFunctionAnswersZeroAndDoesNothing) {
    MachineSetup noMouse;
    noMouse.mouseInstalled = false;
    StartHeadlessMachine(noMouse);
    for (uint16_t fn : {0, 1, 3, 4, 7}) {
        // With a driver, function 4 would move the pointer to 9,9 and function 7 would set the
        // limits to 9..9; the 320 and 639 below show that neither happened.
        MouseRegs r = Call(fn, 0x4444, 9, 9);
        EXPECT_EQ(r.ax, 0) << "function " << fn;
        EXPECT_EQ(r.bx, 0x4444) << "function " << fn;
    }
    EXPECT_FALSE(MouseCursorVisible());
    EXPECT_EQ(Mouse.x, 320);
    EXPECT_EQ(Mouse.maxX, 639);
}

TEST_F(MouseDriverTest, LimitsHoldEveryPositionAndReversedPairsSwap) {
    // No position within the limits set below is -1, so a warp that never came cannot pass.
    warpX = warpY = -1;
    // Changing one hook in a copy of the current frontend keeps its other hooks working.
    Frontend fe = CurrentFrontend();
    fe.warpPointer = [](int x, int y) {
        warpX = x;
        warpY = y;
    };
    SetFrontend(fe);

    // X 600 and Y 10 lie outside the limits that follow, so setting those limits has to move the
    // pointer.
    Call(4, 0, 600, 10);
    Call(7, 0, 400, 100);  // reversed: the driver swaps to 100..400
    EXPECT_EQ(Mouse.minX, 100);
    EXPECT_EQ(Mouse.maxX, 400);
    EXPECT_EQ(Mouse.x, 400) << "the pointer is pulled inside the new limits";
    Call(8, 0, 22, 197);
    EXPECT_EQ(Mouse.y, 22);

    struct Case { int x, y, wantX, wantY; };
    // The cast turns -5 into 0xFFFB, which must be read as signed: it clamps to the minimum of
    // 100, where an unsigned 65531 would clamp to 400.
    const Case cases[] = {{50, 300, 100, 197}, {250, 50, 250, 50}, {-5, -5, 100, 22}};
    for (const Case& c : cases) {
        Call(4, 0, static_cast<uint16_t>(c.x), static_cast<uint16_t>(c.y));
        EXPECT_EQ(Mouse.x, c.wantX) << "set position " << c.x << "," << c.y;
        EXPECT_EQ(Mouse.y, c.wantY) << "set position " << c.x << "," << c.y;
        EXPECT_EQ(warpX, c.wantX) << "the host pointer follows the clamped position";
        EXPECT_EQ(warpY, c.wantY);
        MouseHostMove(c.x, c.y);
        EXPECT_EQ(Mouse.x, c.wantX) << "host move " << c.x << "," << c.y;
        EXPECT_EQ(Mouse.y, c.wantY) << "host move " << c.x << "," << c.y;
    }
}

TEST_F(MouseDriverTest, OnlyResetAndReadChangeBx) {
    MouseHostMove(123, 45);
    MouseHostButtons(2);
    MouseRegs r = Call(3, 0x7777);
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(r.cx, 123);
    EXPECT_EQ(r.dx, 45);
    for (uint16_t fn : {1, 2, 4, 7, 8}) {
        MouseRegs k = Call(fn, 0x7777, 10, 20);
        EXPECT_EQ(k.bx, 0x7777) << "function " << fn << " must leave BX alone";
    }
}

TEST_F(MouseDriverTest, ReadingTheMouseEndsTheProgramOnCtrlBreak) {
    // The break is already pending when the fed program starts, so its first mouse read has to
    // notice it and end the run with 255.
    RaiseCtrlBreak();
    EXPECT_EQ(RunFed([] { Call(3); }), 255);
}

}  // namespace
