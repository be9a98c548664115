// The configuration file's bytes (defaults, what a read takes, what a save
// writes), the checks on fields read, a failed save, and the Options menu's
// commands, rows and screen in both display classes.
#include "shell/config.h"

#include <gtest/gtest.h>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "platform/key_codes.h"
#include "platform/video.h"
#include "state/editor_state.h"
#include "support/editor_machine.h"
#include "support/temp_drive.h"
#include "toolkit/popup.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t Esc = EscKey;

// A text field as the file holds it: length byte, the characters, then
// filler up to 80 bytes.
void PutText(Bytes& b, const std::string& text, uint8_t length, uint8_t filler) {
    b.push_back(length);
    for (size_t i = 0; i < 79; ++i) b.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : filler);
}

// Builds the 163-byte record the tests index by hand: the pins byte at 0, the schematic field at
// 1..80, the library field at 81..160, then the scroll factor at 161 and 162, low byte first. A
// factor of 0x0102 is stored as 02 01.
Bytes Record(uint8_t pins, const std::string& sch, const std::string& lib, uint16_t factor, uint8_t filler = ' ') {
    Bytes b{pins};
    PutText(b, sch, static_cast<uint8_t>(sch.size()), filler);
    PutText(b, lib, static_cast<uint8_t>(lib.size()), filler);
    b.push_back(static_cast<uint8_t>(factor & 0xFF));
    b.push_back(static_cast<uint8_t>(factor >> 8));
    return b;
}

const Bytes DefaultBytes = Record(1, "C:\\", "C:\\", 1);

class ConfigTest : public ::testing::Test {
protected:
    TempDrive drive{"config"};

    // A fatal failure here keeps the test body from running, so no test goes on without its own
    // directory behind drive C:.
    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        Start(false);
    }

    // Drive C: is the test's own directory.
    void Start(bool twoColour) { StartEditorMachine(twoColour, drive.Setup()); }

    // Runs the Options menu with what was fed, then Esc if it is still open.
    static int RunMenu(bool closeWithEsc = true) {
        // Esc is queued after all the test has fed, so it is read last. Pass false when the input
        // itself closes the menu, by S or the right button; Esc would otherwise stay unread in the
        // feed.
        if (closeWithEsc) FeedKey(Esc);
        return RunFed(OptionsMenu);
    }
};

// The expected bytes also fix the filler: a save from the defaults pads both directories with
// spaces up to their 79 characters.
TEST_F(ConfigTest, DefaultsWithoutAFileAndTheirBytes) {
    EXPECT_TRUE(ExtendedPins);
    EXPECT_EQ(SchematicDirectory, "C:\\");
    EXPECT_EQ(LibraryDirectory, "C:\\");
    EXPECT_EQ(ScrollFactor, 1);
    ASSERT_TRUE(SaveConfig());
    EXPECT_EQ(drive.Read(ConfigFileName), DefaultBytes);
    EXPECT_FALSE(drive.Exists("TELMOX20.$$$"));
}

// A save must reproduce even the characters beyond a field's length, so a read has to keep the
// whole 79-character area and not just the counted text.
TEST_F(ConfigTest, ARecordReadIsSavedBackByteForByte) {
    // Stale characters after each length, as an earlier, longer value leaves them.
    Bytes file = Record(0, "SCH\\OLDER\\NAME", "PARTS\\", 4, 0xAA);
    file[1] = 4;   // "SCH\" of "SCH\OLDER\NAME"
    drive.Write(ConfigFileName, file);
    ReadConfig();
    EXPECT_FALSE(ExtendedPins);
    EXPECT_EQ(SchematicDirectory, "SCH\\");
    EXPECT_EQ(LibraryDirectory, "PARTS\\");
    EXPECT_EQ(ScrollFactor, 4);

    // With the file gone, the stale characters can only come from what the read kept in memory,
    // not from the file being patched in place.
    drive.Remove(ConfigFileName);
    ASSERT_TRUE(SaveConfig());
    EXPECT_EQ(drive.Read(ConfigFileName), file);

    // A changed value is written over the old characters; the rest stay.
    LibraryDirectory = "L\\";
    ScrollFactor = 2;
    ExtendedPins = true;
    ASSERT_TRUE(SaveConfig());
    // The library field held "PARTS\" at bytes 82..87. "L\" replaces only 82 and 83 and the length
    // at 81 drops from 6 to 2, so "RTS\" stays at 84..87. The factor's high byte at 162 was 0 and
    // stays so.
    Bytes changed = file;
    changed[0] = 1;
    changed[81] = 2;
    changed[82] = 'L';
    changed[83] = '\\';
    changed[161] = 2;
    EXPECT_EQ(drive.Read(ConfigFileName), changed);
}

// Each row gives the raw bytes, the values a read must make of them, and the bytes a save then
// writes. The checked value is what gets saved, so an odd byte does not survive a round trip.
TEST_F(ConfigTest, FieldsReadAreChecked) {
    struct Case {
        uint8_t pins;
        uint8_t schLength;
        uint16_t factor;
        bool extended;
        size_t schSize;
        int16_t scroll;
        uint8_t savedPins, savedLength;
        const char* what;
    };
    // A schematic length above 79 would run into byte 81, the library's length, hence the cut to
    // 79. Factors outside 1..5 become 1, and the test is on the whole word: 0x0102 is 258 and
    // gives 1, though its low byte alone would pass as 2.
    const Case cases[] = {
        {7, 5, 5, true, 5, 5, 1, 5, "any pins byte but 0 is yes, saved as 1"},
        {0, 79, 1, false, 79, 1, 0, 79, "the longest directory"},
        {1, 80, 3, true, 79, 3, 1, 79, "length 80 counts as 79"},
        {1, 255, 3, true, 79, 3, 1, 79, "length 255 counts as 79"},
        {1, 0, 0, true, 0, 1, 1, 0, "scroll factor 0"},
        {1, 3, 6, true, 3, 1, 1, 3, "scroll factor 6"},
        {1, 3, 0xFFFF, true, 3, 1, 1, 3, "scroll factor 65535"},
        {1, 3, 0x0102, true, 3, 1, 1, 3, "high byte set"},
    };
    for (const Case& c : cases) {
        // All 79 characters are 'D', so the directory read shows directly how many were counted.
        Bytes file = Record(c.pins, std::string(79, 'D'), "L\\", c.factor);
        file[1] = c.schLength;
        drive.Write(ConfigFileName, file);
        ReadConfig();
        EXPECT_EQ(ExtendedPins, c.extended) << c.what;
        EXPECT_EQ(SchematicDirectory, std::string(c.schSize, 'D')) << c.what;
        EXPECT_EQ(ScrollFactor, c.scroll) << c.what;
        ASSERT_TRUE(SaveConfig()) << c.what;
        const Bytes saved = drive.Read(ConfigFileName);
        // Fatal on a wrong size, because bytes up to 162 are indexed below.
        ASSERT_EQ(saved.size(), ConfigRecordSize) << c.what;
        EXPECT_EQ(saved[0], c.savedPins) << c.what;
        EXPECT_EQ(saved[1], c.savedLength) << c.what;
        EXPECT_EQ(saved[161] | saved[162] << 8, c.scroll) << c.what;
    }
}

TEST_F(ConfigTest, AShortFileGivesTheFieldsItHoldsWhole) {
    const Bytes full = Record(0, "S\\", "L\\", 3);
    struct Case {
        size_t size;
        bool extended;
        const char *sch, *lib;
        int16_t scroll;
    };
    // The sizes lie on both sides of each field's end. At 80 bytes the schematic field lacks its
    // last byte and the default stands, although "S\" itself is there; at 81 it is whole. Likewise
    // 160 and 161 for the library, 162 and 163 for the factor.
    const Case cases[] = {
        {0, true, "C:\\", "C:\\", 1},    {1, false, "C:\\", "C:\\", 1}, {80, false, "C:\\", "C:\\", 1},
        {81, false, "S\\", "C:\\", 1},   {160, false, "S\\", "C:\\", 1}, {161, false, "S\\", "L\\", 1},
        {162, false, "S\\", "L\\", 1},   {163, false, "S\\", "L\\", 3},
    };
    for (const Case& c : cases) {
        drive.Write(ConfigFileName, Bytes(full.begin(), full.begin() + static_cast<long>(c.size)));
        ReadConfig();
        EXPECT_EQ(ExtendedPins, c.extended) << c.size << " bytes";
        EXPECT_EQ(SchematicDirectory, c.sch) << c.size << " bytes";
        EXPECT_EQ(LibraryDirectory, c.lib) << c.size << " bytes";
        EXPECT_EQ(ScrollFactor, c.scroll) << c.size << " bytes";
    }
    // A file longer than the record: the record is its first 163 bytes.
    Bytes longer = full;
    // The padding is 9s, so a factor taken from the file's end would be 0x0909, out of range, and
    // would read as 1 instead of 3.
    longer.resize(400, 9);
    drive.Write(ConfigFileName, longer);
    ReadConfig();
    EXPECT_EQ(ScrollFactor, 3);
}

// The new factor 5 exists only in memory when the save fails; the file must still hold 2, and no
// temporary file may remain.
TEST_F(ConfigTest, AFailedSaveIsShownAndKeepsTheOldFile) {
    const Bytes old = Record(0, "OLD\\", "OLD\\", 2);
    drive.Write(ConfigFileName, old);
    ReadConfig();
    ScrollFactor = 5;
    SetDiskSpaceLimit(100);   // less than a record
    // Starts as true so that the false checked below can only come from SaveConfig.
    bool saved = true;
    FeedCall([] { EXPECT_EQ(PopupDepth, 1) << "the I/O error dialog is open"; });
    FeedKey(' ');
    // The save runs under the feed because its error dialog waits for a key; the space queued
    // above answers it.
    ASSERT_EQ(RunFed([&] { saved = SaveConfig(); }), -1);
    SetDiskSpaceLimit(-1);
    EXPECT_FALSE(saved);
    EXPECT_EQ(PopupDepth, 0);
    EXPECT_EQ(drive.Read(ConfigFileName), old);
    EXPECT_FALSE(drive.Exists("TELMOX20.$$$"));
}

// --- The Options menu ---------------------------------------------------------

TEST_F(ConfigTest, OptionsCommandsChangeTheSettings) {
    struct Case {
        const char* keys;    // typed one by one; '\r' Enter, '\x1b' Esc
        const char* sch;
        const char* lib;
        int16_t scroll;
        bool extended;
        const char* what;
    };
    // The rows that expect 1 from a bad factor first enter 3. Without that, an entry that was
    // simply ignored would leave the default 1 and look the same.
    const Case cases[] = {
        {"dsub\\dir\r", "SUB\\DIR\\", "C:\\", 1, true, "a path keeps its one trailing backslash"},
        {"Dc:\\work\r", "C:\\WORK\\", "C:\\", 1, true, "upper case with a backslash appended"},
        {"d\r", "\\", "C:\\", 1, true, "an empty entry becomes a backslash"},
        {"dsub.x\r", "SUBX\\", "C:\\", 1, true, "no full stop in a path"},
        {"dsub\x1b", "C:\\", "C:\\", 1, true, "Esc keeps the directory"},
        {"llib\r", "C:\\", "LIB\\", 1, true, "the library directory"},
        {"f3\r", "C:\\", "C:\\", 3, true, "scroll factor 3"},
        {"F5\r", "C:\\", "C:\\", 5, true, "scroll factor 5"},
        {"f3\rf0\r", "C:\\", "C:\\", 1, true, "0 gives 1"},
        {"f3\rf7\r", "C:\\", "C:\\", 1, true, "7 gives 1"},
        {"f3\rf\r", "C:\\", "C:\\", 1, true, "nothing gives 1"},
        {"f3\rfx2\r", "C:\\", "C:\\", 2, true, "a letter is not a digit"},
        {"f3\rf\x1b", "C:\\", "C:\\", 3, true, "Esc keeps the factor"},
        {"e", "C:\\", "C:\\", 1, false, "E switches the pins"},
        {"ee", "C:\\", "C:\\", 1, true, "and back"},
        {"xq1", "C:\\", "C:\\", 1, true, "other keys do nothing"},
    };
    for (const Case& c : cases) {
        // No row saves, so there is no file and this read puts the defaults back; each row starts
        // from them whatever the one before changed.
        ReadConfig();
        for (const char* k = c.keys; *k != '\0'; ++k) FeedKey(static_cast<uint8_t>(*k));
        FeedKey(0, 72);   // an extended key is no command either
        ASSERT_EQ(RunMenu(), -1) << c.what;
        EXPECT_EQ(PopupDepth, 0) << c.what;
        EXPECT_EQ(FeedPending(), 0u) << c.what;
        EXPECT_EQ(SchematicDirectory, c.sch) << c.what;
        EXPECT_EQ(LibraryDirectory, c.lib) << c.what;
        EXPECT_EQ(ScrollFactor, c.scroll) << c.what;
        EXPECT_EQ(ExtendedPins, c.extended) << c.what;
        EXPECT_FALSE(drive.Exists(ConfigFileName)) << c.what << ": only S saves";
    }
}

TEST_F(ConfigTest, OptionsMouseRows) {
    // A left press chooses by PointerY (screen y - 28); the window holds the
    // pointer to screen rows 29..89, so PointerY 1..61.
    struct Case {
        int pointerY;
        bool saves, extended;
    };
    // Rows 30..39 switch the pins, 2..29 open a prompt, and the others tried here save. The last
    // two rows aim outside the window and are held to its edges: -20 becomes 1 and 150 becomes 61,
    // both of which save.
    const Case cases[] = {
        {30, false, false}, {39, false, false}, {29, false, true}, {40, true, true},
        {61, true, true},   {1, true, true},    {-20, true, true}, {150, true, true},
    };
    for (const Case& c : cases) {
        // Read before the removal: a file left by a saving row holds the default pins, and without
        // a file the defaults return, so a switch made by the last row is undone either way. The
        // removal then makes a file found below this row's own.
        ReadConfig();
        drive.Remove(ConfigFileName);
        // The rows 2..29 open an input popup: Esc answers it.
        FeedClickAt(1, 300, ScreenYOf(c.pointerY));
        if (c.pointerY >= 2 && c.pointerY <= 29) FeedKey(Esc);
        ASSERT_EQ(RunMenu(!c.saves), -1) << "PointerY " << c.pointerY;
        EXPECT_EQ(PopupDepth, 0) << "PointerY " << c.pointerY;
        EXPECT_EQ(ExtendedPins, c.extended) << "PointerY " << c.pointerY;
        EXPECT_EQ(drive.Exists(ConfigFileName), c.saves) << "PointerY " << c.pointerY;
    }
}

TEST_F(ConfigTest, SavingWritesTheChangesAndClosesTheMenu) {
    FeedText("dwork\r");
    FeedText("f2\r");
    FeedKey('e');
    FeedKey('s');
    ASSERT_EQ(RunMenu(false), -1);
    EXPECT_EQ(PopupDepth, 0);
    // Both old directories are "C:\", shorter than "WORK\", so no old characters show past the new
    // length and the plain space-filled record matches.
    EXPECT_EQ(drive.Read(ConfigFileName), Record(0, "WORK\\", "C:\\", 2));
    // A right press closes the menu without saving.
    drive.Remove(ConfigFileName);
    FeedClick(2);
    ASSERT_EQ(RunMenu(false), -1);
    EXPECT_EQ(FeedPending(), 0u) << "the closing press is let go of inside the menu";
    EXPECT_FALSE(drive.Exists(ConfigFileName));
}

TEST_F(ConfigTest, OptionsWindowShowsTheValuesInBothClasses) {
    struct Mode {
        bool twoColour;
        int text, fill, frame;
    };
    // Each mode restarts the machine, which also brings back the default values the first screen
    // check expects.
    for (const Mode& m : {Mode{false, 14, 6, 7}, Mode{true, 0, 1, 1}}) {
        Start(m.twoColour);
        const int left = 2 * CharWidth;   // the window's work area starts here, at screen y 29
        // Takes y within the work area, where the menu's lines stand 9 apart from 2 to 38. The fed
        // calls hold this and the mode by reference, so they must all run before the loop's turn
        // ends.
        auto shows = [&](int y, const std::string& text) {
            EXPECT_TRUE(TextShown(left + 4, 29 + y, text, m.text, m.fill)) << m.twoColour << ": " << text;
        };
        FeedCall([&] {
            EXPECT_EQ(ScreenPixel(left - 1, 29), m.frame) << "frame";
            shows(2, "schematic Directory......... C:\\");
            shows(11, "Library directory........... C:\\");
            shows(20, "scroll Factor............... 1");
            shows(29, "Extended pins for library... Yes");
            shows(38, "Save configuration.");
        });
        // Opens the prompt and leaves it waiting, so the next call sees the popup over the menu
        // before "4" and Enter are fed.
        FeedKey('f');
        FeedCall([&] {
            // The input popup, its prompt at (2, 2) of the work area (5, 30)-(630, 40).
            const int bg = m.twoColour ? 0 : 8;
            const int fg = m.twoColour ? 1 : 3;
            EXPECT_TRUE(TextShown(7, 32, "Scroll Factor [1..5]: ", fg, bg)) << m.twoColour;
        });
        FeedText("4\r");
        FeedKey('e');
        FeedCall([&] {
            shows(20, "scroll Factor............... 4");
            // The space after "No" matters: it covers the last letter of the "Yes" drawn there
            // before.
            shows(29, "Extended pins for library... No ");
            // Row 50 lies below the last line, which starts at 38, so this pixel must show the
            // bare fill and no text.
            EXPECT_EQ(ScreenPixel(600, 29 + 50), m.fill) << "filled again";
        });
        ASSERT_EQ(RunMenu(), -1);
        EXPECT_EQ(FeedPending(), 0u);
    }
}

}  // namespace
