// Undo and redo through the main loop, as a user presses Ctrl-Z and Ctrl-Y:
// every kind of change to the drawing, in both display classes, checked on
// the files the program saves and on the whole store (erased records and
// the insertion point too); the refusal when emulated memory is short; the
// history's bound.
#include "store/history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "formats/vector_record.h"
#include "frontends/headless/input_feed.h"
#include "platform/document_status.h"
#include "platform/key_codes.h"
#include "platform/memory.h"
#include "shell/main_loop.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/screen_readers.h"
#include "support/temp_drive.h"
#include "toolkit/file_prompt.h"
#include "toolkit/popup.h"

namespace {

constexpr uint8_t CtrlZ = ControlCode('Z');
constexpr uint8_t CtrlY = ControlCode('Y');

void FeedScan(uint8_t scan) { FeedKey(0, scan); }
void ChooseTool(ToolNumber tool) { FeedCall([tool] { ToolMode = ReturnToolMode = tool; }); }
// A figure by the mouse: a left press at the first point, the pointer to the
// second, a right click. Screen coordinates.
void FeedFigure(int x1, int y1, int x2, int y2) {
    FeedClickAt(1, x1, y1);
    FeedMove(x2, y2);
    FeedClick(2);
}

// Everything undo must put back: both counts and every held record.
struct StoreImage {
    uint16_t used = 0, allocated = 0;
    std::vector<uint8_t> bytes;
    bool operator==(const StoreImage&) const = default;
};
StoreImage TakeImage() {
    StoreImage s{UsedCount, AllocatedCount, {}};
    for (uint16_t i = 1; i <= AllocatedCount; ++i) {
        uint8_t b[VectorRecordSize];
        EncodeVectorRecord(*Drawing[i], b);
        s.bytes.insert(s.bytes.end(), b, b + VectorRecordSize);
    }
    return s;
}

class UndoTest : public ::testing::TestWithParam<bool> {
protected:
    TempDrive drive{"undo"};

    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        StartEditorMachine(GetParam(), drive.Setup());
        SetFeedExhaustLimit(20000);
        EnteredSchematicName.clear();
        ForgetHistory();
    }
    void TearDown() override {
        // A case may leave the measurement window open; its popup goes too.
        while (PopupDepth > 0) ClosePopup();
        ReleaseLibrary();
        LibraryCount = 0;
        ReleaseEditorMachine();
        ForgetHistory();
    }

    // Alt-S under a new name: the file's bytes.
    std::vector<uint8_t> Save(const std::string& name) {
        EnteredSchematicName.clear();
        CurrentSchematicName.clear();   // else the prompt offers the loaded name
        drive.Remove(name + ".SCH");
        FeedScan(AltKeyScan('S'));
        FeedLine(name);
        EXPECT_EQ(RunMainLoopPasses(), -1) << "saving " << name;
        return drive.Read(name + ".SCH");
    }
    static void Run(const std::function<void()>& feed) {
        feed();
        ASSERT_EQ(RunMainLoopPasses(), -1);
    }
    static void Press(uint8_t ch) { Run([ch] { FeedKey(ch); }); }

    // Five lines, the last two erased: the drawing every case starts from.
    static void Base() {
        ChooseTool(ToolLine);
        for (int k = 0; k < 5; ++k) {
            FeedFigure(40 + 40 * k, 60, 60 + 40 * k, 90);
            FeedKey(EscKey);
        }
        FeedScan(ScanCtrlLeft);
        FeedLine("2");
    }
};

struct Change {
    const char* what;
    std::function<void()> setup;   // fed before the drawing is saved as it was
    std::function<void()> change;  // the one user action
};

// A component of one line and one pin saved as PART.LIB by capture.
void CapturePart() {
    FeedScan(ScanF6);
    ChooseTool(ToolLine);
    FeedFigure(300, 150, 340, 150);
    FeedKey(EscKey);
    FeedScan(ScanF7);
    FeedFigure(300, 145, 340, 155);
    FeedClickAt(1, 300, 150);
    FeedText("L");
    FeedScan(ScanF5);
    FeedLine("PART");
}

const Change Changes[] = {
    {"a rectangle", [] { ChooseTool(ToolRectangle); }, [] { FeedFigure(100, 120, 160, 160); }},
    {"a line of text, all its characters", [] { ChooseTool(ToolText); },
     [] {
         FeedClickAt(1, 100, 120);
         FeedLine("R12");
     }},
    {"a fill", [] { FeedMove(50, 75); }, [] { FeedScan(ScanF5); }},
    {"a placed copy", CapturePart,
     [] {
         FeedClickAt(1, 80, 23);
         FeedText("g");
         FeedLine("PART");
         FeedKey('x');
         FeedMove(200, 120);
         FeedClick(2);
         FeedKey(EscKey);
     }},
    {"a replicate run", [] { FeedScan(ScanF2); ChooseTool(ToolLine); FeedFigure(100, 120, 120, 130); FeedKey(EscKey); },
     [] {
         FeedScan(ScanF3);
         FeedText("r3\r20\r");
     }},
    {"Ctrl-Left", [] {}, [] { FeedScan(ScanCtrlLeft); FeedLine("2"); }},
    {"Ctrl-Right", [] {}, [] { FeedScan(ScanCtrlRight); FeedLine("1"); }},
    {"Ctrl-End", [] {}, [] { FeedScan(ScanCtrlEnd); }},
    {"Alt-minus", [] {}, [] { FeedScan(ScanAltMinus); FeedLine("2"); }},
    {"a right click on a first point", [] {}, [] { FeedClickAt(2, 82, 60); }},
    {"a load", [] {}, [] {
         FeedScan(AltKeyScan('L'));
         FeedLine("OTHER");
     }},
    {"Clear memory", [] {}, [] { FeedScan(AltKeyScan('C')); FeedText("y"); }},
    {"a rectangle under the guides and the measurement window",
     [] {
         FeedMove(300, 100);
         FeedScan(AltKeyScan('H'));
         FeedScan(AltKeyScan('V'));
         FeedScan(AltKeyScan('T'));
         ChooseTool(ToolRectangle);
     },
     [] {
         FeedFigure(100, 120, 160, 160);
         FeedMove(300, 100);
     }},
    {"a change on another page", [] { FeedScan(ScanRight); ChooseTool(ToolCircle); },
     [] { FeedFigure(200, 100, 220, 100); }},
};

TEST_P(UndoTest, EveryChangeUndoesToTheFileSavedBeforeItAndRedoesToTheOneAfter) {
    for (const Change& c : Changes) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A drawing of its own for the load to bring in.
        std::vector<uint8_t> other(3 * VectorRecordSize, 0);
        other[9] = 2;    // the count record: two records, saved on page row 1
        other[11] = 1;
        for (int k = 0; k < 2; ++k) {
            VectorRecord circle{};
            circle.kind = KindCircle;
            circle.x1 = static_cast<int16_t>(30 + k);
            circle.y1 = 40;
            circle.pageCol = circle.pageRow = 1;
            circle.colour = 14;
            circle.radius = 9;
            EncodeVectorRecord(circle, other.data() + (k + 1) * VectorRecordSize);
        }
        drive.Write("OTHER.SCH", other);

        Run(Base);
        Run(c.setup);
        const std::vector<uint8_t> before = Save("BEFORE");
        const StoreImage was = TakeImage();
        const int16_t col = PageCol, row = PageRow;
        const int popups = PopupDepth;
        Run([] { FeedScan(AltKeyScan('R')); });   // the area as a repaint shows the store
        const std::vector<uint8_t> screen = AreaSnapshot();
        Run(c.change);
        EXPECT_EQ(PopupDepth, popups);
        const std::vector<uint8_t> after = Save("AFTER");
        const StoreImage is = TakeImage();
        ASSERT_NE(was, is) << "the action changed nothing";

        Press(CtrlZ);
        EXPECT_TRUE(AreaSnapshot() == screen) << "the repaint shows the drawing as it was";
        EXPECT_EQ(Save("UNDONE"), before);
        EXPECT_EQ(TakeImage(), was);
        EXPECT_EQ(PageCol, col) << "the page shown stays";
        EXPECT_EQ(PageRow, row);
        Press(CtrlY);
        EXPECT_EQ(Save("REDONE"), after);
        EXPECT_EQ(TakeImage(), is);
        // Saving changed nothing: the history still goes back the same way.
        Press(CtrlZ);
        EXPECT_EQ(TakeImage(), was);
        if (MeasureWindowShown) Run([] { FeedScan(AltKeyScan('T')); });   // its popup closed
        TearDown();
    }
}

TEST_P(UndoTest, StepsGoBackOneUserActionAtATimeAndANewChangeDropsRedo) {
    // A polyline of three segments goes back one segment at a time.
    Run([] {
        ChooseTool(ToolLine);
        FeedFigure(100, 120, 140, 120);
        FeedMove(140, 160);
        FeedClick(2);
        FeedMove(180, 160);
        FeedClick(2);
        FeedKey(EscKey);
    });
    ASSERT_EQ(UsedCount, 3);
    Press(CtrlZ);
    EXPECT_EQ(UsedCount, 2);
    EXPECT_EQ(AllocatedCount, 2);
    EXPECT_EQ(+Drawing[2]->y2, 160 - 28);
    Press(CtrlZ);
    Press(CtrlZ);
    EXPECT_EQ(AllocatedCount, 0);
    ForgetHistory();

    Run(Base);   // five lines, then the erase of two
    const StoreImage start = TakeImage();
    for (int k = 0; k < 6; ++k) Press(CtrlZ);
    EXPECT_EQ(UsedCount, 0);
    EXPECT_EQ(AllocatedCount, 0);
    Press(CtrlZ);   // nothing more to undo: nothing happens
    EXPECT_EQ(AllocatedCount, 0);
    Press(CtrlY);
    EXPECT_EQ(UsedCount, 1) << "one segment back";
    for (int k = 0; k < 5; ++k) Press(CtrlY);
    EXPECT_EQ(TakeImage(), start);

    Press(CtrlZ);
    Press(CtrlZ);
    EXPECT_EQ(RedoStepCount(), 2u);
    Run([] { ChooseTool(ToolRectangle); FeedFigure(100, 120, 160, 160); });
    EXPECT_EQ(RedoStepCount(), 0u);
    const StoreImage drawn = TakeImage();
    Press(CtrlY);
    EXPECT_EQ(TakeImage(), drawn) << "nothing left to redo";
}

TEST_P(UndoTest, NothingHappensDuringARubberBandOrPlacement) {
    Run(Base);
    Run([] { ChooseTool(ToolRectangle); FeedClickAt(1, 100, 120); FeedMove(150, 150); });
    ASSERT_TRUE(RubberBandActive);
    const StoreImage was = TakeImage();
    Press(CtrlZ);
    EXPECT_EQ(TakeImage(), was);
    EXPECT_TRUE(RubberBandActive);
    Press(EscKey);
    Press(CtrlZ);
    EXPECT_NE(TakeImage(), was) << "once the band is cancelled, undo acts";
}

TEST_P(UndoTest, RefusedWithTheBeepWhenEmulatedMemoryCannotHoldTheRecords) {
    Run(Base);
    Run([] { FeedScan(AltKeyScan('C')); FeedText("y"); });
    ASSERT_EQ(AllocatedCount, 0);
    // Leave one block too little for the five records to come back.
    const uint32_t keep = DialogMemory + 4 * BlockCost(VectorRecordSize);
    const uint32_t hog = (MemAvail() - keep) & ~7u;
    void* taken = GetMem(hog);
    ASSERT_LT(MemAvail(), DialogMemory + 5 * BlockCost(VectorRecordSize));
    const uint32_t left = MemAvail();
    const int beeps = Beeps();
    Press(CtrlZ);
    EXPECT_EQ(AllocatedCount, 0);
    EXPECT_EQ(MemAvail(), left);
    EXPECT_GT(Beeps(), beeps);
    EXPECT_EQ(UndoStepCount(), 7u) << "the step is kept for later";
    FreeMem(taken, hog);
    Press(CtrlZ);
    EXPECT_EQ(AllocatedCount, 5);
    EXPECT_EQ(UsedCount, 3);
}

// A load or Clear memory taken back gives the drawing shown its own name again
// (the title, the save prompt and the record books go by it); a save after a
// change keeps the name it gave when that change is undone.
TEST_P(UndoTest, ALoadOrClearMemoryUndoneNamesTheDrawingItBringsBack) {
    Run(Base);
    Save("OTHER");
    Run([] { FeedScan(AltKeyScan('C')); FeedText("y"); });
    Run([] { ChooseTool(ToolRectangle); FeedFigure(100, 120, 160, 160); });
    Save("AMP");
    CurrentSchematicName.clear();
    Run([] { FeedScan(AltKeyScan('L')); FeedLine("AMP"); });
    ASSERT_EQ(Document.fileName, "AMP.SCH");
    Run([] { FeedScan(AltKeyScan('L')); FeedText("n"); FeedLine("OTHER"); });
    ASSERT_EQ(Document.fileName, "OTHER.SCH");
    ASSERT_EQ(CurrentSchematicName, "OTHER");

    const struct {
        uint8_t key;
        const char* file;
        const char* name;
    } steps[] = {
        {CtrlZ, "AMP.SCH", "AMP"},     // the load of OTHER taken back
        {CtrlY, "OTHER.SCH", "OTHER"},
        {0, "", ""},                   // Clear memory
        {CtrlZ, "OTHER.SCH", "OTHER"},
        {CtrlY, "", ""},
        {CtrlZ, "OTHER.SCH", "OTHER"},
        {CtrlZ, "AMP.SCH", "AMP"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.file);
        if (s.key == 0) Run([] { FeedScan(AltKeyScan('C')); FeedText("y"); });
        else Press(s.key);
        EXPECT_EQ(Document.fileName, s.file);
        EXPECT_EQ(CurrentSchematicName, s.name);
    }

    Run([] { FeedFigure(200, 120, 260, 160); });
    Save("THIRD");
    Press(CtrlZ);
    EXPECT_EQ(Document.fileName, "THIRD.SCH") << "the undone rectangle renamed nothing";
}

// A drawing drive C: shows under an alias comes back with its host name,
// which the title shows.
TEST_P(UndoTest, ALoadUndoneGivesTheHostNameBack) {
    Run(Base);
    Save("OTHER");
    drive.Write("my amplifier.sch", drive.Read("OTHER.SCH"));
    // Named on the command line, as a file manager opens it (the prompt takes no ~).
    CommandLineSchematic = "MY62CF~1";
    PendingCommandLineLoad = 1;
    Run([] {});
    ASSERT_EQ(Document.fileName, "MY62CF~1.SCH");
    ASSERT_EQ(Document.hostName, "my amplifier.sch");
    Run([] { ChooseTool(ToolRectangle); FeedFigure(100, 120, 160, 160); });
    Run([] { FeedScan(AltKeyScan('L')); FeedText("n"); FeedLine("OTHER"); });
    ASSERT_EQ(Document.hostName, "");
    const uint32_t version = Document.version;
    Press(CtrlZ);
    EXPECT_EQ(Document.fileName, "MY62CF~1.SCH");
    EXPECT_EQ(Document.hostName, "my amplifier.sch");
    EXPECT_GT(Document.version, version) << "the title is told";
    Press(CtrlY);
    EXPECT_EQ(Document.hostName, "");
}

// Undo and redo back to the drawing as it was loaded or saved take the
// changed mark (the title's "*", the page's leave question) off again; a
// new change after an undo makes the saved state unreachable.
TEST_P(UndoTest, BackAtTheSavedDrawingItIsNoLongerMarkedChanged) {
    Run(Base);
    Save("AMP");
    ASSERT_FALSE(Document.changed);
    Run([] { ChooseTool(ToolRectangle); FeedFigure(100, 120, 160, 160); });
    const struct {
        uint8_t key;
        bool changed;
    } steps[] = {{CtrlZ, false}, {CtrlY, true}, {CtrlZ, false}, {CtrlZ, true}, {CtrlY, false}};
    for (const auto& s : steps) {
        Press(s.key);
        EXPECT_EQ(Document.changed, s.changed) << "after " << (s.key == CtrlZ ? "Ctrl-Z" : "Ctrl-Y");
    }
    Press(CtrlZ);
    Run([] { FeedFigure(200, 120, 260, 160); });
    Press(CtrlZ);
    EXPECT_TRUE(Document.changed) << "the change that replaced the saved state's redo";
    CurrentSchematicName.clear();
    Run([] { FeedScan(AltKeyScan('L')); FeedLine("AMP"); });
    ASSERT_FALSE(Document.changed);
    Press(CtrlZ);
    Press(CtrlY);
    EXPECT_FALSE(Document.changed) << "the load redone is the drawing as loaded";
}

// Each drawing loaded keeps its own clean state: undoing a load goes back to
// the drawing before it as it was loaded (or to the empty drawing of a
// Clear memory), and that is not marked changed either.
TEST_P(UndoTest, UndoingALoadGivesBackTheDrawingBeforeItUnmarked) {
    Run(Base);
    Save("OTHER");
    Run([] { FeedScan(AltKeyScan('C')); FeedText("y"); });
    Run([] { ChooseTool(ToolRectangle); FeedFigure(100, 120, 160, 160); });
    Save("AMP");
    Run([] { FeedScan(AltKeyScan('C')); FeedText("y"); });
    ASSERT_FALSE(Document.changed);
    Run([] { FeedScan(AltKeyScan('L')); FeedLine("AMP"); });
    Run([] { FeedScan(AltKeyScan('L')); FeedText("n"); FeedLine("OTHER"); });
    ASSERT_EQ(Document.fileName, "OTHER.SCH");
    ASSERT_FALSE(Document.changed);
    const struct {
        uint8_t key;
        const char* file;
    } steps[] = {{CtrlZ, "AMP.SCH"}, {CtrlZ, ""}, {CtrlY, "AMP.SCH"}, {CtrlY, "OTHER.SCH"}};
    for (const auto& s : steps) {
        Press(s.key);
        EXPECT_EQ(Document.fileName, s.file);
        EXPECT_FALSE(Document.changed) << "after " << (s.key == CtrlZ ? "Ctrl-Z" : "Ctrl-Y") << " to " << s.file;
    }
    // Saved again with another drawing in it, the old state of AMP is no
    // longer what the file holds.
    Press(CtrlZ);
    Run([] { FeedFigure(200, 120, 260, 160); });
    Save("AMP");
    Press(CtrlZ);
    EXPECT_TRUE(Document.changed) << "AMP as first loaded, after AMP was saved with more in it";
}

INSTANTIATE_TEST_SUITE_P(DisplayClasses, UndoTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "TwoColour" : "SixteenColour"; });

// The bound, on the store directly: a step per whole-store replacement of
// all 10000 records, the largest step there is.
TEST(UndoHistory, KeepsAtLeast200OfTheLargestStepsWithinItsBytes) {
    StartEditorMachine(false);
    ForgetHistory();
    const auto fill = [](int16_t tag) {
        ReleaseAll();
        for (uint16_t i = 0; i < DrawingTableSize; ++i) {
            ASSERT_TRUE(InsertRecord());
            Drawing[UsedCount]->kind = KindLine;
            Drawing[UsedCount]->x1 = tag;
        }
    };
    for (int16_t k = 1; k <= 260; ++k) {
        fill(k);
        NoteChange();
        ASSERT_LE(HistoryBytes(), HistoryByteLimit);
    }
    const size_t kept = UndoStepCount();
    EXPECT_GE(kept, 200u);
    EXPECT_LT(kept, 260u) << "the oldest went";
    while (UndoChange()) {}
    EXPECT_EQ(AllocatedCount, DrawingTableSize) << "the first steps are gone: the empty start is out of reach";
    EXPECT_EQ(+Drawing[1]->x1, static_cast<int>(260 - kept));
    ReleaseAll();
    ForgetHistory();
}

TEST(UndoHistory, SmallStepsAreNotCountedOut) {
    StartEditorMachine(false);
    ForgetHistory();
    for (int k = 0; k < 3000; ++k) {
        ASSERT_TRUE(InsertRecord());
        NoteChange();
    }
    EXPECT_EQ(UndoStepCount(), 3000u);
    ReleaseAll();
    ForgetHistory();
}

}  // namespace
