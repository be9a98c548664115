// Group editing through the main loop, as a user selects with Ctrl-E or
// Ctrl-A, moves with the mouse, deletes, copies, cuts, pastes and mirrors:
// a table of every record kind, read back from the saved file, in both
// display classes; the screen after each edit against a fresh load of the
// saved file; a selection across page edges; the snap grid; one undo step
// each; paste at the store's limits; what ends a selection; and a component
// mirrored while it is placed.
#include "tools/group_selection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "formats/character_runs.h"
#include "frontends/headless/input_feed.h"
#include "platform/document_status.h"
#include "platform/key_codes.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/history.h"
#include "store/library.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/screen_readers.h"
#include "support/temp_drive.h"
#include "toolkit/file_prompt.h"
#include "toolkit/popup.h"
#include "tools/component_outline.h"

namespace {

constexpr uint8_t ScanCtrlM = LetterKeyScan['M' - 'A'];

void Ctrl(char letter) { FeedKey(ControlCode(letter), LetterKeyScan[letter - 'A']); }
void FeedScan(uint8_t scan) { FeedKey(0, scan); }
// The pointer and the buttons at drawing-area positions.
void AreaMove(int x, int y) { FeedMove(ScreenXOf(x), ScreenYOf(y)); }
void AreaClick(uint16_t buttons, int x, int y) { FeedClickAt(buttons, ScreenXOf(x), ScreenYOf(y)); }

// Ctrl-E and a frame from (x1, y1) to (x2, y2), drawing-area coordinates.
void FeedFrame(int x1, int y1, int x2, int y2) {
    Ctrl('E');
    AreaClick(LeftButton, x1, y1);
    AreaMove(x2, y2);
    FeedClick(RightButton);
}

// A record as the table gives it: the fields the kinds use.
struct Rec {
    uint8_t kind;
    int16_t x1, y1, x2 = 0, y2 = 0;
    uint16_t startAngle = 0, endAngle = 0, radius = 0, radiusX = 0;
    uint8_t character = 0;
    uint16_t pageCol = 1, pageRow = 1;
};

// The kinds by the fields they use; the page stamps last.
Rec Two(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t col = 1, uint16_t row = 1) {
    return Rec{kind, x1, y1, x2, y2, 0, 0, 0, 0, 0, col, row};
}
Rec Round(uint8_t kind, int16_t x, int16_t y, uint16_t radius, uint16_t col = 1, uint16_t row = 1) {
    return Rec{kind, x, y, 0, 0, 0, 0, radius, 0, 0, col, row};
}
Rec ArcOf(int16_t x, int16_t y, uint16_t start, uint16_t end, uint16_t radius, uint16_t radiusX, uint16_t col = 1,
          uint16_t row = 1) {
    return Rec{KindArc, x, y, 0, 0, start, end, radius, radiusX, 0, col, row};
}
Rec Char(int16_t x, int16_t y, char c, uint16_t col = 1, uint16_t row = 1) {
    return Rec{KindCharacter, x, y, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(c), col, row};
}
Rec Seed(int16_t x, int16_t y, uint16_t col = 1, uint16_t row = 1) {
    return Rec{KindFloodFill, x, y, 0, 0, 0, 0, 0, 0, 0, col, row};
}

VectorRecord Record(const Rec& r) {
    VectorRecord v{};
    v.kind = r.kind;
    v.x1 = r.x1;
    v.y1 = r.y1;
    v.x2 = r.x2;
    v.y2 = r.y2;
    v.pageCol = r.pageCol;
    v.pageRow = r.pageRow;
    v.colour = 4;
    v.fillPattern = 1;
    v.startAngle = r.startAngle;
    v.endAngle = r.endAngle;
    v.radius = r.radius;
    v.radiusX = r.radiusX;
    v.character = r.character;
    return v;
}

std::string Describe(const VectorRecord& r) {
    return "kind " + std::to_string(r.kind) + " (" + std::to_string(r.x1) + ", " + std::to_string(r.y1) + ")-(" +
           std::to_string(r.x2) + ", " + std::to_string(r.y2) + ") angles " + std::to_string(r.startAngle) + ".." +
           std::to_string(r.endAngle) + " page " + std::to_string(r.pageCol) + "," + std::to_string(r.pageRow) +
           " char " + std::to_string(r.character);
}

// The records of a saved schematic: those after its count record.
std::vector<VectorRecord> FileRecords(const std::vector<uint8_t>& bytes) {
    std::vector<VectorRecord> out;
    for (size_t at = VectorRecordSize; at + VectorRecordSize <= bytes.size(); at += VectorRecordSize) {
        VectorRecord r{};
        DecodeVectorRecord(bytes.data() + at, r);
        out.push_back(r);
    }
    return out;
}

void ExpectRecords(const std::vector<VectorRecord>& got, const std::vector<VectorRecord>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(std::memcmp(&got[i], &want[i], VectorRecordSize), 0)
            << what << ", record " << i + 1 << ": got " << Describe(got[i]) << ", want " << Describe(want[i]);
    }
}

// The drawing-area pixels that differ between two images, for a message.
std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    const int w = DrawingAreaRight - DrawingAreaLeft + 1;
    int n = 0;
    std::string first;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (n++ == 0) first = " first at (" + std::to_string(i % w) + ", " + std::to_string(i / w) + ")";
    }
    return std::to_string(n) + " pixels differ" + first;
}

class GroupSelectionTest : public ::testing::TestWithParam<bool> {
protected:
    TempDrive drive{"groups"};

    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        StartEditorMachine(GetParam(), drive.Setup());
        SetFeedExhaustLimit(20000);
        ForgetClipboard();
        ForgetHistory();
    }
    void TearDown() override {
        while (PopupDepth > 0) ClosePopup();
        ReleaseLibrary();
        LibraryCount = 0;
        ReleaseEditorMachine();
        ForgetHistory();
    }

    static void Add(const VectorRecord& r) {
        ASSERT_TRUE(InsertRecord());
        *Drawing[UsedCount] = r;
    }
    // The drawing every case starts from, shown and taken as loaded.
    static void Draw(const std::vector<VectorRecord>& records) {
        for (const VectorRecord& r : records) Add(r);
        RedrawAll();
        ForgetHistory();
    }
    static void Run(const std::function<void()>& feed) {
        feed();
        ASSERT_EQ(RunMainLoopPasses(), -1);
    }
    // Ctrl-S under a new name: the file's bytes.
    std::vector<uint8_t> Save(const std::string& name) {
        EnteredSchematicName.clear();
        CurrentSchematicName.clear();
        drive.Remove(name + ".SCH");
        Run([&] {
            Ctrl('S');
            FeedLine(name);
        });
        return drive.Read(name + ".SCH");
    }
    static void Load(const std::string& name) {
        EnteredSchematicName.clear();
        Run([&] {
            FeedScan(AltKeyScan('L'));
            FeedLine(name);
        });
    }
    // Saved, then loaded afresh: the drawing area must show what it showed.
    void ExpectRepaintedAsLoaded(const std::string& name, const std::string& what) {
        const std::vector<uint8_t> shown = AreaSnapshot();
        Save(name);
        Load(name);
        const std::vector<uint8_t> loaded = AreaSnapshot();
        EXPECT_TRUE(shown == loaded) << what << ": the screen after the edit and after loading the saved file: "
                                     << Differences(shown, loaded);
    }
};

// One record kind (a run of two characters for text), with what each edit
// makes of it: its box (the union of its extents), moved by (30, 10),
// mirrored left to right and upside down in its own box. A bystander outside
// every frame stays as it was.
struct KindCase {
    const char* name;
    std::vector<Rec> records;
    int left, top, right, bottom;   // the box, world = drawing area on page (1, 1)
    std::vector<Rec> moved, acrossed, downed;
};

const KindCase KindCases[] = {
    {"rectangle", {Two(KindRectangle, 100, 40, 140, 60)}, 100, 40, 140, 60,
     {Two(KindRectangle, 130, 50, 170, 70)},
     {Two(KindRectangle, 140, 40, 100, 60)},
     {Two(KindRectangle, 100, 60, 140, 40)}},
    {"filled box", {Two(KindFilledBox, 200, 30, 230, 50)}, 200, 30, 230, 50,
     {Two(KindFilledBox, 230, 40, 260, 60)},
     {Two(KindFilledBox, 230, 30, 200, 50)},
     {Two(KindFilledBox, 200, 50, 230, 30)}},
    // Radius 20 reaches 8 rows up and down (20 x 0.4167, rounded).
    {"circle", {Round(KindCircle, 300, 80, 20)}, 280, 72, 320, 88,
     {Round(KindCircle, 330, 90, 20)},
     {Round(KindCircle, 300, 80, 20)},
     {Round(KindCircle, 300, 80, 20)}},
    {"filled circle", {Round(KindFilledCircle, 400, 100, 10)}, 390, 96, 410, 104,
     {Round(KindFilledCircle, 430, 110, 10)},
     {Round(KindFilledCircle, 400, 100, 10)},
     {Round(KindFilledCircle, 400, 100, 10)}},
    {"line", {Two(KindLine, 450, 20, 500, 60)}, 450, 20, 500, 60,
     {Two(KindLine, 480, 30, 530, 70)},
     {Two(KindLine, 500, 20, 450, 60)},
     {Two(KindLine, 450, 60, 500, 20)}},
    // Counter-clockwise from 0 to 90 degrees: mirrored across it runs from
    // 90 to 180, upside down from 270 to 360 (0).
    {"arc", {ArcOf(100, 120, 0, 90, 15, 30)}, 70, 105, 130, 135,
     {ArcOf(130, 130, 0, 90, 15, 30)},
     {ArcOf(100, 120, 90, 180, 15, 30)},
     {ArcOf(100, 120, 270, 0, 15, 30)}},
    // "AB" as the text tool types it: mirrored across in its own box it
    // still reads "AB", each character upright.
    {"text", {Char(300, 130, 'A'), Char(308, 130, 'B')},
     300, 130, 315, 137,
     {Char(330, 140, 'A'),
      Char(338, 140, 'B')},
     {Char(300, 130, 'A'),
      Char(308, 130, 'B')},
     {Char(300, 130, 'A'),
      Char(308, 130, 'B')}},
    {"fill", {Seed(500, 140)}, 500, 140, 500, 140,
     {Seed(530, 150)},
     {Seed(500, 140)},
     {Seed(500, 140)}},
};

const VectorRecord Bystander = Record(Two(KindLine, 600, 160, 630, 165));

std::vector<VectorRecord> Records(const std::vector<Rec>& rs) {
    std::vector<VectorRecord> out;
    for (const Rec& r : rs) out.push_back(Record(r));
    return out;
}

std::vector<VectorRecord> WithBystander(std::vector<VectorRecord> records) {
    records.insert(records.begin(), Bystander);
    return records;
}

enum class Edit { Move, Across, Down, Paste };
constexpr Edit Edits[] = {Edit::Move, Edit::Across, Edit::Down, Edit::Paste};
const char* EditName(Edit e) {
    switch (e) {
    case Edit::Move: return "move";
    case Edit::Across: return "mirror across";
    case Edit::Down: return "mirror upside down";
    default: return "paste";
    }
}

TEST_P(GroupSelectionTest, EveryKindIsSelectedMovedMirroredAndPastedAsTheSavedFileReadsBack) {
    for (const KindCase& c : KindCases) {
        for (Edit edit : Edits) {
            const std::string what = std::string(c.name) + ", " + EditName(edit);
            SetUp();
            Draw(WithBystander(Records(c.records)));
            // A frame 3 pixels around the box selects it, the bystander not.
            Run([&] { FeedFrame(c.left - 3, c.top - 3, c.right + 3, c.bottom + 3); });
            RecordPositions want;
            for (size_t i = 0; i < c.records.size(); ++i) want.push_back(static_cast<uint16_t>(i + 2));
            EXPECT_EQ(SelectedRecords(), want) << what;
            EXPECT_EQ(ToolMode, ToolSelection) << what;

            std::vector<VectorRecord> expected;
            switch (edit) {
            case Edit::Move:
                Run([&] {
                    AreaClick(LeftButton, (c.left + c.right) / 2, (c.top + c.bottom) / 2);
                    AreaMove((c.left + c.right) / 2 + 30, (c.top + c.bottom) / 2 + 10);
                    FeedClick(RightButton);
                });
                expected = WithBystander(Records(c.moved));
                break;
            case Edit::Across:
                Run([] { FeedKey(ControlCode('M'), ScanCtrlM); });
                expected = WithBystander(Records(c.acrossed));
                break;
            case Edit::Down:
                Run([] { Ctrl('U'); });
                expected = WithBystander(Records(c.downed));
                break;
            case Edit::Paste: {
                // The copy's box with its top-left at the pointer, (10, 100).
                Run([&] {
                    Ctrl('C');
                    Ctrl('V');
                    AreaMove(10, 100);
                    FeedClick(RightButton);
                });
                EXPECT_TRUE(SelectionPasting()) << what << ": one copy placed, the next follows the pointer";
                expected = WithBystander(Records(c.records));
                for (VectorRecord r : Records(c.records)) {
                    const int dx = 10 - c.left, dy = 100 - c.top;
                    r.x1 = static_cast<int16_t>(r.x1 + dx);
                    r.y1 = static_cast<int16_t>(r.y1 + dy);
                    if (r.kind == KindRectangle || r.kind == KindFilledBox || r.kind == KindLine) {
                        r.x2 = static_cast<int16_t>(r.x2 + dx);
                        r.y2 = static_cast<int16_t>(r.y2 + dy);
                    }
                    r.pageCol = 1;   // the page shown, as every edit's records
                    r.pageRow = 1;
                    expected.push_back(r);
                }
                break;
            }
            }
            // A mirror that leaves every byte as it was (a circle's) is no step.
            const std::vector<VectorRecord> drawn = WithBystander(Records(c.records));
            const bool changes = expected.size() != drawn.size() ||
                                 std::memcmp(expected.data(), drawn.data(), drawn.size() * VectorRecordSize) != 0;
            EXPECT_EQ(UndoStepCount(), changes ? 1u : 0u) << what << ": one step";
            EXPECT_TRUE(Document.changed) << what;
            Run([] { FeedKey(EscKey); });
            EXPECT_EQ(ToolMode, ReturnToolMode) << what;
            EXPECT_FALSE(RubberBandActive) << what;
            ExpectRecords(FileRecords(Save("KIND")), expected, what);
            ExpectRepaintedAsLoaded("KIND", what);
        }
    }
}

// A frame selects only what lies wholly inside it; nothing inside gives no
// selection and changes nothing.
TEST_P(GroupSelectionTest, AFrameTakesWhatLiesWhollyInsideAndNothingElse) {
    struct Case {
        int x1, y1, x2, y2;
        RecordPositions want;
        const char* what;
    };
    const Case cases[] = {
        {99, 39, 141, 61, {1, 2}, "the rectangle's box and a pixel around it"},
        {100, 40, 140, 60, {1, 2}, "exactly its box"},
        {141, 61, 99, 39, {1, 2}, "dragged from the other corner"},
        {101, 40, 140, 60, {2}, "a pixel of the rectangle outside: the fill's seed alone"},
        {400, 10, 500, 20, {}, "nothing inside"},
    };
    for (const Case& c : cases) {
        SetUp();
        ReturnToolMode = ToolLine;
        Draw(Records({Two(KindRectangle, 100, 40, 140, 60), Seed(120, 50)}));
        const std::vector<uint8_t> before = AreaSnapshot();
        Run([&] { FeedFrame(c.x1, c.y1, c.x2, c.y2); });
        EXPECT_EQ(SelectedRecords(), c.want) << c.what;
        if (c.want.empty()) {
            EXPECT_EQ(ToolMode, ToolLine) << c.what << ": the tool chosen is back in hand";
            EXPECT_FALSE(RubberBandActive) << c.what;
            EXPECT_TRUE(AreaSnapshot() == before) << c.what << ": the frame is gone, " << Differences(AreaSnapshot(), before);
        } else {
            // In two colours a box inside the filled rectangle is white on
            // white, as every band is there.
            if (!GetParam() || c.want.size() == 2) {
                EXPECT_FALSE(AreaSnapshot() == before) << c.what << ": the box is shown";
            }
            Run([] { FeedKey(EscKey); });
            EXPECT_TRUE(AreaSnapshot() == before) << c.what << ": Esc takes the box off, " << Differences(AreaSnapshot(), before);
        }
        EXPECT_EQ(UndoStepCount(), 0u) << c.what;
    }
}

// The box is drawn dotted along the selection's extents and comes off
// without a trace; Enter, which types Ctrl-M's character, mirrors nothing.
TEST_P(GroupSelectionTest, TheBoxIsDottedAndEnterIsNotCtrlM) {
    Draw(Records({Two(KindLine, 100, 40, 140, 60), Two(KindLine, 200, 100, 260, 120)}));
    const std::vector<uint8_t> before = AreaSnapshot();
    Run([] { Ctrl('A'); });
    ASSERT_EQ(SelectedRecords(), (RecordPositions{1, 2}));
    // The box a pixel outside the lines' extents: its top and bottom sides
    // at rows 39 and 121 from x 99 to 261, two dots on, two off.
    for (int row : {39, 121}) {
        int lit = 0;
        for (int x = 150; x < 190; ++x) lit += AreaPixel(x, row) == 1 ? 1 : 0;
        EXPECT_EQ(lit, 20) << "half of the side at row " << row << " between the lines";
    }
    EXPECT_EQ(AreaPixel(180, 80), 0) << "inside the box";
    Run([] { FeedKey(EnterKey, ScanEnter); });
    EXPECT_EQ(UndoStepCount(), 0u) << "Enter mirrors nothing";
    Run([] { FeedKey(EscKey); });
    EXPECT_TRUE(AreaSnapshot() == before) << Differences(AreaSnapshot(), before);
}

// Ctrl-A on page (2, 1) takes what lies inside the page shown, records
// stamped on other pages too, but not one the repaint leaves out; a move
// stamps each with the page shown, where it now stands, and keeps a run of
// text on one page, so it still reads as one.
TEST_P(GroupSelectionTest, ASelectionAcrossPageEdges) {
    PageCol = 2;   // world x 160..795 shown
    Draw(Records({
        Char(305, 60, 'X', 2, 1),   // a run across x 320, the edge of column 3
        Char(313, 60, 'Y', 2, 1),
        Two(KindLine, 150, 80, 200, 80, 2, 1),                  // starts left of the page shown
        Two(KindLine, 470, 30, 490, 90, 4, 2),    // stamped on another page, shown
        Two(KindLine, 200, 100, 230, 100, 9, 1),                // stamped too far off: not shown
    }));
    Run([] { Ctrl('A'); });
    EXPECT_EQ(SelectedRecords(), (RecordPositions{1, 2, 4}));
    // Picked up inside the box, moved 10 right and 50 down.
    Run([] {
        AreaClick(LeftButton, 200, 40);
        AreaMove(210, 90);
        FeedClick(RightButton);
        FeedKey(EscKey);
    });
    const std::vector<VectorRecord> records = FileRecords(Save("EDGE"));
    ExpectRecords(records,
                  Records({
                      Char(315, 110, 'X', 2, 1),
                      Char(323, 110, 'Y', 2, 1),
                      Two(KindLine, 150, 80, 200, 80, 2, 1),
                      Two(KindLine, 480, 80, 500, 140, 2, 1),
                      Two(KindLine, 200, 100, 230, 100, 9, 1),
                  }),
                  "moved across the page edges");
    std::vector<const VectorRecord*> seen;
    for (const VectorRecord& r : records) seen.push_back(&r);
    const std::vector<CharacterRun> runs = CharacterRuns(seen);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "XY");
}

// A record's page stamp bounds its fill in the whole-sheet pictures, so an
// edit in place must keep it: a filled box and a fill near the foot of the
// page shown, mirrored twice each way, are the file they were, stamps and
// all (stamped by the page grid alone, the box's inside would fall outside
// page (2, 2)'s area and the fill's upper part outside page (3, 3)'s).
TEST_P(GroupSelectionTest, MirroredBackInPlaceTheFileIsAsItWas) {
    Draw(Records({Two(KindRectangle, 20, 20, 600, 160), Two(KindFilledBox, 200, 90, 230, 60), Seed(400, 150)}));
    const std::vector<uint8_t> saved = Save("BEFORE");
    Run([] {
        Ctrl('A');
        FeedKey(ControlCode('M'), ScanCtrlM);
        FeedKey(ControlCode('M'), ScanCtrlM);
        Ctrl('U');
        Ctrl('U');
        FeedKey(EscKey);
    });
    EXPECT_EQ(UndoStepCount(), 4u);
    ExpectRecords(FileRecords(Save("AFTER")), FileRecords(saved), "mirrored back");

    // A circle and a label alone are their own mirror images: no step, and
    // the saved drawing is not marked as changed.
    for (const std::vector<Rec>& alone : {std::vector<Rec>{Round(KindCircle, 300, 80, 20)},
                                          std::vector<Rec>{Char(100, 120, 'R'), Char(108, 120, '1')}}) {
        SetUp();
        Draw(Records(alone));
        Save("SAME");
        ASSERT_FALSE(Document.changed);
        Run([] {
            Ctrl('A');
            FeedKey(ControlCode('M'), ScanCtrlM);
            Ctrl('U');
            FeedKey(EscKey);
        });
        EXPECT_EQ(UndoStepCount(), 0u) << alone.size() << " records";
        EXPECT_FALSE(Document.changed) << alone.size() << " records: a mirror that changes nothing marks nothing";
    }
}

// With the snap grid on, the box moves by whole grid steps (10 across, 5
// down), whatever the pointer does between them; a copy is pasted whole grid
// steps from where it was copied, its box's top-left near the pointer.
TEST_P(GroupSelectionTest, AMoveWithTheGridOnGoesByWholeGridSteps) {
    Draw(Records({Two(KindRectangle, 103, 41, 143, 62)}));
    Run([] {
        Ctrl('G');
        FeedFrame(90, 30, 150, 70);
        AreaClick(LeftButton, 121, 52);   // (120, 50) on the grid
        AreaMove(147, 60);
        AreaMove(153, 57);                // (150, 55)
        FeedClick(RightButton);
        Ctrl('C');
        Ctrl('V');
        AreaMove(301, 102);               // (300, 100): 167 and 54 from the box's corner
        FeedClick(RightButton);
        FeedKey(EscKey);
    });
    ExpectRecords(FileRecords(Save("GRID")),
                  Records({Two(KindRectangle, 133, 46, 173, 67), Two(KindRectangle, 303, 101, 343, 122)}),
                  "moved 30 across and 5 down, the copy 170 and 55 from it");
}

// Delete, cut, a paste and a mirror are one step each; undone, the file is
// the one saved before byte for byte, and the title's change mark is off.
TEST_P(GroupSelectionTest, EachEditIsOneStepAndUndoGivesTheFileBack) {
    const std::vector<VectorRecord> drawing = Records({
        Two(KindLine, 10, 10, 50, 20), Two(KindRectangle, 100, 40, 140, 60), Round(KindCircle, 120, 50, 10),
        Char(200, 100, 'R'), Two(KindLine, 300, 10, 350, 20),
    });
    struct Case {
        const char* what;
        std::function<void()> edit;
        size_t records;   // after the edit
    };
    const Case cases[] = {
        {"Del", [] { FeedScan(ScanDel); }, 2},
        {"Ctrl-X", [] { Ctrl('X'); }, 2},
        {"Ctrl-M", [] { FeedKey(ControlCode('M'), ScanCtrlM); }, 5},
        {"Ctrl-U", [] { Ctrl('U'); }, 5},
        {"a move", [] { AreaClick(LeftButton, 150, 60); AreaMove(170, 30); FeedClick(RightButton); }, 5},
        {"a paste", [] { Ctrl('C'); Ctrl('V'); AreaMove(400, 100); FeedClick(RightButton); FeedKey(EscKey); }, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        Draw(drawing);
        // Two erased records behind them, which must come back in place.
        Add(Record(Two(KindLine, 1, 1, 2, 2)));
        Add(Record(Two(KindLine, 3, 3, 4, 4)));
        SetUsedCount(5);
        ForgetHistory();
        const std::vector<uint8_t> saved = Save("BEFORE");
        Run([&] {
            FeedFrame(95, 35, 215, 115);   // the rectangle, the circle and the R
            c.edit();
        });
        EXPECT_EQ(UndoStepCount(), 1u) << c.what;
        EXPECT_TRUE(Document.changed) << c.what;
        EXPECT_EQ(UsedCount, c.records) << c.what;
        EXPECT_EQ(AllocatedCount, c.records + 2) << c.what << ": the erased records are kept";
        Run([] {
            FeedKey(EscKey);
            Ctrl('Z');
        });
        EXPECT_FALSE(Document.changed) << c.what << ": undone to the drawing as saved";
        EXPECT_EQ(AllocatedCount, 7) << c.what;
        EXPECT_TRUE(Save("AFTER") == saved) << c.what << ": undone, the file is the one saved before";
        Run([] { FeedScan(ScanCtrlRight); FeedLine("2"); });
        EXPECT_EQ(+Drawing[7]->x1, 3) << c.what << ": the erased records restored in their order";
    }
}

// A paste that the store's capacity or the emulated memory cannot hold
// whole beeps, places nothing and ends, as placement does.
TEST_P(GroupSelectionTest, APasteTheStoreCannotHoldWholeIsNotPlaced) {
    for (bool memory : {false, true}) {
        SetUp();
        Draw(Records({Two(KindLine, 10, 10, 50, 20), Two(KindLine, 10, 30, 50, 40)}));
        Run([] { Ctrl('A'); Ctrl('C'); FeedKey(EscKey); });
        ASSERT_EQ(ClipboardSize(), 2u);
        void* taken = nullptr;
        uint32_t hog = 0;
        if (memory) {
            hog = (MemAvail() - DialogMemory - BlockCost(VectorRecordSize)) & ~7u;
            taken = GetMem(hog);
        } else {
            VectorCapacity = 3;
        }
        const int beeps = Beeps();
        Run([] { Ctrl('V'); AreaMove(300, 100); FeedClick(RightButton); });
        EXPECT_EQ(Beeps(), beeps + 1) << (memory ? "memory" : "capacity");
        EXPECT_EQ(UsedCount, 2) << "nothing of the copy is placed";
        EXPECT_FALSE(SelectionPasting());
        EXPECT_EQ(ToolMode, ReturnToolMode);
        EXPECT_FALSE(RubberBandActive);
        EXPECT_EQ(UndoStepCount(), 0u);
        if (taken != nullptr) FreeMem(taken, hog);
    }
}

// The copy lasts across Clear memory and a load; each right click places
// one more, stamped where it lands; Ctrl-M while pasting mirrors the copy.
TEST_P(GroupSelectionTest, TheCopyOutlastsClearMemoryAndALoad) {
    Draw(Records({Two(KindLine, 10, 10, 50, 20)}));
    Save("ONE");
    Run([] {
        Ctrl('A');
        Ctrl('C');
        FeedKey(EscKey);
        FeedScan(AltKeyScan('C'));
        FeedKey('y');
    });
    ASSERT_EQ(UsedCount, 0);
    Load("ONE");
    const size_t steps = UndoStepCount();
    Run([] {
        Ctrl('V');
        AreaMove(100, 60);
        FeedClick(RightButton);
        FeedKey(ControlCode('M'), ScanCtrlM);
        AreaMove(100, 120);
        FeedClick(RightButton);
        FeedKey(EscKey);
    });
    ExpectRecords(FileRecords(Save("TWO")),
                  Records({Two(KindLine, 10, 10, 50, 20), Two(KindLine, 100, 60, 140, 70),
                           Two(KindLine, 140, 120, 100, 130)}),
                  "two copies after the load, the second mirrored");
    EXPECT_EQ(UndoStepCount(), steps + 2) << "one step a copy";
}

// Esc while the box is carried puts it back, still selected; any command
// that is not the selection's own ends it first, and then does its work.
TEST_P(GroupSelectionTest, EscPutsACarriedBoxBackAndOtherCommandsEndTheSelection) {
    Draw(Records({Two(KindRectangle, 100, 40, 140, 60)}));
    const std::vector<uint8_t> picture = AreaSnapshot();
    Run([] {
        FeedFrame(90, 30, 150, 70);
        AreaClick(LeftButton, 120, 50);
        AreaMove(200, 100);
    });
    ASSERT_TRUE(SelectionCarried());
    Run([] { FeedKey(EscKey); });
    EXPECT_FALSE(SelectionCarried());
    EXPECT_EQ(SelectedRecords(), (RecordPositions{1}));
    Run([] { FeedKey(EscKey); });
    EXPECT_TRUE(AreaSnapshot() == picture) << Differences(AreaSnapshot(), picture);
    EXPECT_EQ(UndoStepCount(), 0u);

    struct Case {
        const char* what;
        std::function<void()> command;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"a scroll", [] { FeedScan(ScanRight); }, [] { return PageCol == 2; }},
        {"Alt-R", [] { FeedScan(AltKeyScan('R')); }, [] { return true; }},
        {"undo", [] { Ctrl('Z'); }, [] { return UsedCount == 0; }},
        {"a menu", [] { FeedClickAt(LeftButton, 200, 22); FeedKey(EscKey); }, [] { return PopupDepth == 0; }},
        {"the middle button's fill", [] { AreaMove(300, 100); FeedClick(MiddleButton); },
         [] { return UsedCount == 2 && Drawing[2]->kind == KindFloodFill; }},
        {"a page asked for by the web page's overview", [] { FeedCall([] { RequestPage(3, 2); }); },
         [] { return PageCol == 3 && PageRow == 2; }},
    };
    for (const Case& c : cases) {
        SetUp();
        ReturnToolMode = ToolCircle;
        Draw(Records({Two(KindRectangle, 100, 40, 140, 60)}));
        if (std::string(c.what) == "undo") {
            ReleaseAll();   // the rectangle becomes the step to undo
            ForgetHistory();
            Add(Record(Two(KindRectangle, 100, 40, 140, 60)));
            NoteChange();
            RedrawAll();
        }
        Run([&] {
            Ctrl('A');
            c.command();
        });
        EXPECT_TRUE(c.done()) << c.what << " did its work";
        EXPECT_TRUE(SelectedRecords().empty()) << c.what;
        EXPECT_EQ(ToolMode, ToolCircle) << c.what;
        EXPECT_FALSE(RubberBandActive) << c.what;
        const std::vector<uint8_t> shown = AreaSnapshot();
        RedrawAll();
        EXPECT_TRUE(AreaSnapshot() == shown) << c.what << ": no box left on the screen, " << Differences(AreaSnapshot(), shown);
    }
}

// Ctrl-M and Ctrl-U while a component is placed mirror it in its frame: the
// outline's pin lines at once, then every copy placed.
TEST_P(GroupSelectionTest, AComponentMirrorsWhileItIsPlaced) {
    // A frame (0, 0)-(40, 20): a lead from the left side, a body, a label,
    // one pin at the lead's end leaving left.
    LibraryHeader& h = ComponentHeader;
    h = LibraryHeader{};
    h.captureMaxX = 40;
    h.captureMaxY = 20;
    h.pinX[0] = 0;
    h.pinY[0] = 10;
    h.pinDirection[0] = 'L';
    h.pinCount = 1;
    ReplaceLibrary(Records({Two(KindLine, 0, 10, 10, 10, 0, 0),
                            Two(KindRectangle, 10, 5, 30, 15, 0, 0),
                            Char(12, 0, 'Q', 0, 0),
                            Char(20, 0, 'R', 0, 0)}));
    CentreGhost();
    StartPlacement();
    Run([] { AreaMove(100, 50); });
    ASSERT_EQ(GhostX1, 100);
    EXPECT_EQ(AreaPixel(92, 60), 1) << "the pin's stub leaves left";
    Run([] { FeedKey(ControlCode('M'), ScanCtrlM); });
    EXPECT_EQ(AreaPixel(92, 60), 0) << "mirrored: no stub on the left";
    EXPECT_EQ(AreaPixel(148, 60), 1) << "it leaves right";
    EXPECT_EQ(h.pinX[0], 40);
    EXPECT_EQ(h.pinDirection[0], 'R');
    Run([] {
        FeedClick(RightButton);
        Ctrl('U');
        AreaMove(200, 100);
        FeedClick(RightButton);
        FeedKey(EscKey);
    });
    EXPECT_EQ(h.pinY[0], 10) << "upside down the pin keeps its row in the frame's middle";
    ExpectRecords(FileRecords(Save("PARTS")),
                  Records({
                      Two(KindLine, 140, 60, 130, 60),
                      Two(KindRectangle, 130, 55, 110, 65),
                      // Placing moves a character's unused second point too.
                      Rec{KindCharacter, 113, 50, 100, 50, 0, 0, 0, 0, 'Q'},
                      Rec{KindCharacter, 121, 50, 100, 50, 0, 0, 0, 0, 'R'},
                      Two(KindLine, 240, 110, 230, 110),
                      Two(KindRectangle, 230, 115, 210, 105),
                      Rec{KindCharacter, 213, 113, 200, 100, 0, 0, 0, 0, 'Q'},
                      Rec{KindCharacter, 221, 113, 200, 100, 0, 0, 0, 0, 'R'},
                  }),
                  "a copy mirrored across, then one mirrored upside down too");
}

INSTANTIATE_TEST_SUITE_P(BothDisplayClasses, GroupSelectionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "TwoColour" : "SixteenColour"; });

}  // namespace
