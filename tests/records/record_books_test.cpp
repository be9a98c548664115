// The two record books through their commands: the bytes an add writes,
// Esc dropping a record, the create question, the search rules, the edit
// mode's marker and write position, an empty book, and failed writes that
// keep the book whole.
#include "records/record_books.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "platform/key_codes.h"
#include "platform/video.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "support/editor_machine.h"
#include "support/temp_drive.h"
#include "toolkit/file_prompt.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

// A record image written out by hand: every byte a space, then each text's
// length byte and characters at its offset.
std::string Spaces(size_t n) { return std::string(n, ' '); }
void Place(std::string& image, size_t at, const std::string& text) {
    image[at] = static_cast<char>(text.size());
    image.replace(at + 1, text.size(), text);
}
std::string PartImage(const std::string& id, const std::string& number, const std::string& value) {
    std::string b = Spaces(PartRecordSize);
    Place(b, 2, id);
    Place(b, 23, number);
    Place(b, 44, value);
    return b;
}

// Screen positions of the forms' values: the form's work area starts at
// (224, 69) for test points and (224, 79) for parts; values at x 152.
constexpr int ValueX = 224 + 152;
int PartValueY(int k) { return 79 + 15 + 9 * k; }

class RecordBooksTest : public ::testing::Test {
protected:
    TempDrive drive{"books"};

    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        Start(false);
    }
    void TearDown() override {
        SetDiskSpaceLimit(-1);
        IoResult();
        CurrentSchematicName.clear();
    }
    void Start(bool twoColour) {
        StartEditorMachine(twoColour, drive.Setup());
        CurrentSchematicName = "AMP";
        ShowCursor();
    }
    static void Run(void (*command)()) {
        EXPECT_EQ(RunFed(command), -1) << "the command did not end";
        EXPECT_EQ(FeedPending(), 0u) << "input left unread";
        EXPECT_EQ(PopupDepth, 0);
    }
    static void Type(const std::string& text) {
        FeedText(text);
        FeedKey(EnterKey);
    }
    static void Key(uint8_t scan) { FeedKey(0, scan); }
};

TEST_F(RecordBooksTest, AddedTestPointGoesAfterTheLastWholeRecordWithSpacesBehindItsTexts) {
    for (bool twoColour : {false, true}) {
        Start(twoColour);
        const std::string old = Spaces(TestPointRecordSize);
        drive.WriteText("AMP.TPD", old + "torn");
        const int label = twoColour ? 0 : 3, back = 1;
        FeedCall([&] {
            EXPECT_TRUE(TextShown(224 + 5, 69 + 15, "Test Point ID    :", label, back)) << twoColour;
            EXPECT_TRUE(TextShown(224 + 5, 69 + 87, "NOTE:", label, back)) << twoColour;
            EXPECT_TRUE(TextShown(224 + 112, 71, "New Test Point Data", twoColour ? 0 : 15, back)) << twoColour;
        });
        for (const char* text : {"TP1", "5.02 V", "", "12 mA", "4k7", "square", "10 Vpp", "1 kHz"}) Type(text);
        Type("probe on R4, after warm-up");
        FeedKey('n');
        Run(AddTestPoints);

        std::string fresh = Spaces(TestPointRecordSize);
        Place(fresh, 0, "TP1");
        Place(fresh, 21, "5.02 V");
        Place(fresh, 42, "");
        Place(fresh, 63, "12 mA");
        Place(fresh, 84, "4k7");
        Place(fresh, 105, "square");
        Place(fresh, 126, "10 Vpp");
        Place(fresh, 147, "1 kHz");
        Place(fresh, 168, "probe on R4, after warm-up");
        EXPECT_EQ(drive.ReadText("AMP.TPD"), old + fresh) << twoColour;
    }
}

TEST_F(RecordBooksTest, EscInAFieldWritesNothing) {
    struct Case {
        void (*command)();
        const char* file;
        int fieldsBeforeEsc;
    };
    const Case cases[] = {
        {AddTestPoints, "AMP.TPD", 4},   // Esc in the fifth field
        {AddParts, "AMP.PRT", 2},        // Esc in the value
    };
    for (const Case& c : cases) {
        const std::string old = PartImage("R1", "P1", "1k") + PartImage("R2", "P2", "2k");
        drive.WriteText(c.file, old);
        for (int k = 0; k < c.fieldsBeforeEsc; ++k) Type("typed");
        FeedKey(EscKey);
        FeedKey('n');
        Run(c.command);
        EXPECT_EQ(drive.ReadText(c.file), old) << c.file;
    }
}

TEST_F(RecordBooksTest, CreateOnAnExistingBookAsksFirst) {
    const std::string old = PartImage("R1", "P1", "1k");
    drive.WriteText("AMP.PRT", old);
    FeedKey('n');
    Run(NewPartsFile);
    EXPECT_EQ(drive.ReadText("AMP.PRT"), old) << "No keeps the book and asks for no part";

    // Yes empties the book before the first new part.
    FeedCall([] { EXPECT_EQ(ScreenPixel(31, 31), 4) << "the question's red strip"; });
    FeedKey('y');
    Type("C7");
    Type("GRM188");
    Type("100n");
    FeedKey('n');
    Run(NewPartsFile);
    EXPECT_EQ(drive.ReadText("AMP.PRT"), PartImage("C7", "GRM188", "100n"));

    // Without a current schematic the name is asked and becomes current;
    // an absent book is made without a question.
    CurrentSchematicName.clear();
    Type("filt");
    Type("");
    FeedKey(EscKey);
    FeedKey('n');
    Run(NewTestPointFile);
    EXPECT_EQ(CurrentSchematicName, "filt");
    EXPECT_TRUE(drive.Exists("FILT.TPD"));
    EXPECT_EQ(drive.ReadText("FILT.TPD"), "");

    // Esc at the name prompt ends the command.
    CurrentSchematicName.clear();
    FeedKey(EscKey);
    Run(NewPartsFile);
    EXPECT_EQ(CurrentSchematicName, "");
}

TEST_F(RecordBooksTest, SearchMatchesTheWholeIdInAnyCaseFirstInFileOrder) {
    drive.WriteText("AMP.PRT", PartImage("R1", "first", "1k") + PartImage("c2", "second", "2n2") +
                       PartImage("R1", "duplicate", "1k") + PartImage("Q5", "last", "BC547"));
    struct Case {
        const char* typed;
        int32_t index;
        const char* number;
    };
    const Case cases[] = {
        {"R1", 0, "first"},          // the first of two
        {"r1", 0, "first"},          // case does not matter ...
        {"C2", 1, "second"},         // ... on either side
        {"C2 ", 3, "last"},          // a trailing space is a different ID: the last part stays
        {"X9", 3, "last"},
    };
    for (const Case& c : cases) {
        Type(c.typed);
        FeedCall([&] { EXPECT_TRUE(TextShown(ValueX, PartValueY(1), c.number, 15, 1)) << c.typed; });
        FeedKey('x');
        Run(SearchOnePart);
        EXPECT_EQ(RecordDialog.recordIndex, c.index) << c.typed;
        EXPECT_EQ(FieldText(PartBuffer, 1), c.number) << c.typed;
    }
}

TEST_F(RecordBooksTest, EditRewritesTheRecordShownInPlace) {
    const std::string a = PartImage("R1", "CRCW0805", "1k");
    const std::string b = PartImage("R2", "CRCW1206", "2k2");
    struct Case {
        const char* typed;
        std::vector<uint8_t> moves;   // scan codes before Enter
        const char* text;
        std::string expected;
    };
    // Down moves to the part number; Up from the ID wraps to the value; a
    // missed ID edits the last part; the old characters stay behind.
    std::string numberEdited = a;
    Place(numberEdited, 23, "RC");
    std::string valueEdited = b;
    Place(valueEdited, 44, "4k7");
    const Case cases[] = {
        {"r1", {ScanDown}, "RC", numberEdited + b},
        {"none", {ScanUp}, "4k7", a + valueEdited},
        {"R2", {ScanDown, ScanDown, ScanDown, ScanUp, ScanUp, ScanUp}, "", a + b},
    };
    for (const Case& c : cases) {
        drive.WriteText("AMP.PRT", a + b);
        Type(c.typed);
        FeedKey('E');
        for (uint8_t scan : c.moves) Key(scan);
        if (*c.text != '\0') {
            FeedKey(EnterKey);
            Type(c.text);
        }
        Key(ScanEnd);
        Run(SearchOnePart);
        EXPECT_EQ(drive.ReadText("AMP.PRT"), c.expected) << c.typed;
    }
}

TEST_F(RecordBooksTest, EditMarkerMovesAndWrapsAndEscKeepsTheValue) {
    drive.WriteText("AMP.TPD", Spaces(TestPointRecordSize));
    // The marker column's work area starts at (216, 69): the tick's first
    // line runs from (1, y + 4) down to (4, y + 7), in white on red.
    const auto tickAt = [](int row) { return ScreenPixel(217, 69 + row + 4); };
    Type("");
    FeedKey('e');
    FeedCall([&] { EXPECT_EQ(tickAt(15), 15); });
    Key(ScanUp);
    FeedCall([&] {
        EXPECT_EQ(tickAt(15), 4) << "the tick is taken off the ID row";
        EXPECT_EQ(tickAt(87), 15) << "Up from the ID row wraps to the note";
    });
    FeedKey('P');   // a plain "P" is the Down arrow's code
    FeedCall([&] { EXPECT_EQ(tickAt(15), 15) << "Down from the note wraps to the ID"; });
    FeedKey(EnterKey);
    FeedText("abc");
    FeedCall([] { EXPECT_EQ(PopupDepth, 1) << "the form alone, the column closed for the entry"; });
    FeedKey(EscKey);
    FeedCall([] {
        EXPECT_EQ(PopupDepth, 2) << "the column open again";
        EXPECT_TRUE(TextShown(ValueX, 69 + 15, "   ", 15, 1)) << "the typed text is gone";
    });
    FeedKey('O');   // End
    Run(ViewOneTestPoint);
    EXPECT_EQ(drive.ReadText("AMP.TPD"), Spaces(TestPointRecordSize)) << "Esc writes nothing";
}

TEST_F(RecordBooksTest, EmptyBookShowsNotFoundAndRefusesEditing) {
    drive.WriteText("AMP.PRT", "");
    PartBuffer = BlankPartRecord();
    Type("R1");
    FeedCall([] { EXPECT_TRUE(TextShown(ValueX, PartValueY(0), EmptyBookText, 15, 1)); });
    FeedKey('e');
    const int beeps = Beeps();
    Run(SearchOnePart);
    EXPECT_EQ(Beeps(), beeps + 1) << "edit refused with the alarm";
    EXPECT_EQ(RecordDialog.recordIndex, -1);
    EXPECT_EQ(drive.ReadText("AMP.PRT"), "");
}

TEST_F(RecordBooksTest, FailedWritesShowTheErrorAndKeepTheBookWhole) {
    const std::string old = PartImage("R1", "P1", "1k");
    // The I/O error dialog's work area starts at (100, 80); the error at (15, 12).
    const auto errorShown = [](const std::string& text) {
        return TextShown(115, 92, "Error= " + text, 14, 4);
    };

    drive.WriteText("AMP.PRT", old + "torn");
    SetDiskSpaceLimit(20);
    for (const char* text : {"R2", "P2", "2k"}) Type(text);
    FeedCall([&] {
        EXPECT_TRUE(errorShown("Disk write error."));
        EXPECT_TRUE(TextShown(115, 102, "File Involved= C:\\AMP.PRT", 14, 4));
    });
    FeedKey(EnterKey);
    FeedKey('n');
    Run(AddParts);
    EXPECT_EQ(drive.ReadText("AMP.PRT"), old) << "no torn record at the end";
    SetDiskSpaceLimit(-1);

    // A read-only book is refused before the form opens.
    drive.WriteText("AMP.TPD", Spaces(TestPointRecordSize));
    std::filesystem::permissions(drive.Host("AMP.TPD"), std::filesystem::perms::owner_read);
    FeedCall([&] {
        EXPECT_TRUE(errorShown("File access denied."));
        EXPECT_TRUE(TextShown(115, 102, "File Involved= C:\\AMP.TPD", 14, 4));
    });
    FeedKey(EnterKey);
    FeedKey('n');
    Run(AddTestPoints);
    EXPECT_EQ(drive.ReadText("AMP.TPD"), Spaces(TestPointRecordSize));

    // A test point book that cannot be opened is named without its directory.
    drive.Remove("AMP.TPD");
    FeedCall([&] {
        EXPECT_TRUE(errorShown("File not found."));
        EXPECT_TRUE(TextShown(115, 102, "File Involved= AMP.TPD", 14, 4));
    });
    FeedKey(EnterKey);
    FeedKey('n');
    Run(AddTestPoints);

    // A book that cannot be created (a read-only folder, here the failure
    // hook) is reported at the first add with the reason it was not made,
    // not as a file that is not there.
    for (void (*create)() : {NewPartsFile, NewTestPointFile}) {
        drive.Remove("AMP.PRT");
        FailFileOperation(2, DosAccessDenied);   // the open finds none, the creation is refused
        FeedCall([&] { EXPECT_TRUE(errorShown("File access denied.")); });
        FeedKey(EnterKey);
        FeedKey('n');
        Run(create);
        FailFileOperation(0, 0);
        EXPECT_FALSE(drive.Exists("AMP.PRT"));
    }
}

}  // namespace
