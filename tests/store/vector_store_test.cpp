// The store's insertion point.
#include "store/vector_store.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frontends/headless/input_feed.h"
#include "platform/memory.h"
#include "state/editor_state.h"
#include "toolkit/mouse.h"

namespace {

// These tests insert records into the store and check the counts, the order of the records and the
// memory left. The store is global, so it is emptied both before and after each test. Erasing is
// imitated by lowering UsedCount alone, which leaves the erased records' blocks allocated behind
// the used ones.
class VectorStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseAll();
        ReleaseLibrary();
        // ReleaseLibrary leaves the count as it was, so it is zeroed separately.
        LibraryCount = 0;
        StartHeadlessMachine(MachineSetup{});
        ResetEditorState();  // the parts of the editor reset below the store
        ResetPointerState();
        VectorCapacity = DrawingTableSize;
    }
    void TearDown() override {
        ReleaseAll();
        ReleaseLibrary();
        LibraryCount = 0;
    }

    // Inserts a record and marks it with a tag in x1.
    static void InsertTagged(int16_t tag) {
        // A failed assertion leaves this helper, not the test that called it. Positions count from
        // 1, so after the insert UsedCount is the new record's own index.
        ASSERT_TRUE(InsertRecord());
        Drawing[UsedCount]->kind = KindLine;
        Drawing[UsedCount]->x1 = tag;
    }
};

TEST_F(VectorStoreTest, InsertIntoEmptyStoreGivesClearedRecordStampedWithPage) {
    PageCol = 3;
    PageRow = 7;
    uint32_t before = MemAvail();
    ASSERT_TRUE(InsertRecord());
    EXPECT_EQ(UsedCount, 1);
    EXPECT_EQ(AllocatedCount, 1);
    // The heap charges for a whole block, so the drop is compared with BlockCost, not with the
    // bare record size.
    EXPECT_EQ(before - MemAvail(), BlockCost(VectorRecordSize));
    VectorRecord expected{};
    expected.pageCol = 3;
    expected.pageRow = 7;
    EXPECT_EQ(std::memcmp(Drawing[1], &expected, VectorRecordSize), 0);
}

TEST_F(VectorStoreTest, InsertMovesErasedRecordsUpInOrder) {
    for (int16_t tag = 1; tag <= 5; ++tag) InsertTagged(tag);
    UsedCount = 3;  // records 4 and 5 erased
    PageCol = 2;
    ASSERT_TRUE(InsertRecord());
    EXPECT_EQ(UsedCount, 4);
    EXPECT_EQ(AllocatedCount, 6);
    // Entry 0 is padding, as positions start at 1. The new record takes position 4, so tags 4 and
    // 5 move to positions 5 and 6.
    const int16_t tags[] = {0, 1, 2, 3, 0, 4, 5};
    for (int i = 1; i <= 6; ++i) {
        if (i == 4) continue;
        // The unary plus hands over a copy of the value, where the macro would otherwise bind a
        // reference to the field.
        EXPECT_EQ(+Drawing[i]->x1, tags[i]) << "position " << i;
    }
    EXPECT_EQ(Drawing[4]->kind, 0);
    EXPECT_EQ(+Drawing[4]->x1, 0);
    EXPECT_EQ(+Drawing[4]->pageCol, 2);
    // Two positions sharing a block would overwrite each other and be released twice.
    for (int i = 1; i <= 6; ++i) {
        for (int j = i + 1; j <= 6; ++j) EXPECT_NE(Drawing[i], Drawing[j]) << i << " and " << j << " share a block";
    }
}

TEST_F(VectorStoreTest, InsertBeyondCapacityIsRefusedWithBeepAndChangesNothing) {
    VectorCapacity = 3;
    for (int16_t tag = 1; tag <= 3; ++tag) InsertTagged(tag);
    UsedCount = 2;  // one erased record still counts against the capacity
    uint32_t memory = MemAvail();
    size_t tones = ToneHistory().size();
    EXPECT_FALSE(InsertRecord());
    EXPECT_EQ(UsedCount, 2);
    EXPECT_EQ(AllocatedCount, 3);
    EXPECT_EQ(MemAvail(), memory);
    EXPECT_GT(ToneHistory().size(), tones) << "no alarm beep";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(+Drawing[i]->x1, i);
}

TEST_F(VectorStoreTest, TableNeverGrowsPastTenThousandWhateverTheCapacity) {
    // The capacity is set above the table size, so the refusal has to come from the table's own
    // bound.
    VectorCapacity = 65535;
    for (int i = 0; i < DrawingTableSize; ++i) ASSERT_TRUE(InsertRecord()) << "insert " << i + 1;
    EXPECT_FALSE(InsertRecord());
    EXPECT_EQ(AllocatedCount, DrawingTableSize);
    EXPECT_EQ(UsedCount, DrawingTableSize);
}

TEST_F(VectorStoreTest, ReleaseReturnsEveryBlock) {
    uint32_t memory = MemAvail();
    ReleaseAll();  // empty store: nothing to do
    EXPECT_EQ(MemAvail(), memory);
    for (int16_t tag = 1; tag <= 4; ++tag) InsertTagged(tag);
    // Four blocks are allocated but one record is in use; a release that went by UsedCount would
    // lose three.
    UsedCount = 1;
    ReleaseAll();
    EXPECT_EQ(UsedCount, 0);
    EXPECT_EQ(AllocatedCount, 0);
    EXPECT_EQ(MemAvail(), memory);

    LibraryCount = 3;
    for (int i = 1; i <= 3; ++i) LibraryBuffer[i] = static_cast<VectorRecord*>(GetMem(VectorRecordSize));
    ReleaseLibrary();
    // With the count still 3, the second release visits the same three positions again.
    EXPECT_EQ(LibraryCount, 3);
    EXPECT_EQ(MemAvail(), memory);
    ReleaseLibrary();  // released positions are not released twice
    EXPECT_EQ(MemAvail(), memory);
}

}  // namespace
