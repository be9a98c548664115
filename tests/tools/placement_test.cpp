// Pin marking and library placement as the main loop drives them: the pin
// lines of the outline in both display classes, the capture frame and the
// pins it holds, the direction question, and the copies placed.
#include "tools/capture.h"
#include "tools/component_outline.h"
#include "tools/placement.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "shell/main_loop.h"
#include "state/configuration.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "support/temp_drive.h"
#include "tools/rubber_band.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each test runs on a library machine started over a temporary drive, so a save made through the
// main loop leaves a real file that ReadHost can read back. Input is queued with the Feed calls
// and consumed by RunMainLoopPasses; state is checked between such runs. Fed mouse positions are
// screen coordinates, 2 right of and 28 below the drawing-area ones the checks use: screen (92,
// 68) is area (90, 40).
class PlacementTest : public ::testing::Test {
protected:
    TempDrive drive{"placement"};
    // Bound to a member of drive, so drive has to be declared first.
    const std::string& dir = drive.dir;

    void SetUp() override {
        ASSERT_FALSE(dir.empty()) << "no temporary drive C:";
        Start(false);
    }
    void TearDown() override { ReleaseLibraryMachine(); }

    // Also called inside the tests' loops to switch display class: the machine is started anew
    // while the drive and the files on it stay.
    void Start(bool twoColour) {
        StartLibraryMachine(twoColour, drive.Setup());
        ClearViewPort();
    }

    Bytes ReadHost(const std::string& name) const { return drive.Read(name); }

    // Takes coordinates relative to the current page and stores them with the page offset added,
    // so PageCol and PageRow must be set before the call. It only fills the record and draws
    // nothing. A failed ASSERT here leaves this helper alone; the calling test runs on.
    static void AddLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
        ASSERT_TRUE(InsertRecord());
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = KindLine;
        r.x1 = static_cast<int16_t>(x1 + PageXOffset());
        r.y1 = static_cast<int16_t>(y1 + PageYOffset());
        r.x2 = static_cast<int16_t>(x2 + PageXOffset());
        r.y2 = static_cast<int16_t>(y2 + PageYOffset());
        // A colour other than 1, so that in 16 colours a placed copy can be told from an outline
        // drawn in colour 1.
        r.colour = 4;
    }

    // A component in the buffer: a frame (0,0)-(20,10) and one pin of each
    // direction on its sides, ghost at (gx, gy).
    static void FourPinComponent(int16_t gx, int16_t gy) {
        LibraryHeader& h = ComponentHeader;
        // Clears whatever an earlier case left behind; the capture minimum stays at 0, which makes
        // the pin coordinates below offsets from the frame's top left corner.
        h = LibraryHeader{};
        h.captureMaxX = 20;
        h.captureMaxY = 10;
        const int16_t xs[] = {10, 10, 0, 20, 5};
        const int16_t ys[] = {0, 10, 5, 5, 5};
        // The fifth direction is deliberately none of U, D, L and R, and its pin lies inside the
        // frame at (5, 5), where neither a side nor another pin's line covers it.
        const char dirs[] = "UDLRx";
        for (int i = 0; i < 5; ++i) {
            h.pinX[i] = xs[i];
            h.pinY[i] = ys[i];
            h.pinDirection[i] = dirs[i];
        }
        h.pinCount = 5;
        GhostX1 = gx;
        GhostY1 = gy;
        // Both corners belong to the outline: a ghost at 100 has its right side at column 120, and
        // the right pin sits on that column.
        GhostX2 = static_cast<int16_t>(gx + 20);
        GhostY2 = static_cast<int16_t>(gy + 10);
    }
};

TEST_F(PlacementTest, PinLinesFollowTheirTableInBothClasses) {
    struct Case {
        bool twoColour, extended;
        int16_t gx, gy;
        int x, y;        // a drawing-area point that tells the line
        int colour;      // what it holds with the outline drawn
        const char* what;
    };
    // With the ghost at (100, 50) the left pin is at (100, 55), so a stub of 10 ends at x 90 and x
    // 89 stays blank. The extended cases come in pairs on either side of a limit: in 16 colours a
    // ghost at y 156 has its bottom at 166 and gets a line down to 169, while at 157 even row 168,
    // next to the pin, is blank. A line past its limit is thus left out, not shortened.
    const Case cases[] = {
        {false, false, 100, 50, 90, 55, 1, "left stub ends 10 left of the frame"},
        {false, false, 100, 50, 89, 55, 0, "and no further"},
        {false, false, 100, 50, 130, 55, 1, "right stub ends 10 right"},
        {false, false, 100, 50, 131, 55, 0, "and no further"},
        {true, false, 100, 50, 110, 45, 1, "up stub ends 5 above"},
        {true, false, 100, 50, 110, 44, 0, "and no further"},
        {true, false, 100, 50, 110, 65, 1, "down stub ends 5 below"},
        {false, false, 100, 50, 105, 55, 0, "an unknown direction gets no line, not even its point"},
        {false, true, 10, 50, 5, 55, 0, "16 colours: no left line at x 10"},
        {true, true, 10, 50, 0, 55, 1, "two colours: a left line to x 0 at x 10"},
        {false, true, 11, 50, 1, 55, 1, "16 colours: a left line to x 1 at x 11"},
        {false, true, 11, 50, 0, 55, 0, "which stops at x 1"},
        {true, true, 100, 5, 110, 0, 1, "two colours: up to row 0 from y 5"},
        {true, true, 100, 4, 110, 0, 0, "but not from y 4"},
        {false, true, 100, 4, 110, 0, 1, "16 colours: up from y 4"},
        {false, true, 100, 156, 110, 169, 1, "16 colours: down to 169 from a bottom of 166"},
        {false, true, 100, 157, 110, 168, 0, "but not from 167"},
        {true, true, 100, 155, 110, 169, 1, "two colours: down from a bottom of 165"},
        {true, true, 100, 156, 110, 168, 0, "but not from 166"},
        {true, true, 605, 50, 635, 55, 1, "two colours: right to 635 from a right edge of 625"},
        {true, true, 606, 50, 634, 55, 0, "but not from 626"},
        {false, true, 606, 50, 635, 55, 1, "16 colours: right from 626"},
    };
    for (const Case& c : cases) {
        // A fresh, cleared screen for each case, as the two-colour outline is not taken off again
        // at the end of the loop.
        Start(c.twoColour);
        ExtendedPins = c.extended;
        FourPinComponent(c.gx, c.gy);
        SetColor(1);
        const auto blank = Snapshot();
        DrawLibraryOutline();
        EXPECT_EQ(AreaPixel(c.x, c.y), c.colour) << c.what;
        // Two sides share the corner pixel. XOR in 16 colours sets and clears it, giving 0; in two
        // colours it remains 1.
        EXPECT_EQ(AreaPixel(c.gx + 20, c.gy + 10), c.twoColour ? 1 : 0)
            << c.what << ": the outline's corner (XOR meets twice there)";
        if (!c.twoColour) {
            DrawLibraryOutline();
            EXPECT_EQ(Snapshot(), blank) << c.what << ": drawn twice, the outline is gone";
        }
    }
}

TEST_F(PlacementTest, CaptureFramePinsAndTheirDirectionsGoIntoTheSavedFile) {
    for (bool two : {false, true}) {
        Start(two);
        // The first pass leaves TWO.LIB on the shared drive. Without removing it, the second pass
        // would meet an existing name and could read the earlier file.
        std::filesystem::remove(dir + "/TWO.LIB");
        ReturnToolMode = ToolLine;
        StartCapture();
        AddLine(100, 50, 140, 50);
        AddLine(100, 60, 140, 60);
        EndCapture();
        ASSERT_TRUE(CaptureFramePending);
        // The frame, dragged from bottom right to top left.
        FeedClickAt(1, 152, 98);
        FeedMove(102, 68);
        // The frame runs from (150, 70) to (90, 40), against the usual corner order, so the
        // minimum of 90 and maximum of 70 checked below show that the corners get sorted. The 90
        // also shows that the final click's position counts, not the last move's 100.
        FeedClickAt(2, 92, 68);   // the commit's pointer: (90, 40)
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(ToolMode, ToolPinMarking);
        EXPECT_FALSE(CaptureFramePending);
        EXPECT_EQ(UsedCount, 2) << "the frame is no record";
        // The unary plus passes the macro a promoted copy of the field instead of a reference to
        // it; for the directions it also makes a failure print a number.
        EXPECT_EQ(+ComponentHeader.captureMinX, 90);
        EXPECT_EQ(+ComponentHeader.captureMaxY, 70);

        // Pointer held in the frame: a click outside lands on its edge.
        FeedClickAt(1, 40, 83);
        FeedKey(EscKey);            // not an answer
        FeedKey(0, ScanF5);         // nor is an extended key
        FeedKey('x');
        // The pin still waits for its direction after three refused keys. A lower-case answer is
        // accepted and stored as a capital.
        FeedKey('l');
        FeedClickAt(1, 142, 88);
        FeedKey('R');
        FeedDown(4);                // the middle button ends marking
        FeedUp(4);
        FeedText("two");
        FeedKey(13);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(ToolMode, ToolLine);
        EXPECT_EQ(PinCount, 0);
        const Bytes file = ReadHost("TWO.LIB");
        // Two records of 28 bytes follow 86 bytes of other data; the header is decoded from offset
        // 4.
        ASSERT_EQ(file.size(), 86u + 2 * 28u) << (two ? "two colours" : "16 colours");
        LibraryHeader h{};
        DecodeLibraryHeader(file.data() + 4, h);
        EXPECT_EQ(+h.pinCount, 2);
        EXPECT_EQ(+h.pinX[0], 90) << "the left edge of the frame";
        EXPECT_EQ(+h.pinY[0], 55);
        EXPECT_EQ(+h.pinDirection[0], 'L');
        EXPECT_EQ(+h.pinX[1], 140);
        EXPECT_EQ(+h.pinY[1], 60);
        EXPECT_EQ(+h.pinDirection[1], 'R');
        for (int i = 2; i < MaxPins; ++i) EXPECT_EQ(+h.pinX[i], 0);
        ReadPointer();
        MouseHostMove(600, 190);
        ReadPointer();
        // Screen 600 is area 598, far right of the frame's edge at 150, so the pointer would have
        // stopped there were it still held.
        EXPECT_EQ(PointerX, 598) << "the pointer is free again";
    }
}

TEST_F(PlacementTest, TheFourteenthPinEndsMarkingAndAsksForTheName) {
    StartCapture();
    AddLine(100, 50, 140, 50);
    EndCapture();
    FeedClickAt(1, 92, 68);
    FeedMove(252, 148);
    FeedClickAt(2, 252, 148);
    for (int i = 0; i < MaxPins; ++i) {
        // Area x is 98 + 10 * i, so the last pin, i = 13, lands at 228, still inside the frame's
        // right edge of 250. No key to end marking is fed: the name typed next is only taken as
        // one if the last direction ends it.
        FeedClickAt(1, 100 + 10 * i, 80);
        FeedKey('u');
    }
    FeedText("pins");
    FeedKey(13);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    const Bytes file = ReadHost("PINS.LIB");
    ASSERT_EQ(file.size(), 86u + 28u);
    LibraryHeader h{};
    DecodeLibraryHeader(file.data() + 4, h);
    EXPECT_EQ(+h.pinCount, 14);
    EXPECT_EQ(+h.pinX[13], 228);
    EXPECT_EQ(+h.pinDirection[13], 'U');
    EXPECT_EQ(ToolMode, ReturnToolMode);
}

TEST_F(PlacementTest, F5BeforeTheFrameSavesNoPinsAndTheToolInHandStillDragsTheFrame) {
    ReturnToolMode = ToolArc;
    // Puts the arc in the middle of its picks, so that the second F5 has a visible effect: it
    // moves on to the start angle.
    PickState = PickVerticalRadius;
    StartCapture();
    AddLine(100, 50, 140, 50);
    EndCapture();
    FeedKey(0, ScanF5);   // ends pin marking before the frame is dragged
    FeedText("nopin");
    FeedKey(13);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    const Bytes file = ReadHost("NOPIN.LIB");
    ASSERT_EQ(file.size(), 86u + 28u);
    LibraryHeader h{};
    DecodeLibraryHeader(file.data() + 4, h);
    EXPECT_EQ(+h.pinCount, 0);
    EXPECT_EQ(ToolMode, ToolArc) << "the tool chosen is back in hand";
    EXPECT_TRUE(CaptureFramePending) << "the frame is still awaited";

    // With the arc in hand F5 is the arc's: on to the angles, no new save.
    FeedKey(0, ScanF5);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(PickState, PickStartAngle);
    EXPECT_TRUE(CaptureFramePending);

    // The arc's band is the frame: its commit stores no arc.
    FeedClickAt(1, 92, 68);
    FeedMove(152, 98);
    FeedClickAt(2, 152, 98);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_FALSE(CaptureFramePending);
    EXPECT_EQ(ToolMode, ToolPinMarking);
    EXPECT_EQ(UsedCount, 1) << "the frame is no record";
    FeedKey(EscKey);
    ASSERT_EQ(RunMainLoopPasses(), -1);
}

TEST_F(PlacementTest, RightClicksPlaceCopiesWhereTheOutlineStands) {
    for (bool two : {false, true}) {
        Start(two);
        ReturnToolMode = ToolCircle;
        // Capturing on another page than the one placed on shows that the copies take the current
        // page and do not carry the captured one along.
        PageCol = 3;   // capture on page (3, 2)
        PageRow = 2;
        StartCapture();
        AddLine(110, 55, 130, 55);
        AddLine(100, 50, 100, 60);
        EndCapture();
        AnchorX = 100;
        AnchorY = 50;
        PointerX = 140;
        PointerY = 60;
        // Makes the frame from the anchor and pointer, (100, 50) to (140, 60), without a drag. The
        // first line then lies 10 right and 5 down of the frame's corner, which is why a copy
        // placed at (50, 20) starts at (60, 25).
        SetCaptureFrame();
        ComponentHeader.pinCount = 0;
        // Empties the drawing but not the captured component, so the records counted later are
        // copies only.
        ReleaseAll();
        PageCol = 1;
        PageRow = 1;
        // As LoadLibrary leaves it.
        GhostX1 = 295;
        GhostY1 = 80;
        GhostX2 = 335;
        GhostY2 = 90;
        CaptureFramePending = false;
        ToolMode = ToolPlacement;
        RubberBandActive = true;
        // Saved before the shape is started, so the saved picture is the drawing without the
        // outline.
        SaveDrawingArea();
        PlacementStartShape();
        MouseHostMove(ScreenXOf(GhostX1), ScreenYOf(GhostY1));
        PrevPointerX = GhostX1;
        PrevPointerY = GhostY1;

        FeedMove(52, 48);            // outline to (50, 20)
        FeedClick(2);
        FeedClick(2);                // the same spot again
        FeedMove(602, 178);          // too far: right edge 640, bottom 160
        FeedClick(2);
        // The last move asks for (600, 150), where the outline would not fit. It stays at (50,
        // 20), and the third click places there again, hence three identical copies.
        ASSERT_EQ(RunMainLoopPasses(), -1);
        ASSERT_EQ(UsedCount, 6) << "three copies of two records";
        const int16_t want[][4] = {{60, 25, 80, 25}, {50, 20, 50, 30}};
        for (int copy = 0; copy < 3; ++copy) {
            for (int k = 0; k < 2; ++k) {
                const VectorRecord& r = *Drawing[1 + 2 * copy + k];
                EXPECT_EQ(+r.x1, want[k][0]) << "copy " << copy;
                EXPECT_EQ(+r.y1, want[k][1]) << "copy " << copy;
                EXPECT_EQ(+r.x2, want[k][2]) << "copy " << copy;
                EXPECT_EQ(+r.y2, want[k][3]) << "copy " << copy;
                EXPECT_EQ(+r.pageCol, 1);
                EXPECT_EQ(+r.pageRow, 1);
            }
        }
        EXPECT_EQ(GhostX1, 50) << "the outline stayed where it fits";
        // Read on the copy's own line, away from the outline's sides, since the outline is still
        // on the screen. Column 50, which both share, is checked only after Esc.
        EXPECT_EQ(AreaPixel(70, 25), two ? 1 : 4) << "the copy is drawn";

        FeedKey(EscKey);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(ToolMode, ToolCircle);
        EXPECT_FALSE(RubberBandActive);
        EXPECT_EQ(LibraryBuffer[1], nullptr) << "Esc releases the component";
        EXPECT_EQ(AreaPixel(50, 25), two ? 1 : 4);
        EXPECT_EQ(AreaPixel(90, 25), 0) << "the outline's right side is gone";
    }
}

TEST_F(PlacementTest, ACopyTheStoreCannotHoldIsNotPlacedAtAll) {
    StartCapture();
    AddLine(100, 50, 140, 50);
    AddLine(100, 50, 100, 60);
    EndCapture();
    ReleaseAll();
    // Two records are in use and one slot is left for a component of two. The first would fit, so
    // an unchanged count proves that nothing is placed piecemeal.
    VectorCapacity = 3;
    AddLine(1, 1, 2, 2);
    AddLine(1, 1, 2, 2);
    ToolMode = ToolPlacement;
    RubberBandActive = true;
    const int beeps = Beeps();
    EXPECT_FALSE(PlacementCommitShape());
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(UsedCount, 2);
}

// The emulated memory, not only the table, must hold the whole copy: one
// block short of it, nothing is placed and the drawing's last record stays
// as it was.
TEST_F(PlacementTest, ACopyTheMemoryCannotHoldIsNotPlacedAtAll) {
    StartCapture();
    AddLine(100, 50, 140, 50);
    AddLine(100, 50, 100, 60);
    AddLine(140, 50, 140, 60);
    EndCapture();
    ReleaseAll();
    AddLine(1, 1, 2, 2);
    const VectorRecord last = *Drawing[UsedCount];
    const uint32_t keep = DialogMemory + 2 * BlockCost(VectorRecordSize);
    // Rounding down to a multiple of 8 leaves at most 7 bytes more than keep. The assertion below
    // confirms that this is still short of the dialog reserve plus the three records of the
    // component.
    const uint32_t hog = (MemAvail() - keep) & ~7u;
    void* taken = GetMem(hog);
    ASSERT_LT(MemAvail(), DialogMemory + 3 * BlockCost(VectorRecordSize));
    ToolMode = ToolPlacement;
    RubberBandActive = true;
    const int beeps = Beeps();
    EXPECT_FALSE(PlacementCommitShape());
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(UsedCount, 1);
    EXPECT_EQ(std::memcmp(Drawing[UsedCount], &last, VectorRecordSize), 0) << "the last record is kept";
    // Given back with the same size it was taken with, before TearDown releases the machine.
    FreeMem(taken, hog);
}

}  // namespace
