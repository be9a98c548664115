// The memory report's figures after drawing, steps back, a load and Clear
// memory, its window in both display classes, and Clear memory answered yes
// and no.
#include "shell/memory_report.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "state/drawing_area.h"
#include "shell/config.h"
#include "shell/help.h"
#include "formats/help_format.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "store/erase.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/temp_drive.h"
#include "toolkit/file_prompt.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "tools/guide_switches.h"
#include "tools/guides.h"
#include "support/viewport_check.h"

namespace {

// The figures of the report, in its order.
struct Figures {
    uint32_t freeNow;
    // The free figure is capacity less the records allocated, not less those in use. After two of
    // five records are stepped back, used drops to 3 while free stays at 9995.
    unsigned capacity, allocated, used, free;
};

void ExpectFigures(const Figures& f, const char* what) {
    const auto lines = MemoryReportLines();
    EXPECT_EQ(lines[1], "Total Bytes Free         : " + std::to_string(f.freeNow)) << what;
    EXPECT_EQ(lines[2], "Total Available Vectors  : " + std::to_string(f.capacity)) << what;
    EXPECT_EQ(lines[3], "Total Allocated Vectors  : " + std::to_string(f.allocated)) << what;
    EXPECT_EQ(lines[4], "Total Vectors Being Used : " + std::to_string(f.used)) << what;
    EXPECT_EQ(lines[5], "Total Vectors Free       : " + std::to_string(f.free)) << what;
}

class MemoryReportTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so files written by one test do not reach
    // another through this member. It is constructed before SetUp runs, which lets Start hand its
    // setup to the machine.
    TempDrive drive{"memory"};

    void SetUp() override {
        // A fatal failure here leaves SetUp before the machine is started; GoogleTest then skips
        // the test body but still calls TearDown.
        ASSERT_FALSE(drive.dir.empty());
        Start(false);
    }
    void TearDown() override { ReleaseAll(); }

    // Tests that cover both display classes call this again in mid-test, with the same drive
    // behind the new machine.
    void Start(bool twoColour) { StartEditorMachine(twoColour, drive.Setup()); }

    // n records drawn: lines across the drawing area.
    static void Draw(int n) {
        // The table is used from index 1: InsertRecord raises UsedCount, and the new record is
        // then Drawing[UsedCount]. The ASSERT returns only from Draw, so a failed insert ends the
        // drawing but not the calling test. Record i is a horizontal line at y = 10 + 5i, so five
        // records lie at rows 10 to 30.
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(InsertRecord());
            VectorRecord& r = *Drawing[UsedCount];
            r.kind = KindLine;
            r.x1 = 10;
            r.y1 = static_cast<int16_t>(10 + 5 * i);
            r.x2 = 200;
            r.y2 = static_cast<int16_t>(10 + 5 * i);
            r.colour = 1;
        }
    }
};

TEST_F(MemoryReportTest, FiguresFollowTheStore) {
    // Every later free-memory figure is worked out from this reading, so it has to be taken before
    // the first record is inserted.
    const uint32_t atStart = MemAvail();
    ExpectFigures({atStart, 10000, 0, 0, 10000}, "nothing drawn");

    Draw(5);
    // What a record takes from the heap is asked of BlockCost instead of being assumed equal to
    // VectorRecordSize.
    const uint32_t cost = BlockCost(VectorRecordSize);
    ExpectFigures({atStart - 5 * cost, 10000, 5, 5, 9995}, "five records");

    // Steps back (Ctrl-Left, 2) keep the records held and restorable; a
    // delete (Alt-minus, 1) gives one back.
    FeedText("2\r");
    // With no count passed, EraseVectors takes it from the fed text. Hiding lowers the used count
    // from 5 to 3 and leaves both the allocated count and the free memory alone.
    ASSERT_EQ(RunFed([] { EraseVectors(EraseHide); }), -1);
    ExpectFigures({atStart - 5 * cost, 10000, 5, 3, 9995}, "two steps back");
    FeedText("1\r");
    // Deleting lowers both counts, from 5 to 4 allocated and from 3 to 2 used, and exactly one
    // record's cost comes back. The two hidden records must survive it, since the restore below
    // brings the used count up to 4.
    ASSERT_EQ(RunFed([] { EraseVectors(EraseDelete); }), -1);
    ExpectFigures({atStart - 4 * cost, 10000, 4, 2, 9996}, "one deleted");
    EraseVectors(EraseRestoreAll);
    ExpectFigures({atStart - 4 * cost, 10000, 4, 4, 9996}, "all restored");

    // Capacity below the records held: the difference wraps as a 16-bit value.
    VectorCapacity = 3;
    ExpectFigures({atStart - 4 * cost, 3, 4, 4, 65535}, "capacity below the records held");
    VectorCapacity = DrawingTableSize;

    std::strcpy(StartMemoryText, "500000");
    EXPECT_EQ(MemoryReportLines()[0], "Total Available Memory   : 500000");
}

TEST_F(MemoryReportTest, FiguresAfterALoad) {
    Draw(7);
    // A schematic of two records: a count record and two 28-byte records.
    std::vector<uint8_t> file(3 * VectorRecordSize, 0);
    // Byte 9 of the leading record holds the count. Bytes 28 and 56 are the first bytes of the two
    // drawing records, where their kind is stored; everything else stays zero.
    file[9] = 2;
    file[28] = KindRectangle;
    file[56] = KindLine;
    drive.Write("TWO.SCH", file);
    // Adding the cost of the seven held records gives the free memory of an empty store. The
    // figure after the load is then short by two records only if the load released all seven old
    // ones.
    const uint32_t before = MemAvail() + 7 * BlockCost(VectorRecordSize);
    FeedText("two\r");
    ASSERT_EQ(RunFed(LoadSchematic), -1);
    ASSERT_EQ(UsedCount, 2);
    ExpectFigures({before - 2 * BlockCost(VectorRecordSize), 10000, 2, 2, 9998}, "after loading TWO");
}

TEST_F(MemoryReportTest, ReportWindowInBothClasses) {
    struct Mode {
        bool twoColour;
        int text, fill, frame;
    };
    // In two-colour mode the frame and the fill are both colour 1, and the text is the unlit
    // colour 0.
    for (const Mode& m : {Mode{false, 15, 8, 5}, Mode{true, 0, 1, 1}}) {
        Start(m.twoColour);
        Draw(3);
        std::strcpy(StartMemoryText, "500000");
        // The cursor is switched on before the snapshot, because the report has to leave both the
        // screen and the cursor as it found them.
        ShowCursor();
        const std::vector<uint8_t> before = Snapshot();
        // The call is queued as input, so it runs while MemoryReport is waiting with its window
        // open. Checks made after RunFed would find the window already closed.
        FeedCall([&] {
            // Work area (30, 30)-(400, 98); the title at (100, 2), the lines at x 34.
            EXPECT_EQ(PopupDepth, 1);
            EXPECT_EQ(ScreenPixel(29, 60), m.frame) << "frame";
            EXPECT_TRUE(TextShown(130, 32, "Memory/Restrictions", m.text, m.fill)) << m.twoColour;
            const auto lines = MemoryReportLines();
            for (size_t i = 0; i < lines.size(); ++i) {
                // Free memory is measured with the window's background held.
                EXPECT_TRUE(TextShown(64, static_cast<int>(41 + 9 * i), lines[i], m.text, m.fill))
                    << m.twoColour << ": " << lines[i];
            }
        });
        FeedClick(1);
        FeedCall([] { EXPECT_EQ(PopupDepth, 1) << "a click does not close the report"; });
        FeedKey('x');
        ASSERT_EQ(RunFed(MemoryReport), -1);
        EXPECT_EQ(PopupDepth, 0);
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_TRUE(CursorShown);
    }
}

TEST_F(MemoryReportTest, ClearMemoryAnsweredNoChangesNothing) {
    Draw(4);
    // These values differ from what a clear leaves behind (an empty name, colour 1, page column
    // 1), so a clear carried out by mistake would show.
    CurrentSchematicName = "AMP";
    CurrentColour = 5;
    PageCol = 3;
    const std::vector<uint8_t> before = Snapshot();
    // The rounds share one machine and one drawing, so damage done by one answer would also show
    // in the next.
    for (int answer : {0, 1, 2}) {
        FeedCall([] {
            EXPECT_EQ(PopupDepth, 1);
            EXPECT_TRUE(TextShown(177, 87, "Clear Memory? [Y/N]", 4, 14));
        });
        if (answer == 0) FeedKey('n');
        if (answer == 1) FeedKey('N');
        if (answer == 2) FeedClick(2);
        ASSERT_EQ(RunFed(ClearMemory), -1) << "answer " << answer;
        EXPECT_EQ(FeedPending(), 0u) << "a click is let go of before the question closes";
        EXPECT_EQ(PopupDepth, 0);
        EXPECT_EQ(UsedCount, 4);
        EXPECT_EQ(AllocatedCount, 4);
        EXPECT_EQ(CurrentSchematicName, "AMP");
        EXPECT_EQ(CurrentColour, 5);
        EXPECT_EQ(PageCol, 3);
        EXPECT_TRUE(Snapshot() == before);
    }
}

TEST_F(MemoryReportTest, ClearMemoryAnsweredYesDiscardsTheDrawing) {
    for (bool twoColour : {false, true}) {
        Start(twoColour);
        const uint32_t empty = MemAvail();
        Draw(6);
        // The count is passed here, so no prompt needs an answer. Six records are held but only
        // four are in use; clearing just the used ones would leave memory short of the reading in
        // empty.
        EraseVectors(EraseHide, 2);   // two records stepped back, still held
        HideCursor();
        SetColor(1);
        Line(10, 10, 200, 10);
        // The library name, the schematic directory and the scroll factor must outlive the clear.
        // The schematic name, tools, colour and page go back to their starting values.
        CurrentSchematicName = "AMP";
        CurrentLibraryName = "OPAMP";
        SchematicDirectory = "SCH\\";
        ScrollFactor = 4;
        ToolMode = ToolLine;
        ReturnToolMode = ToolLine;
        CurrentColour = 9;
        PageCol = 7;
        PageRow = 12;
        FeedKey('y');
        ASSERT_EQ(RunFed(ClearMemory), -1) << twoColour;
        EXPECT_EQ(PopupDepth, 0);
        EXPECT_EQ(UsedCount, 0) << twoColour;
        EXPECT_EQ(AllocatedCount, 0) << twoColour;
        EXPECT_EQ(MemAvail(), empty) << twoColour << ": every record's memory is back";
        EXPECT_EQ(VectorCapacity, DrawingTableSize);
        EXPECT_EQ(CurrentSchematicName, "");
        EXPECT_EQ(CurrentLibraryName, "OPAMP");
        EXPECT_EQ(SchematicDirectory, "SCH\\");
        EXPECT_EQ(ScrollFactor, 4);
        EXPECT_EQ(ToolMode, ToolRectangle);
        EXPECT_EQ(ReturnToolMode, ToolRectangle);
        EXPECT_EQ(CurrentColour, 1);
        EXPECT_EQ(PageCol, 1);
        EXPECT_EQ(PageRow, 1);
        EXPECT_FALSE(VerticalGuide || HorizontalGuide || MeasureWindowShown);
        EXPECT_EQ(AreaPixel(100, 10), 0) << twoColour << ": the drawing area is cleared";
        ExpectFigures({empty, 10000, 0, 0, 10000}, "after Clear memory");
    }
}

TEST_F(MemoryReportTest, ClearMemorySwitchesGuidesAndMeasurementOff) {
    for (bool twoColour : {false, true}) {
        Start(twoColour);
        // Taken before the guides and the window are put up, so matching it at the end proves that
        // no trace of them is left.
        const std::vector<uint8_t> blank = Snapshot();
        Draw(2);
        HideCursor();
        if (TwoColourMode) SaveDrawingArea();
        ToggleVGuide();
        ToggleHGuide();
        ToggleMeasure();
        ASSERT_TRUE(VerticalGuide && HorizontalGuide && MeasureWindowShown) << twoColour;
        ASSERT_FALSE(Snapshot() == blank) << twoColour << ": guides and window on the screen";
        FeedKey('y');
        ASSERT_EQ(RunFed(ClearMemory), -1) << twoColour;
        EXPECT_FALSE(VerticalGuide || HorizontalGuide || MeasureWindowShown) << twoColour;
        EXPECT_EQ(PopupDepth, 0) << twoColour << ": the measurement window is closed";
        EXPECT_TRUE(Snapshot() == blank) << twoColour << ": guides and window are gone";
    }
}

// Every dialog of the shell opens over the measurement window when it is
// shown, and must hand the drawing area back, not the window's work area.
TEST_F(MemoryReportTest, DialogsOverTheMeasurementWindowGiveTheDrawingAreaBack) {
    // One zero-filled record gives the help case a file to work with on the drive.
    drive.Write("TELMOX20.HLP", std::vector<uint8_t>(HelpRecordSize, 0));
    struct Case {
        const char* what;
        void (*run)();
        uint8_t answer;
    };
    const Case cases[] = {
        {"memory report", MemoryReport, 'x'},
        {"Clear memory answered no", ClearMemory, 'n'},
        {"help", ShowHelp, 'x'},
        {"Options", OptionsMenu, 27},
    };
    for (const Case& c : cases) {
        ToggleMeasure();
        ASSERT_TRUE(MeasureWindowShown);
        // Set to a known colour so that the check below can tell whether the dialog put the
        // drawing colour back after using its own.
        CurrentColour = 5;
        FeedKey(c.answer);
        ASSERT_EQ(RunFed(c.run), -1) << c.what;
        // The measurement window counts as a popup itself, so a depth of 1 means the dialog has
        // closed and only that window is left.
        EXPECT_EQ(PopupDepth, 1) << c.what << ": the measurement window stays";
        EXPECT_TRUE(DrawingAreaIsCurrent()) << c.what;
        EXPECT_EQ(GetColor(), 5) << c.what << ": the drawing colour";
        // Closes the window again; without this the next round's toggle would switch it off
        // instead of on.
        ToggleMeasure();
    }
}

}  // namespace
