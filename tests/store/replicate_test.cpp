// Replicate: the copies of the records after the mark, their offsets, page
// stamps and place in the store, the dialog's three questions and the limits
// that end the copying.
#include "store/replicate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontends/headless/input_feed.h"
#include "platform/key_codes.h"
#include "state/editor_state.h"
#include "store/vector_store.h"
#include "support/store_machine.h"
#include "toolkit/popup.h"

namespace {

// Each test starts from the same store: twelve records with the mark at 10, so what gets copied is
// one circle and one line, two kinds that move by different points. Every set of copies is laid
// down in that order, circle then line, and the index sums in the tests rest on it.
class ReplicateTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStoreMachine(false);
        SetFeedExhaustLimit(4000);
    }
    void TearDown() override { ReleaseAll(); }

    // Ten plain records, then a circle at (300, 60) and a line (310, 70)-(330, 90)
    // as records 11 and 12, with the mark at 10.
    static void Store() {
        // InsertRecord leaves UsedCount at the new record and Drawing counts from 1, so record i
        // gets x1 = i. Records 11 and 12 are then turned into the circle and the line.
        for (int i = 1; i <= 12; ++i) {
            ASSERT_TRUE(InsertRecord());
            VectorRecord& r = *Drawing[UsedCount];
            r.kind = KindRectangle;
            r.x1 = static_cast<int16_t>(i);
        }
        VectorRecord& c = *Drawing[11];
        c.kind = KindCircle;
        c.x1 = 300;
        c.y1 = 60;
        c.x2 = 7;   // not a point of a circle: it stays as it is
        c.radius = 22;
        c.colour = 5;
        VectorRecord& l = *Drawing[12];
        l.kind = KindLine;
        l.x1 = 310;
        l.y1 = 70;
        l.x2 = 330;
        l.y2 = 90;
        ReplicateMark = 10;
    }
};

TEST_F(ReplicateTest, ThreeTimesToTheRight) {
    Store();
    EXPECT_EQ(ReplicateRecords('R', 3, 20), 6);
    ASSERT_EQ(UsedCount, 18);
    for (int t = 1; t <= 3; ++t) {
        // The sets follow the twelve originals: set 1 is records 13 and 14, set 3 is records 17
        // and 18.
        const VectorRecord& c = *Drawing[10 + 2 * t + 1];
        const VectorRecord& l = *Drawing[10 + 2 * t + 2];
        EXPECT_EQ(c.kind, KindCircle) << "set " << t;
        EXPECT_EQ(+c.x1, 300 + 20 * t) << "set " << t << ": a circle moves by its centre";
        EXPECT_EQ(+c.y1, 60);
        EXPECT_EQ(+c.x2, 7) << "set " << t << ": and only by it";
        EXPECT_EQ(+c.radius, 22);
        EXPECT_EQ(+c.colour, 5);
        EXPECT_EQ(+l.x1, 310 + 20 * t) << "set " << t << ": a line moves at both ends";
        EXPECT_EQ(+l.x2, 330 + 20 * t);
        EXPECT_EQ(+l.y2, 90);
        // For set 3, 360 / 160 is 2, so the column is 3.
        EXPECT_EQ(+c.pageCol, 1 + (300 + 20 * t) / 160) << "set " << t << ": stamped with its first point's page";
    }
    EXPECT_EQ(ReplicateMark, 10) << "the mark stays";
}

TEST_F(ReplicateTest, DirectionsPagesAndEdges) {
    struct Case { char dir; int times, step; int16_t x1, y1; uint16_t col, row; uint16_t made; const char* what; };
    const Case cases[] = {
        {'U', 1, 100, 300, -40, 2, 1, 2, "up past the sheet's top: page row 1"},
        {'D', 2, 500, 300, 1060, 2, 22, 4, "down two sets of 500"},
        {'L', 1, 0, 300, 60, 2, 2, 2, "pixels 0 stack the copies"},
        {'R', 0, 20, 0, 0, 0, 0, 0, "times 0 makes no copies"},
        {'R', 99, 999, 32268, 60, 26, 2, 64, "the copying ends before a point would leave the 16-bit range"},
    };
    // The expected pages fit x / 160 + 1 and y / 50 + 1: y = 1060 gives row 22. For x = 32268 that
    // would be column 202, but the stamp stops at 26. That case ends after 32 sets, because the
    // circle of set 33 would be at 300 + 33 * 999 = 33267, above 32767.
    for (const Case& c : cases) {
        // The fixture runs SetUp once per test, so each case restarts the machine itself; the
        // counts below need a store with nothing left from the case before.
        SetUp();
        Store();
        const int beeps = Beeps();
        EXPECT_EQ(ReplicateRecords(c.dir, c.times, c.step), c.made) << c.what;
        ASSERT_EQ(UsedCount, 12 + c.made) << c.what;
        // Without copies, UsedCount - 1 would be the original circle and not a copy.
        if (c.made == 0) continue;
        const VectorRecord& last = *Drawing[UsedCount - 1];   // the last set's circle
        EXPECT_EQ(+last.x1, c.x1) << c.what;
        EXPECT_EQ(+last.y1, c.y1) << c.what;
        EXPECT_EQ(+last.pageCol, c.col) << c.what;
        EXPECT_EQ(+last.pageRow, c.row) << c.what;
        EXPECT_EQ(Beeps() > beeps, c.times == 99) << c.what;
        ReleaseAll();
    }
}

TEST_F(ReplicateTest, CopiesGoBeforeErasedRecordsAndStopWhenTheStoreIsFull) {
    Store();
    // Lowering UsedCount erases: record 12 stays allocated but lies past the used ones. The copies
    // go in at 12 and 13 and push the line to 14.
    UsedCount = 11;              // record 12 erased
    ReplicateMark = 10;          // the circle alone
    EXPECT_EQ(ReplicateRecords('R', 2, 10), 2);
    EXPECT_EQ(UsedCount, 13);
    EXPECT_EQ(AllocatedCount, 14);
    EXPECT_EQ(+Drawing[12]->x1, 310) << "the first copy";
    EXPECT_EQ(Drawing[14]->kind, KindLine) << "the erased line stays behind the copies";

    SetUp();
    Store();
    // Three places are free after the twelve records. Set 1 takes two and the circle of set 2 the
    // last, so the line of set 2 is refused and that set stays half copied.
    VectorCapacity = 15;
    const int beeps = Beeps();
    EXPECT_EQ(ReplicateRecords('D', 5, 10), 3) << "a refused insertion ends the copying";
    EXPECT_EQ(AllocatedCount, 15);
    EXPECT_GT(Beeps(), beeps);
}

TEST_F(ReplicateTest, DialogAsksDirectionTimesAndPixels) {
    // The direction is a single key without Enter, while times and pixels are typed numbers ended
    // by Enter.
    struct Case { std::string keys; uint16_t used; const char* what; };
    const Case cases[] = {
        {"xr3\r20\r", 18, "an unknown key is passed over; r, 3 times, 20 pixels"},
        {"d\r5\r", 12, "an empty times entry makes no copies"},
        {"\x1b", 12, "Esc at the direction"},
        {"u2\x1b", 12, "Esc at the times"},
        {"u2\r3\x1b", 12, "Esc at the pixels"},
    };
    for (const Case& c : cases) {
        SetUp();
        Store();
        FeedText(c.keys);
        ASSERT_EQ(RunFed(Replicate), -1) << c.what;
        EXPECT_EQ(UsedCount, c.used) << c.what;
        EXPECT_EQ(PopupDepth, 0) << c.what;
        // Record 18 is the line of set 3, moved by 3 * 20 pixels.
        if (c.used == 18) {
            EXPECT_EQ(+Drawing[18]->x1, 310 + 60) << c.what;
        }
        ReleaseAll();
    }
}

}  // namespace
