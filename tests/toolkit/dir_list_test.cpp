// The directory listing: the header, five padded names a row, paging with
// "Press any Key...", and the patterns for an empty path and a directory.
#include "toolkit/dir_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "state/editor_state.h"
#include "support/screen_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;

namespace {

// Lists files from a temporary drive C: and compares the window's text with rows built here. A
// test makes its files, sets the global DirListPath, queues input where a page must be turned, and
// calls List; the window then stays open for the checks. Names are padded to 12 characters, the
// longest 8.3 name, and must not be longer.
std::string Padded(const std::string& name) { return name + std::string(12 - name.size(), ' '); }

// The window's work area starts at (10, 40); rows are 10 pixels apart from y 2.
constexpr int WindowX = 12;
// Row 0 holds the header and row 1 is blank, so the first names stand in row 2, at y 62.
int RowY(int row) { return 42 + 10 * row; }

class DirListTest : public ::testing::Test {
protected:
    TempDrive drive{"dirlist"};
    fs::path root;

    // Drive C: is the test's own directory.
    void Start(bool twoColour) {
        StartScreenMachine(twoColour, drive.Setup());
    }
    // Also called by the paging test for each display mode; the directory stays the same, since it
    // belongs to the fixture.
    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty()) << "no temporary drive C:";
        root = drive.dir;
        Start(false);
    }
    // The listing leaves its window open, and the path is global, so both are cleared for the next
    // listing.
    void TearDown() override {
        while (PopupDepth > 0) ClosePopup();
        DirListPath.clear();
    }
    void MakeFile(const std::string& name) { std::FILE* f = std::fopen((root / name).string().c_str(), "wb"); if (f) std::fclose(f); }

    void List() {
        // RunFed gives -1 when the call returns by itself; another value is the code the run
        // stopped with.
        EXPECT_EQ(RunFed([] { ListDirectory(); }), -1) << "the listing did not end";
        EXPECT_EQ(FeedPending(), 0u) << "input left unread";
    }
};

TEST_F(DirListTest, FiveNamesFillOneRow) {
    for (const char* n : {"AMP1.SCH", "B.SCH", "CLOCK.SCH", "D2.SCH", "EEPROM12.SCH", "NOTE.TXT"}) MakeFile(n);
    DirListPath = "*.SCH";
    List();
    EXPECT_EQ(PopupDepth, 1) << "the window stays open for the caller";
    EXPECT_TRUE(TextShown(WindowX, RowY(0), "Directory : *.SCH", 3, 8));
    EXPECT_TRUE(TextShown(WindowX, RowY(1), std::string(70, ' '), 3, 8)) << "a blank row under the header";
    // A name and its separator take 12 + 3 = 15 characters. The last name is already 12 long and
    // gets no padding.
    const std::string row = Padded("AMP1.SCH") + " : " + Padded("B.SCH") + " : " + Padded("CLOCK.SCH") + " : " +
                            Padded("D2.SCH") + " : " + Padded("EEPROM12.SCH");
    EXPECT_TRUE(TextShown(WindowX, RowY(2), row, 3, 8));
    EXPECT_TRUE(TextShown(WindowX, RowY(3), std::string(70, ' '), 3, 8)) << "NOTE.TXT does not match";
}

TEST_F(DirListTest, FortySixNamesTurnAPageAfterFortyFive) {
    struct Mode { bool twoColour; int fg, bg; };
    for (const Mode m : {Mode{false, 3, 8}, Mode{true, 1, 0}}) {
        // Each pass needs a closed window and a fresh machine, so the fixture's steps are repeated
        // by hand. The second pass writes the same 46 names over the first pass's files.
        SetUp();
        Start(m.twoColour);
        for (int i = 1; i <= 46; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "N%02d.LIB", i);
            MakeFile(name);
        }
        DirListPath = "C:\\";
        // The check is queued ahead of the key, so it runs while the first page is still waiting.
        // Nine rows of five names fill rows 2 to 10, which leaves the 46th for the next page.
        FeedCall([m] {
            EXPECT_TRUE(TextShown(WindowX, RowY(0), "Directory : C:\\*.*", m.fg, m.bg));
            EXPECT_TRUE(TextShown(WindowX, RowY(2), Padded("N01.LIB") + " : " + Padded("N02.LIB"), m.fg, m.bg));
            EXPECT_TRUE(TextShown(WindowX, RowY(10), Padded("N41.LIB") + " : ", m.fg, m.bg)) << "ninth row";
            // Four cells of 15 characters, 8 pixels each, put the fifth name 480 pixels to the
            // right of the first.
            EXPECT_TRUE(TextShown(WindowX + 4 * 15 * 8, RowY(10), Padded("N45.LIB"), m.fg, m.bg));
            EXPECT_TRUE(TextShown(WindowX, RowY(12), "Press any Key...", m.fg, m.bg));
        });
        FeedKey('x');
        List();
        // The new page has no header, so names start at row 0. The three spaces stand where a
        // separator would come before a second name.
        EXPECT_TRUE(TextShown(WindowX, RowY(0), Padded("N46.LIB") + "   ", m.fg, m.bg))
            << (m.twoColour ? "two-colour" : "colour") << ": the 46th name at the top left of a fresh page";
        EXPECT_TRUE(TextShown(WindowX, RowY(2), std::string(70, ' '), m.fg, m.bg)) << "the first page is gone";
        TearDown();
    }
}

TEST_F(DirListTest, EmptyPathListsEveryFileAndMissingDirectoryListsNothing) {
    MakeFile("ZED.PRT");
    fs::create_directories(root / "SUB");
    DirListPath = "";
    List();
    EXPECT_TRUE(TextShown(WindowX, RowY(0), "Directory : *.*", 3, 8));
    EXPECT_TRUE(TextShown(WindowX, RowY(2), Padded("ZED.PRT") + "   ", 3, 8)) << "only the file, not SUB";
    ClosePopup();

    DirListPath = "NOWHERE\\*.SCH";
    // No key is queued, so the listing must end without waiting for one.
    List();
    EXPECT_TRUE(TextShown(WindowX, RowY(0), "Directory : NOWHERE\\*.SCH", 3, 8));
    EXPECT_TRUE(TextShown(WindowX, RowY(2), std::string(20, ' '), 3, 8));
}

TEST_F(DirListTest, PathEndingInBackslashListsThatDirectory) {
    fs::create_directories(root / "SCH");
    std::FILE* f = std::fopen((root / "SCH" / "AMP1.SCH").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // This file lies outside the listed directory and must not take a place in the row.
    MakeFile("ROOT.SCH");
    DirListPath = "SCH\\";
    List();
    EXPECT_TRUE(TextShown(WindowX, RowY(0), "Directory : SCH\\*.*", 3, 8));
    EXPECT_TRUE(TextShown(WindowX, RowY(2), Padded("AMP1.SCH") + "   ", 3, 8));
}

}  // namespace
