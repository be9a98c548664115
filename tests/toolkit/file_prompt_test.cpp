// The file name prompt with its offer of the last name, the overwrite
// question, the status messages and the I/O error dialog.
#include "toolkit/file_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "state/editor_state.h"
#include "support/screen_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

// Drives the file prompt, the overwrite question and the error dialog with queued input, and
// checks the texts on the screen while they wait. Input is queued first and the call then runs
// under RunFed, which feeds it in order, so a check placed before a key sees the screen as it was
// before that key. The remembered names and the last I/O status are globals that carry over from
// one call to the next.
constexpr uint8_t Esc = EscKey, Enter = EnterKey;

class FilePromptTest : public ::testing::Test {
protected:
    // The cursor shown, as the start-up leaves it for the main loop.
    void Start(bool twoColour) {
        StartScreenMachine(twoColour);
        ShowCursor();
    }
    void SetUp() override { Start(false); }
    // The remembered names are global; one left behind would make the next test's prompt open with
    // an offer.
    void TearDown() override {
        CurrentSchematicName.clear();
        CurrentLibraryName.clear();
    }

    std::string Ask(FileKind kind) {
        // The starting text differs from every expected answer, so a prompt that returned without
        // setting the name would be noticed.
        std::string name = "(untouched)";
        EXPECT_EQ(RunFed([&] { AskFileName(name, kind); }), -1) << "the prompt did not end";
        EXPECT_EQ(FeedPending(), 0u) << "input left unread";
        return name;
    }
};

// The popup's work area starts at (30, 30); texts are written at (2, 2) in it.
constexpr int LineX = 32, LineY = 32;

TEST_F(FilePromptTest, AcceptedOfferReturnsTheRememberedName) {
    CurrentSchematicName = "AMP1";
    // Taken before the popup opens, to show afterwards that closing it puts back every pixel.
    const std::vector<uint8_t> before = Snapshot();
    FeedCall([] { EXPECT_TRUE(TextShown(LineX, LineY, "Use \"AMP1.SCH\" ? ", 15, 1)); });
    FeedKey('y');
    EXPECT_EQ(Ask(FileKindSchematic), "AMP1");
    EXPECT_EQ(CurrentSchematicName, "AMP1");
    EXPECT_TRUE(Snapshot() == before) << "the popup's background was not restored";
    EXPECT_TRUE(CursorShown);
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(FilePromptTest, LibraryOfferAcceptedWithTheLeftButton) {
    CurrentLibraryName = "OPAMP";
    // Both names are set, so the offer shows that the file kind picks the right one.
    CurrentSchematicName = "AMP1";
    FeedCall([] { EXPECT_TRUE(TextShown(LineX, LineY, "Use \"OPAMP.LIB\" ? ", 15, 1)); });
    FeedDown(1);
    EXPECT_EQ(Ask(FileKindLibrary), "OPAMP");
}

TEST_F(FilePromptTest, RefusedOfferForgetsTheNameAndAsksForOne) {
    CurrentSchematicName = "AMP1";
    // One prompt call takes the whole sequence: the refusal leads straight to the entry line.
    FeedKey('n');
    // The prompt covers where the offer stood; its exact background shows the offer was cleared.
    FeedCall([] { EXPECT_TRUE(TextShown(LineX, LineY, "Enter Filename: ", 15, 1)); });
    FeedText("AMP2");
    FeedKey(Enter);
    EXPECT_EQ(Ask(FileKindSchematic), "AMP2");
    EXPECT_EQ(CurrentSchematicName, "") << "the refusal empties the remembered name";

    // The next prompt asks at once, without an offer.
    FeedCall([] { EXPECT_TRUE(TextShown(LineX, LineY, "Enter Filename: ", 15, 1)); });
    FeedText("X");
    FeedKey(Enter);
    EXPECT_EQ(Ask(FileKindSchematic), "X");
}

TEST_F(FilePromptTest, EntryLineTakesEightNameCharacters) {
    struct Case { const char* typed; uint8_t end; const char* name; int beeps; };
    // Dots are dropped without a beep and letters keep their case. The ninth character is refused
    // with one beep, Esc gives the marker ^ESC^ in place of a name, and Enter on an empty line
    // gives an empty name.
    const Case cases[] = {
        {"a.b.c", Enter, "abc", 0},
        {"ABCDEFGHI", Enter, "ABCDEFGH", 1},
        {"amp", Esc, "^ESC^", 0},
        {"", Enter, "", 0},
    };
    for (const Case& c : cases) {
        // Starting the machine again empties the tone history, so the beeps counted belong to this
        // case alone.
        Start(false);
        FeedText(c.typed);
        FeedKey(c.end);
        EXPECT_EQ(Ask(FileKindSchematic), c.name) << c.typed;
        EXPECT_EQ(Beeps(), c.beeps) << c.typed;
    }
}

TEST_F(FilePromptTest, TwoColourOfferIsWhiteOnBlack) {
    Start(true);
    CurrentSchematicName = "AMP1";
    FeedCall([] { EXPECT_TRUE(TextShown(LineX, LineY, "Use \"AMP1.SCH\" ? ", 1, 0)); });
    // The capital letter refuses the offer just as the small one does.
    FeedKey('N');
    FeedCall([] { EXPECT_TRUE(TextShown(LineX, LineY, "Enter Filename: ", 1, 0)); });
    FeedText("B");
    FeedKey(Enter);
    EXPECT_EQ(Ask(FileKindSchematic), "B");
}

TEST_F(FilePromptTest, OverwriteQuestionTakesOnlyYNAndEsc) {
    struct Case { const char* what; std::vector<uint8_t> keys; bool yes; };
    const Case cases[] = {
        {"Y", {'Y'}, true},
        {"y", {'y'}, true},
        {"n", {'n'}, false},
        {"Esc", {Esc}, false},
        {"Enter and x ignored, then y", {Enter, 'x', 'y'}, true},
    };
    for (const Case& c : cases) {
        Start(false);
        const std::vector<uint8_t> before = Snapshot();
        FeedCall([] { EXPECT_TRUE(TextShown(198, 89, "File EXISTS, copy over it?", 14, 4)); });
        for (uint8_t k : c.keys) FeedKey(k);
        // Starts as the opposite of the expected answer, so the check passes only if the call
        // really delivers it.
        bool yes = !c.yes;
        EXPECT_EQ(RunFed([&] { yes = ConfirmOverwrite(); }), -1) << c.what;
        EXPECT_EQ(yes, c.yes) << c.what;
        // The one beep comes from the question itself; the ignored Enter and x add none.
        EXPECT_EQ(Beeps(), 1) << c.what;
        EXPECT_TRUE(Snapshot() == before) << c.what;
        EXPECT_TRUE(CursorShown) << c.what << ": the cursor shown before is shown again";
    }
    // The cases above ran with the cursor shown; this covers the other state the question has to
    // restore.
    HideCursor();
    FeedKey('n');
    EXPECT_EQ(RunFed([] { ConfirmOverwrite(); }), -1);
    EXPECT_FALSE(CursorShown) << "a hidden cursor stays hidden";
}

TEST_F(FilePromptTest, StatusTexts) {
    struct Case { int code; const char* text; };
    const Case cases[] = {
        {0, "none"},
        {2, "File not found."},
        {3, "Path not found."},
        {4, "Too many open files."},
        {5, "File access denied."},
        {6, "Invalid file handle."},
        {100, "Disk read error."},
        {101, "Disk write error."},
        {102, "File not assigned."},
        {103, "File not open."},
        {104, "File not open for input."},
        {105, "File not open for output."},
        {152, "I/O Error 152"},
        {1, "I/O Error 1"},
        {106, "I/O Error 106"},
    };
    // Codes without a text of their own, here 152, 1 and 106, give a general message with the
    // number in it.
    for (const Case& c : cases) EXPECT_EQ(IoStatusText(c.code), c.text) << "code " << c.code;
}

TEST_F(FilePromptTest, CheckIoStatusTakesAndClearsTheStatus) {
    SetIoStatus(3);
    CheckIoStatus();
    EXPECT_EQ(LastIoStatus, 3);
    EXPECT_EQ(LastIoError, "Path not found.");
    // Nothing has failed since the first call, so this one finds no error and overwrites both
    // remembered values.
    CheckIoStatus();
    EXPECT_EQ(LastIoStatus, IoOk) << "taking the status clears it";
    EXPECT_EQ(LastIoError, "none") << "taking the status clears it";
    SetIoStatus(152);
    CheckIoStatus();
    EXPECT_EQ(LastIoStatus, 152);
    EXPECT_EQ(LastIoError, "I/O Error 152");
    // Sets the last status directly, without a pending one for CheckIoStatus to take. Its text is
    // the same as that of code 100.
    SetLastIoStatus(DosReadPastEnd);
    EXPECT_EQ(LastIoStatus, DosReadPastEnd) << "a status of the command's own";
    EXPECT_EQ(LastIoError, "Disk read error.");
}

TEST_F(FilePromptTest, IoErrorDialogShowsTheMessageAndPathUntilAKey) {
    // The dialog shows this text as it stands, so no real disk error is needed.
    LastIoError = "File not found.";
    const std::vector<uint8_t> before = Snapshot();
    FeedCall([] {
        // Work area (100, 80); every text is written relative to it.
        EXPECT_TRUE(TextShown(200, 82, "I/O Error Caused By Disk Access!", 14, 4));
        EXPECT_TRUE(TextShown(115, 92, "Error= File not found.", 14, 4));
        EXPECT_TRUE(TextShown(115, 102, "File Involved= C:\\SCH\\AMP1.SCH", 14, 4));
        EXPECT_TRUE(TextShown(270, 130, "Press any Key!", 14, 4));
        EXPECT_EQ(PopupDepth, 1);
    });
    FeedKey('q');
    EXPECT_EQ(RunFed([] { ShowIoError("C:\\SCH\\AMP1.SCH"); }), -1);
    EXPECT_EQ(FeedPending(), 0u);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(CursorShown);
    EXPECT_TRUE(MouseCursorVisible());
}

TEST_F(FilePromptTest, IoErrorDialogCutsALongPathToFitKeepingItsEnd) {
    // 48 characters fit between the margin and the right edge of the work
    // area; "File Involved= " takes 15 of them.
    const std::string fits = "C:\\" + std::string(21, 'D') + "\\AMP1.SCH";
    // One character more, 34 in all. The cut drops the first four and puts three dots in front,
    // which makes 33 again.
    const std::string over = "C:\\" + std::string(22, 'D') + "\\AMP1.SCH";
    // 81 characters, of which the last 30 remain: twelve D's, the directory of E's and the file
    // name.
    const std::string deep = "C:\\" + std::string(60, 'D') + "\\" + std::string(8, 'E') + "\\AMP1.SCH";
    struct Case { std::string path, shown; };
    const Case cases[] = {
        {fits, fits},
        {over, "..." + over.substr(4)},
        {deep, "..." + deep.substr(deep.size() - 30)},
    };
    LastIoError = "File not found.";
    for (const Case& c : cases) {
        // Checks the expected text itself, so that a case added with too long a result fails here.
        ASSERT_LE(15 + c.shown.size(), 48u) << c.path;
        FeedCall([&] {
            EXPECT_TRUE(TextShown(115, 102, "File Involved= " + c.shown, 14, 4)) << c.path;
            // However much is cut from the front, the file name must stay whole.
            EXPECT_EQ(c.shown.substr(c.shown.size() - 8), "AMP1.SCH");
        });
        FeedKey('q');
        EXPECT_EQ(RunFed([&] { ShowIoError(c.path); }), -1) << c.path;
    }
}

}  // namespace
