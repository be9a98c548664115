// Schematic files: the bytes a save writes, what a load restores, the
// overwrite question, the error reports, saving onto a full disk, damaged
// files, the command-line load, and the File menu's rows and lifetime.
#include "store/schematic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "shell/config.h"
#include "state/editor_state.h"
#include "shell/main_loop.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/dir_list.h"
#include "toolkit/file_prompt.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "support/temp_drive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One record's fields, written out by hand in file order.
struct Fields {
    uint8_t kind;
    int16_t x1, y1, x2, y2;
    uint16_t pageCol, pageRow, colour, fillPattern, startAngle, endAngle, lineStyle, radius, radiusX;
    uint8_t character;
};

// Low byte first, whatever the host's own byte order: 300 is 0x012C and goes out as 2C 01.
void PutWord(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// Appends 28 bytes: one for the kind, eight for the four coordinates, eighteen for the nine words
// and one for the character. The layout is spelled out here rather than taken from
// EncodeVectorRecord, so an error in that function cannot hide in the expected bytes.
void PutRecord(Bytes& b, const Fields& f) {
    b.push_back(f.kind);
    // The cast keeps the two's complement bits, so -20 becomes 0xFFEC and is stored as EC FF.
    for (int16_t v : {f.x1, f.y1, f.x2, f.y2}) PutWord(b, static_cast<uint16_t>(v));
    for (uint16_t v : {f.pageCol, f.pageRow, f.colour, f.fillPattern, f.startAngle, f.endAngle, f.lineStyle,
                       f.radius, f.radiusX})
        PutWord(b, v);
    b.push_back(f.character);
}

// The first record of a file has the size of a drawing record but carries the record count at
// offset 9 and the page row at offset 11, where a drawing record holds pageCol and pageRow. The
// other bytes are zero.
Bytes CountRecord(uint16_t n, uint16_t pageRow) {
    Bytes b(28, 0);
    b[9] = static_cast<uint8_t>(n & 0xFF);
    b[10] = static_cast<uint8_t>(n >> 8);
    b[11] = static_cast<uint8_t>(pageRow & 0xFF);
    b[12] = static_cast<uint8_t>(pageRow >> 8);
    return b;
}

// Three records of different kinds, with negative and large values.
const Fields Sample[] = {
    {KindLine, 10, -20, 300, 150, 1, 4, 12, 1, 0, 0, 131, 0, 0, 0},
    {KindArc, 1000, 2000, 0, 0, 7, 40, 3, 0, 350, 100, 0, 25, 40, 0},
    {KindCharacter, -5, 30000, 0, 0, 26, 81, 15, 11, 0, 0, 2, 0, 0, 'Q'},
};

// Gives each test its own drive C: and a fresh editor. A test prepares files and records, queues
// every key the run will need, and only then starts the operation through RunFed; a prompt with no
// key queued for it keeps the run from ending with -1.
class SchematicFileTest : public ::testing::Test {
protected:
    TempDrive drive{"schematic"};
    // Refers into drive, so it must stay declared after it.
    const std::string& dir = drive.dir;

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test works on a drive that
        // was not created.
        ASSERT_FALSE(dir.empty()) << "no temporary drive C:";
        StartGraphics(false);
    }
    void TearDown() override {
        ReleaseAll();
    }

    // Drive C: is the test's own directory.
    void StartGraphics(bool twoColour) {
        // Releases the store before the machine restarts, so a test may call this again half way
        // through, as the damaged-file cases do.
        StartEditorMachine(twoColour, drive.Setup());
        EnteredSchematicName.clear();
    }

    std::string Host(const std::string& name) const { return drive.Host(name); }

    Bytes ReadHost(const std::string& name) const { return drive.Read(name); }
    void WriteHost(const std::string& name, const Bytes& b) const { drive.Write(name, b); }

    // The sample file as a save of the three records at page row r writes it.
    static Bytes SampleFile(uint16_t pageRow) {
        Bytes b = CountRecord(3, pageRow);
        for (const Fields& f : Sample) PutRecord(b, f);
        return b;
    }

    // Builds the stored record by decoding the hand-written bytes. Records are numbered from 1, so
    // after InsertRecord the new one is at index UsedCount.
    static void AddRecord(const Fields& f) {
        ASSERT_TRUE(InsertRecord());
        Bytes b;
        PutRecord(b, f);
        DecodeVectorRecord(b.data(), *Drawing[UsedCount]);
    }

    // The index starts at 1: StoredRecord(1) corresponds to Sample[0].
    static Bytes StoredRecord(uint16_t i) {
        uint8_t out[VectorRecordSize];
        EncodeVectorRecord(*Drawing[i], out);
        return Bytes(out, out + VectorRecordSize);
    }

    // Queues the name and Enter without running anything. Answers to later questions must be
    // queued after this call and before RunFed.
    static void TypeName(const std::string& name) {
        FeedText(name);
        FeedKey(13);
    }

    // Returns -1 when the operation came back by itself, otherwise the code the run stopped with.
    // It queues nothing after the name, so it suits only saves that ask no further question.
    static int Save(const std::string& name) {
        TypeName(name);
        return RunFed(SaveSchematic);
    }
    static int Load(const std::string& name) {
        TypeName(name);
        return RunFed(LoadSchematic);
    }
};

TEST_F(SchematicFileTest, SaveWritesCountRecordAndVisibleRecordsOnly) {
    for (const Fields& f : Sample) AddRecord(f);
    AddRecord(Sample[0]);
    AddRecord(Sample[1]);
    // Lowering UsedCount alone leaves all five records allocated, so a save that went by
    // AllocatedCount would write two too many.
    UsedCount = 3;   // the last two are erased
    PageRow = 4;
    ASSERT_EQ(Save("amp1"), -1);
    EXPECT_EQ(LastIoError, "none");
    EXPECT_EQ(ReadHost("AMP1.SCH"), SampleFile(4)) << "count 3, page row 4, records 1..3 as laid out";
    EXPECT_FALSE(std::filesystem::exists(Host("AMP1.$$$"))) << "no temporary file left";
    EXPECT_EQ(UsedCount, 3);
    EXPECT_EQ(AllocatedCount, 5) << "saving changes nothing in memory";
    // A save does not adopt the typed name as the current one; only loads do in these tests.
    EXPECT_EQ(CurrentSchematicName, "");
}

TEST_F(SchematicFileTest, EmptyDrawingIsOneCountRecord) {
    ASSERT_EQ(Save("EMPTY"), -1);
    // The page row is 1 because a fresh editor starts there, and even an empty drawing gets its 28
    // bytes.
    EXPECT_EQ(ReadHost("EMPTY.SCH"), CountRecord(0, 1));
    WriteHost("OTHER.SCH", CountRecord(0, 9));
    AddRecord(Sample[0]);
    ASSERT_EQ(Load("OTHER"), -1);
    EXPECT_EQ(UsedCount, 0);
    EXPECT_EQ(AllocatedCount, 0);
}

TEST_F(SchematicFileTest, LoadReplacesDrawingAndStateAndSavesBackByteForByte) {
    // Page row 1 is also where the editor stands after the load, which lets the save at the end
    // reproduce the file exactly.
    WriteHost("AMP1.SCH", SampleFile(1));
    AddRecord(Sample[2]);
    // These four values differ from the ones expected after the load, so a reset that was skipped
    // would show.
    ToolMode = ToolLine;
    CurrentColour = 9;
    PageCol = 5;
    PageRow = 7;
    ASSERT_EQ(Load("AMP1"), -1);
    EXPECT_EQ(LastIoError, "none");
    ASSERT_EQ(UsedCount, 3);
    EXPECT_EQ(AllocatedCount, 3);
    for (uint16_t i = 1; i <= 3; ++i) {
        Bytes want;
        PutRecord(want, Sample[i - 1]);
        EXPECT_EQ(StoredRecord(i), want) << "record " << i << " with its own page stamp";
    }
    EXPECT_EQ(CurrentSchematicName, "AMP1");
    EXPECT_EQ(ToolMode, ToolRectangle);
    EXPECT_EQ(CurrentColour, 1);
    EXPECT_EQ(PageCol, 1);
    EXPECT_EQ(PageRow, 1);

    FeedKey('y');   // "Use AMP1.SCH?" offered by the prompt
    FeedKey('y');   // and copy over it
    ASSERT_EQ(RunFed(SaveSchematic), -1);
    EXPECT_EQ(ReadHost("AMP1.SCH"), SampleFile(1)) << "round trip";
}

TEST_F(SchematicFileTest, OverwriteQuestionAnsweredBothWays) {
    // Count 0 and page row 2 both differ from what the save would write, so old and new contents
    // cannot be confused.
    const Bytes old = CountRecord(0, 2);
    WriteHost("AMP1.SCH", old);
    AddRecord(Sample[0]);

    TypeName("AMP1");
    FeedKey('n');
    ASSERT_EQ(RunFed(SaveSchematic), -1);
    EXPECT_EQ(ReadHost("AMP1.SCH"), old) << "declined: untouched";

    TypeName("AMP1");
    // A capital here and a small letter above: the question takes its answer in either case.
    FeedKey('Y');
    ASSERT_EQ(RunFed(SaveSchematic), -1);
    Bytes want = CountRecord(1, 1);
    PutRecord(want, Sample[0]);
    EXPECT_EQ(ReadHost("AMP1.SCH"), want) << "accepted: replaced";
}

TEST_F(SchematicFileTest, EscOrEmptyNameCancels) {
    FeedKey(27);
    ASSERT_EQ(RunFed(SaveSchematic), -1);
    // Enter with nothing typed gives the empty name.
    FeedKey(13);
    ASSERT_EQ(RunFed(LoadSchematic), -1);
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing written";
    EXPECT_EQ(CurrentSchematicName, "");
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(SchematicFileTest, MissingFileIsReportedAndKeepsTheDrawing) {
    AddRecord(Sample[0]);
    AddRecord(Sample[1]);
    TypeName("NOPE");
    // If no dialog opened, this key would stay in the feed and the check of FeedPending at the end
    // would fail.
    FeedKey(' ');   // the I/O error dialog
    ASSERT_EQ(RunFed(LoadSchematic), -1);
    EXPECT_EQ(LastIoError, "File not found.");
    EXPECT_EQ(UsedCount, 2);
    EXPECT_EQ(CurrentSchematicName, "NOPE") << "the next prompt offers the name typed";
    EXPECT_EQ(FeedPending(), 0u) << "the dialog took its key";
}

TEST_F(SchematicFileTest, FullDiskKeepsTheOldFile) {
    const Bytes old = SampleFile(3);
    WriteHost("AMP1.SCH", old);
    for (int i = 0; i < 50; ++i) AddRecord(Sample[i % 3]);
    // Room for 20 records, 560 bytes, while the save needs 51 with its count record, 1428 bytes.
    // The disk therefore fills part way through the write, not at its start.
    SetDiskSpaceLimit(28 * 20);
    TypeName("AMP1");
    FeedKey('y');
    FeedKey(' ');   // the I/O error dialog
    ASSERT_EQ(RunFed(SaveSchematic), -1);
    // Lifted at once, so the limit covers nothing but this save.
    SetDiskSpaceLimit(-1);
    EXPECT_EQ(LastIoError, "Disk write error.");
    EXPECT_EQ(ReadHost("AMP1.SCH"), old) << "the file being replaced is intact";
    // Counts directory entries: AMP1.SCH must be the only one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "the partial file is removed";
    EXPECT_EQ(UsedCount, 50);
    EXPECT_EQ(FeedPending(), 0u);
}

TEST_F(SchematicFileTest, SaveTouchesNoOtherFileOfTheUser) {
    // X.$$$ is a name a user may give a file or a folder: saving X leaves
    // either alone, succeeds, and leaves nothing else behind.
    const Bytes mine = {'m', 'i', 'n', 'e'};
    for (bool folder : {false, true}) {
        // remove_all takes away a file or a folder alike and does nothing when the name is absent,
        // as on the first pass.
        std::filesystem::remove_all(Host("AMP1.$$$"));
        // With AMP1.SCH left from the first pass, the save would ask about overwriting, and no
        // answer is queued for that.
        std::filesystem::remove(Host("AMP1.SCH"));
        if (folder) std::filesystem::create_directory(Host("AMP1.$$$"));
        else WriteHost("AMP1.$$$", mine);
        // Empties the drawing, or the second pass would save six records instead of three.
        ReleaseAll();
        for (const Fields& f : Sample) AddRecord(f);
        TypeName("AMP1");
        ASSERT_EQ(RunFed(SaveSchematic), -1);
        EXPECT_EQ(LastIoError, "none") << (folder ? "folder" : "file");
        EXPECT_EQ(ReadHost("AMP1.SCH"), SampleFile(1));
        if (folder) EXPECT_TRUE(std::filesystem::is_directory(Host("AMP1.$$$")));
        else EXPECT_EQ(ReadHost("AMP1.$$$"), mine);
        // The two are AMP1.SCH and the user's own AMP1.$$$.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "no file left beside them";
    }
}

TEST_F(SchematicFileTest, ReadOnlyFileIsNotReplaced) {
    const Bytes old = SampleFile(1);
    WriteHost("AMP1.SCH", old);
    const auto host = Host("AMP1.SCH");
    // Replaces the whole permission set, which is what takes the owner's write bit away.
    std::filesystem::permissions(host, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    AddRecord(Sample[0]);
    TypeName("AMP1");
    FeedKey('y');   // overwrite
    FeedKey(' ');   // the I/O error dialog
    ASSERT_EQ(RunFed(SaveSchematic), -1);
    EXPECT_EQ(LastIoError, "File access denied.");
    EXPECT_EQ(ReadHost("AMP1.SCH"), old);
    EXPECT_EQ(std::filesystem::status(host).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none)
        << "still read-only";
    EXPECT_EQ(FeedPending(), 0u);
}

TEST_F(SchematicFileTest, MissingDirectoryIsReported) {
    // Goes in front of the file name as it stands, hence the closing backslash.
    SchematicDirectory = "NODIR\\";
    AddRecord(Sample[0]);
    TypeName("AMP1");
    FeedKey(' ');
    ASSERT_EQ(RunFed(SaveSchematic), -1);
    EXPECT_EQ(LastIoError, "Path not found.");
    // The failed save must not create the directory either.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(SchematicFileTest, DamagedFilesLoadTheirCompleteRecords) {
    // One damaged file and the outcome of loading it. The number of records loaded is the smallest
    // of count, capacity and the whole records present.
    struct Case {
        const char* what;
        uint16_t count;
        int records;          // whole records present after the count record
        int extraBytes;       // a partial record at the end
        uint16_t capacity;
        uint16_t loaded;
        const char* error;    // LastIoError afterwards
        bool beep;
        const char* cut;      // the line of the dialog of a load cut at the capacity
    };
    // Fourth row: 60000 is cut to the capacity of 10, which beeps, then the data ends after 3
    // records, which is a read error. Since fewer than 10 arrived, the dialog about the cut does
    // not appear.
    const Case cases[] = {
        {"ends before its count", 5, 2, 0, DrawingTableSize, 2, "Disk read error.", false, nullptr},
        {"size not a multiple of 28", 3, 2, 10, DrawingTableSize, 2, "Disk read error.", false, nullptr},
        {"count beyond the capacity", 6, 6, 0, 4, 4, "none", true, "Loaded 4 of 6 records."},
        {"fewer records than its count says, count above capacity", 60000, 3, 0, 10, 3, "Disk read error.", true,
         nullptr},
        {"count smaller than the records held", 1, 3, 0, DrawingTableSize, 1, "none", false, nullptr},
    };
    for (const Case& c : cases) {
        StartGraphics(false);
        // Must follow StartGraphics, which sets VectorCapacity back to DrawingTableSize.
        VectorCapacity = c.capacity;
        Bytes file = CountRecord(c.count, 1);
        for (int i = 0; i < c.records; ++i) PutRecord(file, Sample[i % 3]);
        for (int i = 0; i < c.extraBytes; ++i) file.push_back(0x55);
        WriteHost("BAD.SCH", file);
        TypeName("BAD");
        // Keys are taken in the order queued. No case has both the error dialog and the one about
        // the cut, so each key belongs to the one dialog shown.
        if (std::string(c.error) != "none") FeedKey(' ');
        if (c.cut != nullptr) {
            // Runs when the feed reaches it, while the dialog is still on the screen; the key
            // after it closes the dialog.
            FeedCall([&] {
                // Work area (100, 80), white on blue.
                EXPECT_TRUE(TextShown(184, 82, "Drawing Too Large For Memory!", 15, 1)) << c.what;
                EXPECT_TRUE(TextShown(115, 96, c.cut, 15, 1)) << c.what;
                EXPECT_TRUE(TextShown(115, 106, "Saving it keeps only those 4.", 15, 1)) << c.what;
            });
            FeedKey(' ');
        }
        ASSERT_EQ(RunFed(LoadSchematic), -1) << c.what;
        EXPECT_EQ(UsedCount, c.loaded) << c.what;
        EXPECT_EQ(AllocatedCount, c.loaded) << c.what;
        if (c.loaded > 0) {
            Bytes last;
            // The file repeats the three samples in turn: with 4 loaded, (4 - 1) % 3 is 0 and the
            // last one is Sample[0] again.
            PutRecord(last, Sample[(c.loaded - 1) % 3]);
            EXPECT_EQ(StoredRecord(c.loaded), last) << c.what << ": last record loaded whole";
        }
        EXPECT_EQ(LastIoError, c.error) << c.what;
        // An absolute number, not a difference, because each case restarts the machine.
        EXPECT_EQ(Beeps(), c.beep ? 1 : 0) << c.what << ": alarm beep";
        EXPECT_EQ(FeedPending(), 0u) << c.what;
    }
}

TEST_F(SchematicFileTest, FileWithoutCountRecordNeverChangesTheDrawing) {
    // Both sizes fall short of the 28 bytes of a count record, so the load has to fail before it
    // touches the store.
    for (size_t size : {size_t(0), size_t(20)}) {
        WriteHost("SHORT.SCH", Bytes(size, 0));
        ReleaseAll();
        AddRecord(Sample[1]);
        ToolMode = ToolLine;
        // A failed load still keeps the typed name. On the second pass it would be offered, and
        // that question would take the first key meant for typing.
        CurrentSchematicName.clear();
        TypeName("SHORT");
        FeedKey(' ');
        ASSERT_EQ(RunFed(LoadSchematic), -1) << size << " bytes";
        EXPECT_EQ(LastIoError, "Disk read error.") << size << " bytes";
        EXPECT_EQ(UsedCount, 1) << size << " bytes";
        EXPECT_EQ(ToolMode, ToolLine) << size << " bytes: the editor state stays too";
    }
}

TEST_F(SchematicFileTest, CommandLineNameLoadsOnceWithoutPrompt) {
    WriteHost("AMP1.SCH", SampleFile(1));
    CommandLineSchematic = "amp1";
    // Any prompt would find the feed empty here, so a return of -1 shows that none appeared.
    PendingCommandLineLoad = 2;
    ASSERT_EQ(RunFed(LoadSchematic), -1);
    EXPECT_EQ(UsedCount, 3);
    EXPECT_EQ(PendingCommandLineLoad, 0);
    EXPECT_EQ(CurrentSchematicName, "amp1");

    // The next load prompts: the offer is refused and the entry cancelled.
    FeedKey('n');
    FeedKey(27);
    ASSERT_EQ(RunFed(LoadSchematic), -1);
    EXPECT_EQ(FeedPending(), 0u) << "the prompt took both keys";
    EXPECT_EQ(UsedCount, 3);
}

// The same fixture under a second suite name, so the menu's tests are grouped apart.
class FileMenuTest : public SchematicFileTest {};

TEST_F(FileMenuTest, MouseRowsOfTheListings) {
    struct Case {
        int pointerY;
        const char* pattern;
    };
    // The rows meet between 39 and 40, and 80 still counts as the *.LIB row.
    const Case cases[] = {
        {30, "C:\\*.SCH"}, {39, "C:\\*.SCH"}, {40, "C:\\*.LIB"}, {45, "C:\\*.LIB"}, {80, "C:\\*.LIB"},
    };
    for (const Case& c : cases) {
        // Cleared on each pass, so a click that lists nothing cannot pass on the pattern left by
        // the one before.
        DirListPath.clear();
        FeedClickAt(1, 60, ScreenYOf(c.pointerY));
        FeedKey(' ');   // after the listing
        FeedKey(27);    // the menu is still open
        ASSERT_EQ(RunFed(FileMenu), -1) << "PointerY " << c.pointerY;
        EXPECT_EQ(DirListPath, c.pattern) << "PointerY " << c.pointerY;
        EXPECT_EQ(PopupDepth, 0) << "PointerY " << c.pointerY;
        EXPECT_EQ(FeedPending(), 0u) << "PointerY " << c.pointerY;
    }
}

TEST_F(FileMenuTest, StaysOpenAfterSaveAndListings) {
    AddRecord(Sample[0]);
    FeedClickAt(1, 60, ScreenYOf(5));   // "Save file"
    TypeName("AMP1");
    FeedKey('D');
    FeedKey(' ');
    FeedKey('r');
    FeedKey(' ');
    // Neither this key nor F1 may close the menu or stay in the feed; the right button then finds
    // the menu still open.
    FeedKey('x');                  // not a menu key
    FeedKey(0, 59);                // F1, neither
    FeedClick(2);                  // the right button closes
    ASSERT_EQ(RunFed(FileMenu), -1);
    EXPECT_EQ(FeedPending(), 0u);
    EXPECT_TRUE(std::filesystem::exists(Host("AMP1.SCH")));
    // The later listing, from 'r', is the one that left its pattern here.
    EXPECT_EQ(DirListPath, "C:\\*.LIB");
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(FileMenuTest, ExtendedKeyClosingAListingChoosesNothing) {
    // The scan codes of these keys read as menu letters: Del "S", Home "G",
    // Ins "R", F10 "D".
    for (uint8_t scan : {83, 71, 82, 68}) {
        DirListPath.clear();
        FeedKey('d');
        FeedKey(0, scan);   // closes the listing
        FeedKey(27);        // then closes the menu
        ASSERT_EQ(RunFed(FileMenu), -1) << "scan " << int(scan);
        // Were scan 82 taken for "R", the path would end as *.LIB. Were 68 taken for "D", a second
        // listing would use up the Esc and the menu would be left waiting.
        EXPECT_EQ(DirListPath, "C:\\*.SCH") << "scan " << int(scan);
        EXPECT_EQ(PopupDepth, 0) << "scan " << int(scan);
        EXPECT_EQ(FeedPending(), 0u) << "scan " << int(scan);
    }
}

TEST_F(FileMenuTest, LoadClosesTheMenu) {
    WriteHost("AMP1.SCH", SampleFile(1));
    // No key to close the menu is queued, so the run can end with -1 only if the load closes it.
    FeedKey('l');
    TypeName("AMP1");
    ASSERT_EQ(RunFed(FileMenu), -1);
    EXPECT_EQ(UsedCount, 3);
    EXPECT_EQ(PopupDepth, 0);
    EXPECT_EQ(FeedPending(), 0u);
}

TEST_F(SchematicFileTest, ClickAnsweringTheNameOfferDoesNotReachTheDrawing) {
    // Alt-L, then the offered name taken with the left button. The press must
    // not go on to start a figure once the drawing is back.
    WriteHost("AMP1.SCH", SampleFile(1));
    // Sets the names by hand as an earlier load would have left them, so that the prompt has
    // something to offer.
    CurrentSchematicName = "AMP1";
    EnteredSchematicName = "AMP1";
    FeedKey(0, 38);
    FeedMove(102, 78);
    FeedDown(1);
    // The button is held for a while before its release, so the main loop could still find it down
    // after the load has finished.
    FeedIdle(200);
    FeedUp(1);
    ASSERT_EQ(RunFed([] {
                  // Runs passes until the feed is used up and four more, giving a stray press time
                  // to start a figure before the checks.
                  for (int extra = 0; extra < 4;) {
                      MainLoopPass();
                      if (FeedPending() == 0) ++extra;
                  }
              }),
              -1);
    EXPECT_EQ(UsedCount, 3) << "the offer was taken";
    EXPECT_FALSE(RubberBandActive) << "the answering click started no figure";
}

}  // namespace
