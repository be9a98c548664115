// Getting about a big sheet, as a user does it through the main loop: Ctrl-F
// finds typed text across pages (either case, again and wrapping round, a
// miss, Esc), Ctrl-J shows a page by its number (and refuses what is off the
// sheet), Ctrl-O's overview picks a page; both display classes. The title's
// long host name is here too, since the drive decides it.
#include "store/sheet_navigation.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/input_feed.h"
#include "platform/document_status.h"
#include "platform/dosfile.h"
#include "platform/key_codes.h"
#include "platform/mouse.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/sheet_overview.h"
#include "store/transient_mark.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/screen_readers.h"
#include "support/temp_drive.h"

namespace {

void FeedControl(char c) { FeedKey(ControlCode(c)); }
void Jump(int col, int row) {
    FeedControl('J');
    FeedLine(std::to_string(col) + "," + std::to_string(row));
}
// Text typed with the text tool at drawing-area point (x, y) of the page shown.
void Type(int x, int y, const std::string& text) {
    FeedCall([] { ToolMode = ReturnToolMode = ToolText; });
    FeedClickAt(LeftButton, ScreenXOf(x), ScreenYOf(y));
    FeedLine(text);
}
void Find(const std::string& text) {
    FeedControl('F');
    FeedLine(text);
}

struct Page {
    int16_t col, row;
    bool operator==(const Page&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Page& p) { return o << "page " << p.col << "," << p.row; }
Page Shown() { return Page{PageCol, PageRow}; }

class NavigationTest : public ::testing::TestWithParam<bool> {
protected:
    TempDrive drive{"navigate"};

    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        StartEditorMachine(GetParam(), drive.Setup());
        SetFeedExhaustLimit(20000);
        LastFindText.clear();
        LastFoundRecord = 0;
    }
    void TearDown() override { ReleaseEditorMachine(); }

    // R1 and its value on page (1,1), C3 on (2,2), R12 on (5,3), a second
    // R1 on (5,3) after it, and a run near the right edge of (2,1), which
    // the view of (3,1) shows too.
    void DrawLabels() {
        Type(100, 40, "R1 10K");
        Jump(2, 2);
        Type(50, 60, "c3 4.7u");
        Jump(5, 3);
        Type(200, 100, "R12");
        Type(200, 130, "r1 again");
        Jump(2, 1);
        Type(560, 20, "EDGE");
        Jump(1, 1);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        ASSERT_EQ(Shown(), (Page{1, 1}));
    }
};

// A step of a find table: what is typed at the prompt, the page then shown
// and whether it beeped.
struct FindStep {
    const char* typed;
    Page page;
    bool beeps;
};

TEST_P(NavigationTest, FindGoesToThePageTheTextWasTypedOnAndWrapsRound) {
    DrawLabels();
    constexpr FindStep Steps[] = {
        {"r12", {5, 3}, false},     // case does not matter
        {"R1", {1, 1}, false},      // a new text starts from the top
        {"", {5, 3}, false},        // again: R12, the next run holding "R1"
        {"", {5, 3}, false},        // "r1 again", on the same page
        {"", {1, 1}, false},        // wrapped round to "R1 10K"
        {"4.7U", {2, 2}, false},
        {"nowhere", {2, 2}, true},  // a miss: the view stays
        {"", {2, 2}, false},        // the last text found stays "4.7U": wraps to itself
        {"edge", {2, 1}, false},
    };
    for (const FindStep& s : Steps) {
        const int beeps = Beeps();
        Find(s.typed);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(Shown(), s.page) << "after Find \"" << s.typed << "\"";
        EXPECT_EQ(Beeps() > beeps, s.beeps) << "after Find \"" << s.typed << "\"";
        EXPECT_EQ(MarkShown(), !s.beeps) << "after Find \"" << s.typed << "\"";
    }
}

TEST_P(NavigationTest, FindShowsTheRunsOwnPageAndMarksItUntilTheNextKey) {
    DrawLabels();
    // (3,1) shows EDGE too, but it was typed on (2,1).
    Jump(3, 1);
    Find("EDGE");
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(Shown(), (Page{2, 1}));
    ASSERT_TRUE(MarkShown());
    // The frame stands one pixel round the run's cells (560..591 across,
    // the text 3 rows above where the press was): its left and bottom sides.
    const int frame = GetParam() ? 1 : 14;   // the mark's yellow, or colour 1 in two-colour mode
    EXPECT_EQ(AreaPixel(559, 20), frame);
    EXPECT_EQ(AreaPixel(575, 25), frame);
    FeedKey(0, ScanF8);   // any key takes it off (F8 only switches guide ticks)
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_FALSE(MarkShown());
    EXPECT_EQ(AreaPixel(559, 20), 0);
    EXPECT_EQ(AreaPixel(575, 25), 0);
}

TEST_P(NavigationTest, EscAtThePromptDoesNothing) {
    DrawLabels();
    const int beeps = Beeps();
    FeedControl('F');
    FeedText("R12");
    FeedKey(EscKey);
    FeedControl('J');
    FeedText("5,3");
    FeedKey(EscKey);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(Shown(), (Page{1, 1}));
    EXPECT_EQ(Beeps(), beeps);
    EXPECT_TRUE(LastFindText.empty());
}

TEST_P(NavigationTest, JumpShowsAPageOnTheSheetAndRefusesTheRest) {
    struct JumpCase {
        const char* typed;
        Page page;   // what is shown after it, from (4,4)
    };
    constexpr JumpCase Cases[] = {
        {"3,7", {3, 7}},   {"26,81", {26, 81}}, {"1,1", {1, 1}}, {" 12 , 40", {12, 40}},
        {"0,5", {4, 4}},   {"27,1", {4, 4}},    {"1,82", {4, 4}}, {"5", {4, 4}},
        {"5,", {4, 4}},    {"a,b", {4, 4}},     {"", {4, 4}},     {"3,4,5", {4, 4}},
    };
    for (const JumpCase& c : Cases) {
        Jump(4, 4);
        const bool refused = c.page == Page{4, 4};
        FeedCall([] {});
        ASSERT_EQ(RunMainLoopPasses(), -1);
        const int beeps = Beeps();
        FeedControl('J');
        FeedLine(c.typed);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(Shown(), c.page) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(Beeps() > beeps, refused) << "typed \"" << c.typed << "\"";
    }
}

// The overview's page (col, row) clicked at its centre.
void FeedOverviewClick(const OverviewLayout& l, int16_t col, int16_t row, uint16_t button) {
    int16_t x1, y1, x2, y2;
    OverviewPageBox(l, col, row, x1, y1, x2, y2);
    FeedClickAt(button, ScreenXOf((x1 + x2) / 2), ScreenYOf((y1 + y2) / 2));
}

OverviewLayout CurrentLayout() {
    SheetUse use;
    ReadSheetUse(use);
    return LayOutOverview(use);
}

TEST_P(NavigationTest, OverviewPicksAPageAndEscOrARightClickGoBack) {
    DrawLabels();
    Jump(2, 2);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    const OverviewLayout l = CurrentLayout();
    // Pages (1,1) .. (5,3) are used: with the margin, 6 columns and 4 rows.
    EXPECT_EQ(l.firstCol, 1);
    EXPECT_EQ(l.firstRow, 1);
    EXPECT_EQ(l.cols, 6);
    EXPECT_EQ(l.rows, 4);

    int framed = -1, unused = -1;
    FeedControl('O');
    FeedCall([&] {
        int16_t x1, y1, x2, y2;
        OverviewPageBox(l, 5, 3, x1, y1, x2, y2);
        framed = AreaPixel(x2, y1 + 1);   // the right side of a used page's frame
        OverviewPageBox(l, 6, 4, x1, y1, x2, y2);
        unused = AreaPixel(x2, y1 + 1);
    });
    FeedKey(EscKey);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(framed, GetParam() ? 1 : 3);
    EXPECT_EQ(unused, 0);
    EXPECT_EQ(Shown(), (Page{2, 2}));

    FeedControl('O');
    FeedOverviewClick(l, 4, 4, RightButton);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(Shown(), (Page{2, 2})) << "a right click goes back";

    FeedControl('O');
    FeedOverviewClick(l, 5, 3, LeftButton);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(Shown(), (Page{5, 3}));
    // The drawing is back as a repaint shows it: the R12 typed there.
    const std::vector<uint8_t> after = Snapshot();
    FeedKey(0, AltKeyScan('R'));
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(Snapshot(), after);
}

TEST_P(NavigationTest, OverviewFitsOnePageScatteredPagesAndTheWholeSheet) {
    struct LayoutCase {
        const char* what;
        std::vector<Page> used;
        Page shown;
        OverviewLayout expected;   // firstCol, firstRow, cols, rows, left, top, width, height
    };
    const LayoutCase Cases[] = {
        {"nothing drawn", {}, {4, 4}, {3, 3, 3, 3, 78, 4, 480, 150}},
        {"one page", {{1, 1}}, {1, 1}, {1, 1, 2, 2, 158, 29, 320, 100}},
        {"scattered", {{3, 5}, {10, 40}, {7, 2}}, {3, 3}, {2, 1, 10, 41, 0, 0, 636, 159}},
        {"the page shown off the used ones", {{3, 5}}, {9, 1}, {2, 1, 9, 6, 0, 0, 636, 159}},
        {"the whole sheet", {{1, 1}, {26, 81}}, {1, 1}, {1, 1, 26, 81, 0, 0, 636, 159}},
    };
    for (const LayoutCase& c : Cases) {
        SetUsedCount(0);
        for (const Page& p : c.used) {
            ASSERT_TRUE(InsertRecord());
            VectorRecord& w = *Drawing[UsedCount];
            w.kind = KindLine;
            w.pageCol = static_cast<uint16_t>(p.col);
            w.pageRow = static_cast<uint16_t>(p.row);
            w.x1 = w.x2 = PageXTable[p.col];
            w.y1 = w.y2 = PageYTable[p.row];
        }
        PageCol = c.shown.col;
        PageRow = c.shown.row;
        const OverviewLayout l = CurrentLayout();
        const OverviewLayout& e = c.expected;
        EXPECT_EQ((std::vector<int>{l.firstCol, l.firstRow, l.cols, l.rows, l.left, l.top, l.width, l.height}),
                  (std::vector<int>{e.firstCol, e.firstRow, e.cols, e.rows, e.left, e.top, e.width, e.height}))
            << c.what;
        // Every page of it is picked where it is drawn, the last one too.
        for (const Page& p : c.used) {
            int16_t x1, y1, x2, y2, col = 0, row = 0;
            OverviewPageBox(l, p.col, p.row, x1, y1, x2, y2);
            EXPECT_TRUE(OverviewPageAt(l, x2, y2, col, row)) << c.what << ", " << p;
            EXPECT_EQ((Page{col, row}), p) << c.what;
        }
    }
    // A record beyond the last page step of the sheet's last column and row
    // is drawn at the overview's corner.
    ASSERT_TRUE(InsertRecord());
    VectorRecord& far = *Drawing[UsedCount];
    far.kind = KindLine;
    far.x1 = far.x2 = 4600;
    far.y1 = far.y2 = 4150;
    far.pageCol = LastPageCol;
    far.pageRow = LastPageRow;
    {
        SheetUse use;
        ReadSheetUse(use);
        const OverviewLayout l = LayOutOverview(use);
        DrawOverview(use, l);
        EXPECT_EQ(AreaPixel(l.left + l.width - 1, l.top + l.height - 1), GetParam() ? 1 : 15);
    }
    // A click on the whole sheet's last page shows it.
    FeedControl('O');
    FeedOverviewClick(CurrentLayout(), 26, 81, LeftButton);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(Shown(), (Page{26, 81}));
}

TEST_P(NavigationTest, TheDocumentStatusNamesAFileShownUnderAnAliasByItsOwnName) {
    drive.WriteText("my amplifier.sch", "");
    drive.WriteText("my amplifier v2.sch", "");
    ResetDosFiles(drive.dir);
    for (const auto& [dos, host] : DosNamesOf(drive.dir)) {
        DrawingLoadedOrSaved(dos.substr(0, dos.find('.')));
        EXPECT_EQ(Document.fileName, dos) << dos;
        EXPECT_EQ(Document.hostName, host) << dos;
    }
    DrawingLoadedOrSaved("PLAIN");
    EXPECT_EQ(Document.fileName, "PLAIN.SCH");
    EXPECT_EQ(Document.hostName, "");
}

INSTANTIATE_TEST_SUITE_P(DisplayClasses, NavigationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "TwoColour" : "SixteenColour"; });

}  // namespace
