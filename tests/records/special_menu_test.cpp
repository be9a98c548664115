// The Special menu: its window in both display classes, the mouse rows and
// their catch-all, keys in either case, what is ignored, and staying open
// across commands until Esc or the right button.
#include "records/special_menu.h"

#include <gtest/gtest.h>
#include <string>

#include "frontends/headless/input_feed.h"
#include "platform/key_codes.h"
#include "formats/record_format.h"
#include "state/editor_state.h"
#include "support/store_machine.h"
#include "support/temp_drive.h"
#include "toolkit/file_prompt.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

TEST(SpecialMenuRows, EachRowPicksItsEntryAndTheRestPrintThePartsList) {
    struct Case {
        int16_t row;
        char key;
    };
    const Case cases[] = {
        {1, 'I'},  {2, 'C'},  {10, 'C'}, {11, 'A'}, {19, 'A'}, {20, 'V'}, {29, 'V'},
        {30, 'I'},                                   // between "View" and "cReate"
        {31, 'R'}, {39, 'R'}, {40, 'D'}, {48, 'D'}, {49, 'S'}, {57, 'S'},
        {58, 'I'}, {66, 'I'},                        // the second separator
        {67, 'P'}, {75, 'P'}, {76, 'I'}, {90, 'I'},  // the last entry and below
    };
    for (const Case& c : cases) EXPECT_EQ(SpecialMenuRowKey(c.row), c.key) << "row " << c.row;
}

class SpecialMenuTest : public ::testing::Test {
protected:
    TempDrive drive{"special"};

    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        Start(false);
    }
    void TearDown() override {
        CurrentSchematicName.clear();
    }
    void Start(bool twoColour) {
        StartStoreMachine(twoColour, drive.Setup());
        ShowCursor();
    }
    static void Run() {
        EXPECT_EQ(RunFed(SpecialMenu), -1) << "the menu did not close";
        EXPECT_EQ(FeedPending(), 0u) << "input left unread";
        EXPECT_EQ(PopupDepth, 0);
        EXPECT_EQ(KeyChar, 0);
    }
    // The menu alone is open, waiting for the next entry.
    static void ExpectMenuOnly(const char* after) {
        FeedCall([after] { EXPECT_EQ(PopupDepth, 1) << after; });
    }
};

TEST_F(SpecialMenuTest, WindowInBothClassesClosesOnEscOrTheRightButton) {
    for (bool twoColour : {false, true}) {
        Start(twoColour);
        const std::vector<uint8_t> before = Snapshot();
        const int text = twoColour ? 0 : 14, fill = twoColour ? 1 : 6;
        // The work area starts at (200, 29); the lines at x 5.
        FeedCall([&] {
            EXPECT_TRUE(TextShown(205, 31, "Create testpoint data", text, fill)) << twoColour;
            EXPECT_TRUE(TextShown(205, 105, "prInt parts list", text, fill)) << twoColour;
            EXPECT_TRUE(TextShown(205, 87, "-----------------------", text, fill)) << "the second separator";
        });
        FeedKey(EscKey);
        Run();
        EXPECT_TRUE(Snapshot() == before) << "the drawing beneath is restored";

        FeedClick(2);
        Run();
    }
}

TEST_F(SpecialMenuTest, KeysOutsideTheSetAndBothButtonsDoNothing) {
    FeedKey(0, ScanUp);
    FeedKey(0, ScanDel);   // its scan code is not taken for a key of the menu
    FeedKey('x');
    FeedDown(1 | 2);
    FeedUp(1 | 2);
    ExpectMenuOnly("ignored input");
    FeedKey(EscKey);
    Run();
}

TEST_F(SpecialMenuTest, StaysOpenAcrossCommands) {
    CurrentSchematicName = "AMP";
    drive.WriteText("AMP.TPD", std::string(TestPointRecordSize, ' '));
    // Lower case opens the view as upper case does; Esc at its ID prompt
    // still asks the closing question.
    FeedKey('v');
    FeedCall([] { EXPECT_EQ(PopupDepth, 2) << "the ID prompt over the menu"; });
    FeedKey(EscKey);
    FeedKey('n');
    ExpectMenuOnly("after the view");

    // Esc at a file name prompt returns to the open menu.
    FeedCall([] { CurrentSchematicName.clear(); });
    FeedKey('C');
    FeedCall([] { EXPECT_TRUE(TextShown(32, 32, "Enter Filename: ", 15, 1)); });
    FeedKey(EscKey);
    ExpectMenuOnly("after Esc at the name prompt");

    // Clicks on a separator, between entries and below the last run
    // "prInt parts list", whose printer prompt Esc gives up.
    for (int row : {30, 62, 100}) {
        FeedClickAt(1, 300, ScreenYOf(row));
        FeedCall([row] { EXPECT_TRUE(TextShown(221, 111, "Make Sure Printer Is Ready!", 4, 14)) << row; });
        FeedKey(EscKey);
        ExpectMenuOnly("after the print prompt");
    }
    FeedClick(2);
    Run();
}

}  // namespace
