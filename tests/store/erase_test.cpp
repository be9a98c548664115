// Erase, restore and delete by count, their prompt, and the pick erase. Each
// record is tagged in x1 with its original position, so the tests see which
// records are visible, which erased, and in what order.
#include "store/erase.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/key_codes.h"
#include "platform/memory.h"
#include "state/editor_state.h"
#include "store/vector_store.h"
#include "support/store_machine.h"
#include "toolkit/popup.h"

namespace {

class EraseTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStoreMachine(false);
        SetFeedExhaustLimit(4000);
    }
    void TearDown() override { ReleaseAll(); }

    // visible records tagged 1..visible, then `erased` more behind them.
    static void Store(uint16_t visible, uint16_t erased) {
        // InsertRecord leaves the new record at UsedCount, so it is filled in there. x1 is ten
        // times the tag, which also spaces the records out for the pick test.
        for (int16_t i = 1; i <= visible + erased; ++i) {
            ASSERT_TRUE(InsertRecord());
            Drawing[UsedCount]->kind = KindLine;
            Drawing[UsedCount]->x1 = static_cast<int16_t>(10 * i);
            Drawing[UsedCount]->y1 = 20;
        }
        // Lowering the count is what makes the rest erased: records up to UsedCount are visible,
        // those from there to AllocatedCount are erased but still held.
        UsedCount = visible;
    }

    // The tags of all held records, visible first; erased ones negated.
    static std::vector<int> Tags() {
        std::vector<int> tags;
        for (uint16_t i = 1; i <= AllocatedCount; ++i) {
            const int t = Drawing[i]->x1 / 10;
            tags.push_back(i <= UsedCount ? t : -t);
        }
        return tags;
    }
};

TEST_F(EraseTest, ModesByCount) {
    struct Step { EraseMode mode; uint16_t n; std::vector<int> after; };
    struct Case { uint16_t visible, erased; std::vector<Step> steps; const char* what; };
    // Steps run in turn on one store. A count beyond what is there is cut: hiding 25 of 3 hides 3.
    // Deleting 2 of 7 visible drops records 6 and 7, and the erased 8, 9 and 10 move down to
    // positions 6, 7 and 8, so a later restore brings them back in their old order.
    const Case cases[] = {
        {10, 0, {{EraseHide, 3, {1, 2, 3, 4, 5, 6, 7, -8, -9, -10}},
                 {EraseRestore, 1, {1, 2, 3, 4, 5, 6, 7, 8, -9, -10}},
                 {EraseRestoreAll, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}, "erase 3, restore 1, restore all"},
        {3, 0, {{EraseHide, 25, {-1, -2, -3}}, {EraseRestore, 9, {1, 2, 3}}}, "past either end"},
        {7, 3, {{EraseDelete, 2, {1, 2, 3, 4, 5, -8, -9, -10}},
                {EraseRestoreAll, 0, {1, 2, 3, 4, 5, 8, 9, 10}}}, "delete 2 keeps the erased three in order"},
        {7, 3, {{EraseDelete, 9, {-8, -9, -10}}}, "delete more than are visible"},
        {0, 2, {{EraseHide, 1, {-1, -2}}, {EraseDelete, 1, {-1, -2}}}, "nothing visible to erase or delete"},
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once per test, so it is called again here to start each case
        // on a fresh machine.
        SetUp();
        Store(c.visible, c.erased);
        for (const Step& s : c.steps) {
            EraseVectors(s.mode, s.n);
            EXPECT_EQ(Tags(), s.after) << c.what << ", mode " << s.mode << " n " << s.n;
        }
        ReleaseAll();
    }
}

TEST_F(EraseTest, DeleteReleasesTheBlocks) {
    Store(7, 3);
    const uint32_t before = MemAvail();
    EraseVectors(EraseDelete, 2);
    EXPECT_EQ(AllocatedCount, 8);
    // The erased records move down into the gap, so it is the top slots 9 and 10 that must end up
    // null, not slots 6 and 7 where the deleted records were.
    EXPECT_EQ(Drawing[9], nullptr);
    EXPECT_EQ(Drawing[10], nullptr);
    EXPECT_EQ(MemAvail(), before + 2 * BlockCost(VectorRecordSize));
}

TEST_F(EraseTest, PromptAnswers) {
    struct Case { EraseMode mode; const char* typed; uint8_t last; uint16_t used; const char* what; };
    const Case cases[] = {
        {EraseHide, "4", EnterKey, 6, "erase 4 of 10"},
        {EraseHide, "", EnterKey, 9, "an empty entry is 1"},
        {EraseHide, "12", EscKey, 10, "Esc changes nothing"},
        {EraseDelete, "3", EnterKey, 7, "delete 3"},
    };
    for (const Case& c : cases) {
        SetUp();
        Store(10, 0);
        FeedText(c.typed);
        FeedKey(c.last);
        ASSERT_EQ(RunFed([&] { EraseVectors(c.mode); }), -1) << c.what;
        EXPECT_EQ(UsedCount, c.used) << c.what;
        // Hiding keeps all 10 records held, while deleting 3 brings the held count down to 7
        // together with the visible one.
        EXPECT_EQ(AllocatedCount, c.mode == EraseDelete ? c.used : 10) << c.what;
        EXPECT_EQ(PopupDepth, 0) << c.what;
        ReleaseAll();
    }
}

TEST_F(EraseTest, PickErasesTheFirstRecordNearThePointAndAllAfterIt) {
    struct Case { int16_t x, y; uint16_t used; const char* what; };
    // Records tagged 1..6 at x 10, 20, .., 60, y 20.
    const Case cases[] = {
        {35, 25, 2, "within 5 of record 3 (x 30) and record 4 (x 40): the earlier is found"},
        {66, 20, 6, "6 pixels right of the last record: nothing"},
        {60, 14, 6, "6 pixels above the last record: nothing"},
        {60, 15, 5, "the last record alone"},
        {200, 20, 6, "no record near"},
    };
    for (const Case& c : cases) {
        SetUp();
        Store(6, 0);
        // A record is hit when its first point is at most 5 pixels away in both x and y. At (35,
        // 25) records 3 and 4 both qualify; the search stops at 3 and hides 3 to 6, leaving 2
        // visible.
        PickErase(c.x, c.y);
        EXPECT_EQ(UsedCount, c.used) << c.what;
        EXPECT_EQ(AllocatedCount, 6) << c.what;
        ReleaseAll();
    }
}

TEST_F(EraseTest, ErasedRecordsComeBackAfterANewOne) {
    Store(5, 0);
    EraseVectors(EraseHide, 2);
    ASSERT_TRUE(InsertRecord());
    // Tags divides by 10, so 990 shows up as 99. The new record took position 4, ahead of erased
    // records 4 and 5, so restoring two brings them back behind it.
    Drawing[UsedCount]->x1 = 990;
    EraseVectors(EraseRestore, 2);
    EXPECT_EQ(Tags(), (std::vector<int>{1, 2, 3, 99, 4, 5}));
}

}  // namespace
