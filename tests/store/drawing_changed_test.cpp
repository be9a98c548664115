// Every change to the drawing marks it changed for the window's title, and
// nothing else does: inserting, erasing, restoring, deleting and releasing
// records, each from a drawing just loaded or saved.
#include <gtest/gtest.h>

#include <functional>

#include "platform/document_status.h"
#include "store/erase.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"

namespace {

class DrawingChangedTest : public ::testing::Test {
protected:
    void SetUp() override { StartEditorMachine(false); }
    void TearDown() override { ReleaseEditorMachine(); }

    // visible records, then erased more behind them; just saved as AMP.
    static void Store(uint16_t visible, uint16_t erased) {
        for (int i = 0; i < visible + erased; ++i) {
            ASSERT_TRUE(InsertRecord());
            Drawing[UsedCount]->kind = KindLine;
        }
        UsedCount = visible;
        DrawingLoadedOrSaved("amp");
    }
};

TEST_F(DrawingChangedTest, EveryChangeToTheStoreAndNothingElse) {
    struct Case {
        uint16_t visible, erased;
        std::function<void()> op;
        bool changed;
        const char* what;
    };
    const Case cases[] = {
        {2, 0, [] { ASSERT_TRUE(InsertRecord()); }, true, "insert"},
        {2, 1, [] { ASSERT_TRUE(InsertRecord()); }, true, "insert before erased records"},
        {3, 0, [] { EraseVectors(EraseHide, 1); }, true, "erase one"},
        {2, 2, [] { EraseVectors(EraseRestore, 1); }, true, "restore one"},
        {2, 2, [] { EraseVectors(EraseRestoreAll, 0); }, true, "restore all"},
        {3, 1, [] { EraseVectors(EraseDelete, 2); }, true, "delete two"},
        {3, 0, [] { ReleaseAll(); }, true, "release the drawing"},
        {3, 0, [] { EraseVectors(EraseRestoreAll, 0); }, false, "restore all with nothing erased"},
        {0, 0, [] { EraseVectors(EraseHide, 1); }, false, "erase from an empty drawing"},
        {0, 2, [] { ReleaseAll(); }, false, "release only erased records"},
    };
    for (const Case& c : cases) {
        ReleaseAll();
        Store(c.visible, c.erased);
        ASSERT_FALSE(Document.changed) << c.what << ": a saved drawing starts unchanged";
        EXPECT_EQ(Document.fileName, "AMP.SCH") << c.what;
        c.op();
        EXPECT_EQ(Document.changed, c.changed) << c.what;
    }
}

}  // namespace
