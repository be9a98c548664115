// The screen frame's pixels, the menu bar's click ranges and the exit question.
#include "shell/menu_bar.h"

#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "state/editor_state.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override { Start(AdapterVga); }
    void TearDown() override {
        ReleaseAll();
        // The flag is global and would otherwise stay set for tests that run after this fixture.
        PendingCommandLineLoad = 0;
    }

    // A machine with graphics on as start-up leaves it. The pending
    // command-line load keeps DrawMenuBar from opening menus unless a test
    // clears it.
    static void Start(int adapter) {
        // Only AdapterCga gives the two-colour machine; any other adapter value starts in colour.
        StartEditorMachine(adapter == AdapterCga);
        SetFeedExhaustLimit(2000);
        PendingCommandLineLoad = 1;
    }

    // Both corners belong to the area searched, and the colour must match exactly. Tests use a
    // true result to show that text is present and a false one to show that a strip is free of
    // that colour.
    static bool AnyPixel(int x1, int y1, int x2, int y2, uint8_t colour) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (ScreenPixel(x, y) == colour) return true;
        return false;
    }
};

TEST_F(MenuBarTest, FramePixelsInBothModes) {
    struct Probe { int x, y; uint8_t colour, twoColour; const char* what; };
    const Probe probes[] = {
        {0, 0, 14, 1, "outer rectangle corner"},
        {639, 120, 14, 1, "outer rectangle right side"},
        {1, 1, 7, 1, "inner rectangle corner"},
        {320, 198, 7, 1, "inner rectangle bottom"},
        {320, 17, 7, 1, "separator under the title bar"},
        {320, 27, 7, 1, "separator under the menu bar"},
        {3, 3, 8, 1, "title band at the fill seed"},
        {636, 16, 8, 1, "title band's far corner"},
        {3, 18, 0, 0, "menu bar strip left of Help"},
        {320, 120, 0, 0, "drawing area"},
    };
    // In two-colour mode the frame, separators and title band all show colour 1, so those probes
    // tell drawn from undrawn but not one part from another.
    for (bool two : {false, true}) {
        Start(two ? AdapterCga : AdapterVga);
        DrawScreenFrame();
        for (const Probe& p : probes) {
            EXPECT_EQ(ScreenPixel(p.x, p.y), two ? p.twoColour : p.colour)
                << p.what << " at (" << p.x << "," << p.y << ")" << (two ? " two-colour" : " colour");
        }
    }
}

TEST_F(MenuBarTest, TitleAndCreditTextSitInTheBand) {
    DrawScreenFrame();
    // Colour mode: title from pixel 157 on row 2; credit characters at 125 + 6i, row 10.
    EXPECT_TRUE(AnyPixel(157, 2, 170, 8, 3)) << "title text in colour 3";
    EXPECT_FALSE(AnyPixel(2, 2, 156, 8, 3)) << "nothing left of the title";
    EXPECT_TRUE(AnyPixel(131, 10, 136, 16, 3)) << "first credit character";
    // The index i counts from 1: the first character is at 131 and the 61st at 125 + 366 = 491,
    // five pixels wide. The next check starts at 497, where a 62nd would begin.
    EXPECT_TRUE(AnyPixel(125 + 6 * 61, 10, 125 + 6 * 61 + 4, 16, 3)) << "61st credit character";
    EXPECT_FALSE(AnyPixel(125 + 6 * 62, 10, 637, 16, 3)) << "nothing past the 61st";
    EXPECT_FALSE(AnyPixel(2, 10, 130, 16, 3)) << "nothing before the first";

    // Two-colour mode: positions count pixel pairs, text is colour 0 on the band.
    Start(AdapterCga);
    DrawScreenFrame();
    EXPECT_TRUE(AnyPixel(120, 2, 131, 8, 0)) << "title from screen x 120";
    EXPECT_FALSE(AnyPixel(2, 2, 119, 8, 0)) << "nothing left of the title";
    // The doubled position 27 + 6i puts character 1 at screen x 66 and character 39 at 522. A 40th
    // would start at 534, where the blank check begins. Each character takes 12 screen pixels
    // here, so fewer fit than in colour mode.
    EXPECT_TRUE(AnyPixel(2 * 33, 10, 2 * 33 + 9, 16, 0)) << "first credit character";
    EXPECT_TRUE(AnyPixel(2 * (27 + 6 * 39), 10, 2 * (27 + 6 * 39) + 9, 16, 0)) << "39th credit character";
    EXPECT_FALSE(AnyPixel(2 * (27 + 6 * 40), 10, 637, 16, 0)) << "nothing past the 39th";
}

TEST_F(MenuBarTest, SelectedMenuIsHighlighted) {
    SelectedMenu = 3;
    DrawScreenFrame();
    // The menu words sit at character columns, so the strips searched are scaled by the current
    // character width: DRAW fills columns 16 to 19.
    const int cw = CharWidth;
    EXPECT_TRUE(AnyPixel(16 * cw, 19, 20 * cw - 1, 26, 15)) << "DRAW in the highlight colour";
    EXPECT_FALSE(AnyPixel(16 * cw, 19, 20 * cw - 1, 26, 7)) << "no normal colour in DRAW";
    EXPECT_TRUE(AnyPixel(2 * cw, 19, 6 * cw - 1, 26, 7)) << "Help in the normal colour";
    EXPECT_FALSE(AnyPixel(2 * cw, 19, 6 * cw - 1, 26, 15)) << "Help not highlighted";
    EXPECT_TRUE(AnyPixel(53 * cw, 19, 54 * cw - 1, 26, 7)) << "left arrow drawn";

    SelectedMenu = 7;
    // Redrawing the bar alone must also paint the old choice in the normal colour, as the frame is
    // not drawn again in between.
    DrawMenuBar();
    EXPECT_FALSE(AnyPixel(16 * cw, 19, 20 * cw - 1, 26, 15)) << "Draw back to normal";
    EXPECT_TRUE(AnyPixel(66 * cw, 19, 70 * cw - 1, 26, 15)) << "EXIT highlighted";
}

TEST_F(MenuBarTest, ClickRangesIncludeTheirEnds) {
    // 0 stands for "no menu chosen": the click must leave SelectedMenu alone.
    enum Scroll { None, Left, Right, Up, Down };
    struct Case { int16_t x; int16_t menu; Scroll scroll; };
    // The values sit on and just outside the ends of the ranges: File takes 56 and 112 but not 55
    // or 113. An x in a gap changes neither the menu nor the page.
    const Case cases[] = {
        {15, 0, None},   {16, 1, None},   {48, 1, None},   {49, 0, None},   {55, 0, None},
        {56, 2, None},   {112, 2, None},  {113, 0, None},  {120, 3, None},  {168, 3, None},
        {169, 0, None},  {176, 4, None},  {232, 4, None},  {233, 0, None},  {247, 0, None},
        {248, 5, None},  {328, 5, None},  {329, 0, None},  {336, 6, None},  {400, 6, None},
        {401, 0, None},  {415, 0, None},  {416, 0, Left},  {432, 0, Left},  {433, 0, None},
        {440, 0, Right}, {456, 0, Right}, {464, 0, Up},    {480, 0, Up},    {488, 0, Down},
        {504, 0, Down},  {505, 0, None},  {519, 0, None},  {520, 7, None},  {560, 7, None},
        {561, 0, None},  {635, 0, None},
    };
    for (const Case& c : cases) {
        SelectedMenu = 0;
        // Starting at 5 leaves room for a step either way, so each arrow shows as a 4 or a 6 in
        // one coordinate while the other stays at 5.
        PageCol = 5;
        PageRow = 5;
        PointerX = c.x;
        // Pointer rows are counted from the top of the drawing area, so a row in the menu bar is
        // negative.
        PointerY = -4;
        ASSERT_EQ(RunFed(MenuBarClick), -1) << "x " << c.x;
        EXPECT_EQ(SelectedMenu, c.menu) << "x " << c.x;
        EXPECT_EQ(PageCol, c.scroll == Left ? 4 : c.scroll == Right ? 6 : 5) << "x " << c.x;
        EXPECT_EQ(PageRow, c.scroll == Up ? 4 : c.scroll == Down ? 6 : 5) << "x " << c.x;
    }
}

TEST_F(MenuBarTest, ClickDuringADragIsIgnored) {
    SelectedMenu = 3;
    RubberBandActive = true;
    PointerX = 60;   // on File
    PointerY = -4;
    ASSERT_EQ(RunFed(MenuBarClick), -1);
    // Without the drag, x 60 falls within 56 to 112 and would choose menu 2.
    EXPECT_EQ(SelectedMenu, 3);
}

TEST_F(MenuBarTest, ClickInAGapReopensTheLastMenu) {
    // With the pending load cleared, the menu bar may open menus again, which this test depends
    // on.
    PendingCommandLineLoad = 0;
    // Menu 7 is Exit, so reopening it has a result that can be checked: the fed yes sets
    // QuitRequested. The pointer's x of 240 lies in the gap from 233 to 247.
    SelectedMenu = 7;
    PointerX = 240;  // between Color and Special
    PointerY = -4;
    FeedIdle(20);  // the question's flush comes first
    FeedKey('y');
    ASSERT_EQ(RunFed(MenuBarClick), -1);
    EXPECT_TRUE(QuitRequested) << "the exit question opened again and took the yes";
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(MenuBarTest, ConfirmExitAnswers) {
    struct Case { bool key; uint8_t ch; uint16_t button; bool quit; };
    // The key flag selects which half of a case is used: the character or the button. The left
    // button answers yes and the right one no.
    const Case cases[] = {
        {true, 'y', 0, true}, {true, 'Y', 0, true}, {true, 'n', 0, false}, {true, 'N', 0, false},
        {false, 0, 1, true},  {false, 0, 2, false},
    };
    for (const Case& c : cases) {
        Start(AdapterVga);
        // The popup is gone once ConfirmExit returns, so its pixels and depth are recorded while
        // it is open. The starting zeros match none of the expected values, so the checks fail if
        // the queued call never runs.
        uint8_t fill = 0, frame = 0;
        int depth = 0;
        FeedCall([&] {
            fill = ScreenPixel(201, 97);   // work area below the question's text
            frame = ScreenPixel(199, 87);  // inner frame's corner
            depth = PopupDepth;
        });
        if (c.key) FeedKey(c.ch);
        else FeedClickAt(c.button, 320, 120);
        ASSERT_EQ(RunFed(ConfirmExit), -1) << "answer " << c.ch << c.button;
        EXPECT_EQ(QuitRequested, c.quit) << "answer " << c.ch << c.button;
        EXPECT_EQ(depth, 1);
        EXPECT_EQ(fill, 4) << "question popup filled in colour 4";
        EXPECT_EQ(frame, 15) << "question popup framed in colour 15";
        EXPECT_EQ(PopupDepth, 0) << "popup closed again";
    }
}

TEST_F(MenuBarTest, ConfirmExitReturnsOnlyOnceTheAnsweringButtonIsUp) {
    // A "no" by the right button still held would reach the main loop as a
    // pick erase; a held left button would start a figure.
    for (uint16_t button : {1, 2}) {
        Start(AdapterVga);
        FeedMove(320, 120);
        FeedDown(button);
        // The long hold separates the press from the release. If ConfirmExit returned on the
        // press, the rest of the hold and the release would still be waiting in the feed, and
        // FeedPending() would not be 0.
        FeedIdle(200);
        FeedUp(button);
        ASSERT_EQ(RunFed(ConfirmExit), -1) << "button " << button;
        EXPECT_EQ(QuitRequested, button == 1);
        EXPECT_EQ(FeedPending(), 0u) << "the release was waited for, button " << button;
        EXPECT_EQ(PointerButtons, 0) << "button " << button;
    }
}

}  // namespace
