// The shared menu loop: what each pass hands the menu, the ways it closes,
// the pointer narrowed again after a command, and a command that leaves the
// menu itself.
#include "toolkit/menu_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "state/drawing_area.h"
#include "support/screen_machine.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "support/viewport_check.h"

namespace {

constexpr MenuWindow TestWindow = {200, 40, 400, 100, {{14, 0}, {6, 1}, 5, {7, 1}}, 210, 50, 390, 90};

// What the test menu's pass saw, pass by pass, when a key was read.
struct SeenKey {
    uint8_t key, scan;
};
std::vector<SeenKey> seenKeys;
int drawings = 0;
int16_t pointerAfterCommandX = 0, pointerAfterCommandY = 0;

void CountDrawing() { ++drawings; }

// 'C' runs a "command" that lets the pointer roam the whole screen, as a
// dialog's own limits would; 'P' notes where the pointer is; 'L' leaves.
MenuNext TestPass(const MenuPass& pass) {
    if (!pass.keyRead) return MenuNext::Stay;
    seenKeys.push_back({pass.key, pass.scan});
    switch (pass.key) {
    case 'C':
        SetPointerLimits(0, 0, 639, 199);
        return MenuNext::Rearm;
    case 'P':
        pointerAfterCommandX = PointerX;
        pointerAfterCommandY = PointerY;
        return MenuNext::Stay;
    case 'L': LeaveMenuWindow(); return MenuNext::Left;
    case 'X': return MenuNext::Close;
    default: return MenuNext::Stay;
    }
}

class MenuLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartScreenMachine(false);
        seenKeys.clear();
        drawings = 0;
        ShowCursor();
    }
    void TearDown() override {
        while (PopupDepth > 0) ClosePopup();
    }
    static int Run() {
        return RunFed([] { RunMenu(TestWindow, CountDrawing, TestPass); });
    }
};

TEST_F(MenuLoopTest, ClosesOnEscRightButtonOrTheMenusWord) {
    struct Case {
        std::vector<FeedStep> steps;
        const char* what;
    };
    const Case cases[] = {
        {{{FeedStep::Key, 'a'}, {FeedStep::Key, 27}}, "Esc after an ignored key"},
        {{{FeedStep::Down, 0, 0, 0, 0, 2}, {FeedStep::Up, 0, 0, 0, 0, 2}}, "right click"},
        {{{FeedStep::Key, 'X'}}, "the pass says close"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const FeedStep& s : c.steps) FeedStepRaw(s);
        FeedCall([] {});   // a sentinel that only a menu still open would take
        ASSERT_EQ(Run(), -1) << c.what;
        EXPECT_EQ(drawings, 1) << c.what;
        EXPECT_EQ(PopupDepth, 0) << c.what;
        EXPECT_TRUE(CursorShown) << c.what;
        EXPECT_TRUE(DrawingAreaIsCurrent()) << c.what;
        // Only the sentinel is left: a closing click is let go of before the
        // menu closes, and nothing after the closing step is read.
        EXPECT_EQ(FeedPending(), 1u) << c.what;
    }
}

TEST_F(MenuLoopTest, ExtendedKeyReachesThePassWithItsScanCode) {
    FeedKey(0, 72);
    FeedKey(27);
    ASSERT_EQ(Run(), -1);
    ASSERT_EQ(seenKeys.size(), 2u);
    EXPECT_EQ(seenKeys[0].key, 0);
    EXPECT_EQ(seenKeys[0].scan, 72);
    EXPECT_EQ(seenKeys[1].key, 27);
    EXPECT_EQ(seenKeys[1].scan, 0);
}

TEST_F(MenuLoopTest, PointerIsNarrowedToTheWindowAgainAfterACommand) {
    FeedKey('C');
    FeedMove(600, 190);
    FeedKey('P');
    FeedKey(27);
    ASSERT_EQ(Run(), -1);
    // Pointer values are drawing-area coordinates: screen minus (2, 28).
    EXPECT_EQ(pointerAfterCommandX, 390 - 2);
    EXPECT_EQ(pointerAfterCommandY, 90 - 28);
}

TEST_F(MenuLoopTest, CommandThatLeavesKeepsTheCursorHidden) {
    FeedKey('L');
    FeedKey(27);
    ASSERT_EQ(Run(), -1);
    EXPECT_EQ(PopupDepth, 0);
    EXPECT_FALSE(CursorShown);
    EXPECT_EQ(FeedPending(), 1u) << "the loop went on polling after the menu was left";
}

}  // namespace
