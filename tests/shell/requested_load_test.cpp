// A schematic asked for from outside (an upload to the web page): the main
// loop loads it when no figure is being dragged, and over unsaved changes
// only after its question is answered yes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/schematic_format.h"
#include "frontends/headless/input_feed.h"
#include "platform/document_status.h"
#include "platform/key_codes.h"
#include "state/editor_state.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/temp_drive.h"
#include "toolkit/popup.h"

namespace {

class RequestedLoadTest : public ::testing::Test {
protected:
    TempDrive drive{"requestedload"};

    // ASKED.SCH holds one line; the editor runs with the start's Draw menu
    // closed.
    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        VectorRecord line{};
        line.kind = KindLine;
        line.x1 = 10;
        line.y1 = 10;
        line.x2 = 200;
        line.y2 = 100;
        line.colour = 15;
        const VectorRecord* records[] = {&line};
        drive.Write("ASKED.SCH", EncodeSchematic(records, 1, 1));
        StartEditorMachine(false, drive.Setup());
        SetFeedExhaustLimit(5000);
    }
    void TearDown() override { ReleaseEditorMachine(); }

    // A figure drawn and kept, so the drawing has changes not saved.
    void DrawSomething() {
        FeedMove(200, 100);
        FeedClick(1);
        FeedMove(300, 150);
        FeedClick(2);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        ASSERT_TRUE(Document.changed);
    }
};

TEST_F(RequestedLoadTest, AnUnchangedDrawingIsReplacedAtTheNextPass) {
    RequestLoad("asked");
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(UsedCount, 1);
    EXPECT_EQ(Document.fileName, "ASKED.SCH");
    EXPECT_FALSE(Document.changed);
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(RequestedLoadTest, UnsavedChangesAskFirstAndOnlyYesLoads) {
    DrawSomething();
    const uint16_t drawn = UsedCount;
    struct Case {
        uint8_t answer;
        bool loads;
    } cases[] = {{'n', false}, {EscKey, false}, {'y', true}};
    for (const Case& c : cases) {
        RequestLoad("ASKED");
        FeedKey(c.answer);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(PopupDepth, 0) << "answer " << int(c.answer);
        EXPECT_EQ(Document.fileName, c.loads ? "ASKED.SCH" : "") << "answer " << int(c.answer);
        EXPECT_EQ(UsedCount, c.loads ? 1 : drawn) << "answer " << int(c.answer);
    }
}

TEST_F(RequestedLoadTest, AFigureBeingDraggedIsLeftAloneUntilItIsKept) {
    FeedMove(200, 100);
    FeedClick(1);
    FeedMove(250, 120);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    ASSERT_TRUE(RubberBandActive);
    RequestLoad("ASKED");
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_TRUE(RubberBandActive);
    EXPECT_EQ(Document.fileName, "") << "no load under a rubber band";
    // Kept, the figure is a change: the question comes, and yes loads.
    FeedClick(2);
    FeedKey('y');
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(Document.fileName, "ASKED.SCH");
    EXPECT_EQ(UsedCount, 1);
}

}  // namespace
