// The popup stack: saved and restored backgrounds, frames and fill, nesting,
// the refused fifth level, clamping, the kernel settings put back after the
// last close, and the memory check.
#include "toolkit/popup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "state/editor_state.h"
#include "support/screen_machine.h"
#include "toolkit/mouse.h"
#include "support/viewport_check.h"

namespace {

// A busy background, so that a restore off by one pixel shows.
void PaintPattern() {
    // A step of one pixel changes the colour by 7 across or by 3 down, modulo 16, so direct
    // neighbours always differ.
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) SetScreenPixel(x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
}

// PopupDepth outlives a test, and some tests end with popups still open, so TearDown closes them
// all before the next test starts.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override { StartScreenMachine(false); }
    void TearDown() override {
        while (PopupDepth > 0) ClosePopup();
    }
};

TEST_F(PopupTest, CloseRestoresTheBackgroundPixelForPixelAndFreesTheBlock) {
    PaintPattern();
    const std::vector<uint8_t> before = Snapshot();
    const uint32_t freeBefore = MemAvail();

    OpenPopup(100, 50, 300, 120, 14, 4, 5, 15);
    EXPECT_EQ(PopupDepth, 1);
    // The saved area reaches three pixels beyond the work area on each side, 100 - 3 = 97 to 300 +
    // 3 = 303, because the frame is drawn there. BlockCost is what the heap charges for the block,
    // which can exceed the image size.
    EXPECT_EQ(MemAvail(), freeBefore - BlockCost(ImageSize(97, 47, 303, 123)));
    EXPECT_NE(Snapshot(), before);

    ClosePopup();
    EXPECT_EQ(PopupDepth, 0);
    EXPECT_EQ(MemAvail(), freeBefore);
    EXPECT_TRUE(Snapshot() == before) << "the screen differs after the close";
}

TEST_F(PopupTest, DoubleFrameClearAndFill) {
    PaintPattern();
    OpenPopup(100, 50, 300, 120, 14, 4, 5, 15);
    struct Dot { int x, y; uint8_t colour; const char* what; };
    // Going outwards from x = 100, the double frame has its inner line at 99, a cleared ring at 98
    // and its outer line at 97. Column 96 is the first one the popup must not touch.
    const Dot dots[] = {
        {99, 49, 15, "inner frame corner"},    {200, 49, 15, "inner frame top"},
        {98, 80, 0, "colour-0 ring"},          {97, 80, 15, "outer frame"},
        {303, 123, 15, "outer frame corner"},  {100, 50, 4, "fill at the work area's corner"},
        {200, 85, 4, "fill inside"},           {96, 80, static_cast<uint8_t>((96 * 7 + 80 * 3) % 16), "outside untouched"},
    };
    for (const Dot& d : dots) EXPECT_EQ(ScreenPixel(d.x, d.y), d.colour) << d.what << " at " << d.x << "," << d.y;

    EXPECT_TRUE(ViewportIs(100, 50, 300, 120, true));
    EXPECT_EQ(GetColor(), 14);
}

TEST_F(PopupTest, SingleFrameWithoutFillLeavesTheWorkAreaCleared) {
    PaintPattern();
    // With fill colour 0 the work area is still cleared. The frame's gaps are not: (101, 49) keeps
    // its pattern colour, (707 + 147) % 16 = 6.
    OpenPopup(100, 50, 300, 120, 1, 0, 2, 1);
    EXPECT_EQ(ScreenPixel(99, 49), 1) << "dotted frame starts with a dot";
    EXPECT_EQ(ScreenPixel(101, 49), (101 * 7 + 49 * 3) % 16) << "dotted frame gap keeps the screen";
    EXPECT_EQ(ScreenPixel(150, 80), 0) << "work area cleared";
    EXPECT_EQ(ScreenPixel(98, 80), (98 * 7 + 80 * 3) % 16) << "no second ring for style 2";
}

// Three sets of settings are in play: those before the first open, the outer popup's and the inner
// one's. Each is given different values, so the checks can tell which set a close brought back.
TEST_F(PopupTest, LastCloseRestoresTheSettingsOfTheFirstOpen) {
    SetViewPort(2, 28, 637, 197, true);
    SetLineStyle(DashedLn, 0, ThickWidth);
    SetColor(9);

    OpenPopup(50, 50, 200, 100, 15, 1, 6, 3);
    // This colour is set after the outer popup opened and is not remembered. The inner close
    // brings back the text colour 15 passed to the outer OpenPopup.
    SetColor(2);
    OpenPopup(60, 60, 150, 90, 14, 4, 8, 15);
    SetLineStyle(DottedLn, 0, NormWidth);
    SetColor(5);
    SetViewPort(0, 0, 10, 10, false);
    ClosePopup();

    // Back in the outer popup: its work area and text colour, the inner
    // popup's line settings kept.
    EXPECT_TRUE(ViewportIs(50, 50, 200, 100));
    EXPECT_EQ(GetColor(), 15);
    LineSettingsType ls;
    GetLineSettings(ls);
    EXPECT_EQ(ls.lineStyle, DottedLn);

    ClosePopup();
    EXPECT_TRUE(ViewportIs(2, 28, 637, 197, true));
    GetLineSettings(ls);
    EXPECT_EQ(ls.lineStyle, DashedLn);
    EXPECT_EQ(ls.thickness, ThickWidth);
    EXPECT_EQ(GetColor(), 9);
    // Setting a viewport moves the current position to its origin, so the position is not among
    // the settings a close preserves.
    EXPECT_EQ(GetX(), 0);
    EXPECT_EQ(GetY(), 0);
}

TEST_F(PopupTest, NestedPopupsRestoreInnermostFirst) {
    PaintPattern();
    const std::vector<uint8_t> empty = Snapshot();
    OpenPopup(50, 50, 300, 150, 15, 1, 5, 3);
    const std::vector<uint8_t> outer = Snapshot();
    OpenPopup(100, 80, 400, 180, 14, 4, 8, 15);   // overlaps the outer frame
    // The inner popup's saved background contains part of the outer frame. That is why closing has
    // to go innermost first: the other order would paint outer pixels back onto the restored
    // screen.
    ClosePopup();
    EXPECT_TRUE(Snapshot() == outer) << "inner close must give back the outer popup exactly";
    ClosePopup();
    EXPECT_TRUE(Snapshot() == empty);
}

TEST_F(PopupTest, FifthOpenIsRefusedAndItsCloseClosesTheFourth) {
    // The work areas start at x = 20, 30, 40 and 50, so the left edge alone tells which popup is
    // current.
    for (int i = 0; i < 4; ++i) OpenPopup(20 + 10 * i, 20 + 10 * i, 300, 150, 15, 1, 1, 3);
    const std::vector<uint8_t> four = Snapshot();
    const uint32_t freeAtFour = MemAvail();

    OpenPopup(200, 100, 600, 190, 14, 4, 5, 15);
    EXPECT_EQ(PopupDepth, 4);
    EXPECT_TRUE(Snapshot() == four) << "the refused popup drew something";
    EXPECT_EQ(MemAvail(), freeAtFour);

    // A refused open adds no level, so a close meant for it takes the fourth popup instead.
    // Callers cannot pair the two blindly.
    ClosePopup();
    EXPECT_EQ(PopupDepth, 3);
    ViewPortType vp;
    GetViewSettings(vp);
    EXPECT_EQ(vp.x1, 40) << "the third popup's work area is current again";
}

TEST_F(PopupTest, WorkAreaIsClampedSoTheOuterFrameFits) {
    PaintPattern();
    const std::vector<uint8_t> before = Snapshot();
    // All four edges are out of range. They are pulled in to 3, 3, 636 and 196, which leaves
    // exactly three pixels for the frame on a 640 by 200 screen.
    OpenPopup(-20, 0, 700, 250, 15, 1, 5, 3);
    EXPECT_TRUE(ViewportIs(3, 3, 636, 196));
    EXPECT_EQ(ScreenPixel(0, 0), 3) << "outer frame on the screen's corner";
    EXPECT_EQ(ScreenPixel(639, 199), 3);
    ClosePopup();
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(PopupTest, CloseWithNothingOpenDoesNothing) {
    SetViewPort(2, 28, 637, 197, true);
    SetColor(6);
    MoveTo(30, 40);
    ClosePopup();
    EXPECT_EQ(PopupDepth, 0);
    ViewPortType vp;
    GetViewSettings(vp);
    EXPECT_EQ(vp.x1, 2);
    EXPECT_EQ(GetColor(), 6);
    // The position also shows that no viewport was set, since that would have moved it to 0.
    EXPECT_EQ(GetX(), 30);
}

TEST_F(PopupTest, TooLittleMemoryEndsWith128BeforeDrawing) {
    PaintPattern();
    const std::vector<uint8_t> before = Snapshot();
    // Enough for the raw image size but not for the block it costs.
    const uint32_t size = ImageSize(97, 47, 303, 123);
    // One byte less than the block costs must already fail. The check has to come before any
    // drawing or change of depth, as the next lines verify.
    ResetMemory(BlockCost(size) - 1);
    EXPECT_EQ(RunFed([] { OpenPopup(100, 50, 300, 120, 14, 4, 5, 15); }), 128);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(PopupDepth, 0);

    ResetMemory(BlockCost(size));
    // An exact fit succeeds and leaves no memory at all. The popup stays open here and is closed
    // by TearDown.
    EXPECT_EQ(RunFed([] { OpenPopup(100, 50, 300, 120, 14, 4, 5, 15); }), -1);
    EXPECT_EQ(MemAvail(), 0u);
}

TEST_F(PopupTest, TwoColourImagesAreSmaller) {
    StartHeadlessMachine(MachineSetup{AdapterCga});
    // The fixture has already prepared a machine with another screen, so the popup layer is reset
    // before graphics start again on the two-colour adapter.
    ResetPopups();
    TwoColourMode = true;
    int driver = DriverCga, mode = ModeCgaHi;
    RegisterBGIdriver(driver);
    InitGraph(driver, mode, "");
    const uint32_t freeBefore = MemAvail();
    OpenPopup(30, 30, 100, 40, 0, 1, 1, 1);
    // The saved rows run from 27 to 43, which makes 17. With 6 bytes beside the pixel data the
    // image takes 6 + 170 = 176 bytes.
    EXPECT_EQ(freeBefore - MemAvail(), BlockCost(6 + 17 * 10));   // 77 pixels wide: 10 bytes a row
    EXPECT_EQ(ScreenPixel(50, 35), 1) << "filled with colour 1";
    ClosePopup();
    EXPECT_EQ(MemAvail(), freeBefore);
}

}  // namespace
