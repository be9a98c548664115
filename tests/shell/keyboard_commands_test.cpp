// Keyboard commands by editor state: what acts during a drag, in library
// placement and with no figure, Esc's cancelling and F5's arc branch.
#include "shell/keyboard_commands.h"

#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "shell/config.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

// Function keys, arrows and Alt combinations are pushed as character 0 with one of these codes,
// while plain keys carry a character and scan 0.
constexpr uint8_t ScanF2 = 60, ScanF5 = 63, ScanRight = 77, ScanDown = 80, ScanAltX = 45;

// Each test runs on a freshly started editor. The table-driven tests call SetUp again for every
// case, so a page turn, tool or record left by one case cannot reach the next.
class KeyboardCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartEditorMachine(false);
        SetFeedExhaustLimit(2000);
    }
    void TearDown() override { ReleaseAll(); }

    // One key through KeyCommand; the result of RunFed (3 when a dialog waited for input).
    static int Press(uint8_t ch, uint8_t scan = 0) {
        // The key is queued before KeyCommand runs, so it is there to be read. A result of -1 is
        // what the tests require for a command that ran to its end.
        PushKey(ch, scan);
        return RunFed(KeyCommand);
    }
};

TEST_F(KeyboardCommandsTest, WhichKeysActInEachState) {
    enum Effect { Nothing, Scrolled, Marked, Asked };
    struct Case { ToolNumber tool; bool drag; uint8_t scan; Effect effect; };
    const Case cases[] = {
        {ToolLine, true, ScanRight, Nothing},       {ToolLine, true, ScanF2, Nothing},
        {ToolLine, true, ScanAltX, Nothing},        {ToolRectangle, false, ScanRight, Scrolled},
        {ToolRectangle, false, ScanDown, Scrolled}, {ToolRectangle, false, ScanF2, Marked},
        {ToolRectangle, false, ScanAltX, Asked},    {ToolPlacement, true, ScanRight, Scrolled},
        {ToolPlacement, true, ScanF2, Marked},      {ToolPlacement, true, ScanAltX, Nothing},
        {ToolPlacement, false, ScanAltX, Nothing},
    };
    for (const Case& c : cases) {
        SetUp();
        // With three records stored, a mark set by F2 reads 3 and cannot be confused with the
        // unset value 0.
        for (int i = 0; i < 3; ++i) InsertRecord();
        ToolMode = c.tool;
        RubberBandActive = c.drag;
        AnchorX = 10;
        AnchorY = 10;
        const std::string what = "tool " + std::to_string(c.tool) + (c.drag ? " dragging" : " idle") +
                                 ", scan " + std::to_string(c.scan);
        // Only the exit question takes the queued answer.
        int asked = 0;
        FeedIdle(20);
        // Samples the popup depth while the question is still open, since it is closed again by
        // the time Press returns. If no question waits for input, the call is not reached and
        // asked stays 0.
        FeedCall([&] { asked = PopupDepth; });
        FeedKey('n');
        ASSERT_EQ(Press(0, c.scan), -1) << what;
        EXPECT_EQ(asked, c.effect == Asked ? 1 : 0) << what;
        EXPECT_FALSE(QuitRequested) << what;
        // The editor starts on page column 1, row 1, so the sum is 2. One step right or down makes
        // it 3, which lets one check serve both arrows.
        EXPECT_EQ(PageCol + PageRow, c.effect == Scrolled ? 3 : 2) << what;
        EXPECT_EQ(ReplicateMark, c.effect == Marked ? 3 : 0) << what;
        EXPECT_EQ(RubberBandActive, c.drag) << what;
    }
}

TEST_F(KeyboardCommandsTest, ExitKeyAsksAndQuitsOnYes) {
    FeedIdle(20);  // the question's flush comes first
    FeedKey('y');
    ASSERT_EQ(Press(0, ScanAltX), -1);
    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(KeyboardCommandsTest, PlainKeysDoNothing) {
    for (uint8_t ch : {uint8_t('a'), uint8_t('X'), uint8_t('7'), uint8_t(13), uint8_t(' ')}) {
        SetUp();
        // The tool differs from the one to return to and a capture is under way, so a key wrongly
        // handled like Esc would change both.
        ToolMode = ToolCircle;
        ReturnToolMode = ToolLine;
        CaptureStarted = true;
        ASSERT_EQ(Press(ch), -1) << "key " << int(ch);
        EXPECT_EQ(ToolMode, ToolCircle) << "key " << int(ch);
        EXPECT_TRUE(CaptureStarted) << "key " << int(ch);
        EXPECT_EQ(PageCol, 1) << "key " << int(ch);
        // The character stays readable after the command, unlike Esc, which leaves KeyChar at 0.
        EXPECT_EQ(KeyChar, ch);
        EXPECT_EQ(KeyScan, 0);
    }
}

TEST_F(KeyboardCommandsTest, EscCancels) {
    struct Case {
        ToolNumber tool, returnTool;
        ArcPick pickBefore;
        bool drag;
        ArcPick pickAfter;
        bool captureKept;
        const char* what;
    };
    const Case cases[] = {
        {ToolCircle, ToolLine, PickStartAngle, false, PickStartAngle, false, "no figure: the capture is cancelled"},
        {ToolLine, ToolLine, PickStartAngle, true, PickStartAngle, true, "a polyline ends; the capture stays"},
        {ToolArc, ToolArc, PickEndAngle, false, PickVerticalRadius, false,
         "the arc tool starts over at the vertical radius"},
        {ToolPinMarking, ToolRectangle, PickStartAngle, false, PickStartAngle, false,
         "pin marking returns to the chosen tool"},
    };
    for (const Case& c : cases) {
        SetUp();
        ToolMode = c.tool;
        ReturnToolMode = c.returnTool;
        PickState = c.pickBefore;
        RubberBandActive = c.drag;
        AnchorX = 10;
        AnchorY = 10;
        CaptureStarted = true;
        CaptureFramePending = true;
        // Hidden first, so that the check for a shown cursor proves Esc brought it back.
        HideCursor();
        ASSERT_EQ(Press(27), -1) << c.what;
        EXPECT_FALSE(RubberBandActive) << c.what;
        EXPECT_EQ(ToolMode, c.returnTool) << c.what;
        EXPECT_EQ(PickState, c.pickAfter) << c.what;
        EXPECT_EQ(CaptureStarted, c.captureKept) << c.what;
        EXPECT_EQ(CaptureFramePending, c.captureKept) << c.what;
        EXPECT_TRUE(CursorShown) << c.what;
        EXPECT_EQ(KeyChar, 0) << c.what;
        EXPECT_EQ(UsedCount, 0) << c.what << ": the figure shown is not stored";
    }
}

TEST_F(KeyboardCommandsTest, F5InTheArcToolGoesOnToTheAnglesOnlyFromTheSecondPair) {
    for (ArcPick pick : {PickStartAngle, PickEndAngle, PickHorizontalRadius, PickVerticalRadius}) {
        SetUp();
        ToolMode = ToolArc;
        PickState = pick;
        RubberBandActive = true;
        ASSERT_EQ(Press(0, ScanF5), -1) << "pick state " << pick;
        // The comparison relies on the enum's order, with both radius picks above both angle
        // picks: PickVerticalRadius becomes PickStartAngle, while PickEndAngle stays as it is.
        EXPECT_EQ(PickState, pick >= PickHorizontalRadius ? PickStartAngle : pick) << "pick state " << pick;
        EXPECT_TRUE(RubberBandActive);
    }
}

}  // namespace

namespace {

TEST_F(KeyboardCommandsTest, FullScreenViewShowsTheDrawingAloneThenTheFrameAndTheLastMenu) {
    InsertRecord();
    // Drawing is indexed from 1, so after the insert UsedCount is the index of the new record.
    VectorRecord& r = *Drawing[UsedCount];
    r.kind = KindLine;
    r.x1 = 10;
    r.y1 = 10;
    r.x2 = 100;
    r.y2 = 10;
    r.colour = 12;
    SelectedMenu = 7;
    // Both start at values the checks reject, so the test also fails if the sampling call never
    // runs.
    uint8_t frameWhileAlone = 99, lineWhileAlone = 0;
    int questionDepth = 0;
    // Runs while the full-screen view waits for a key, before the space below ends it.
    FeedCall([&] {
        frameWhileAlone = ScreenPixel(0, 0);
        lineWhileAlone = AreaPixel(50, 10);
    });
    FeedKey(' ');      // ends the full-screen view
    FeedIdle(20);
    FeedCall([&] { questionDepth = PopupDepth; });
    FeedKey('n');      // the exit question opened again
    ASSERT_EQ(Press(0, 25), -1);
    EXPECT_EQ(frameWhileAlone, 0) << "no frame around the full-screen view";
    EXPECT_EQ(lineWhileAlone, 12) << "the drawing in the drawing area's place";
    EXPECT_EQ(questionDepth, 1) << "the menu last chosen opened again";
    EXPECT_FALSE(QuitRequested);
    EXPECT_EQ(ScreenPixel(0, 0), 14) << "frame back";
    // The same point as area position (50, 10), now offset by the drawing area's origin at screen
    // (2, 28).
    EXPECT_EQ(ScreenPixel(52, 38), 12) << "drawing back";
    // Nothing left over means the view took the space and the reopened question took the 'n'.
    EXPECT_EQ(FeedPending(), 0u);
}

}  // namespace
