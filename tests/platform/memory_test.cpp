// The memory budget: block costs, zeroed blocks, and heap overflow as
// run-time error 203 at the caller.
#include <gtest/gtest.h>

#include <cstring>

#include "frontends/headless/input_feed.h"
#include "platform/memory.h"
#include "platform/process.h"

namespace {

class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessMachine(MachineSetup{}); }
};

TEST_F(MemoryTest, BlocksCostTheirSizeRoundedUpToEight) {
    struct Case { uint32_t n, cost; };
    // 9 rounds up to 16 and 28 to 32, while 8 stays 8. A request for 0 costs nothing but must
    // still return a non-null pointer.
    const Case cases[] = {{0, 0}, {1, 8}, {8, 8}, {9, 16}, {28, 32}, {6879, 6880}};
    for (const Case& c : cases) {
        ResetMemory(10000);
        void* p = GetMem(c.n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(MemAvail(), 10000 - c.cost) << "GetMem(" << c.n << ")";
        // FreeMem is told the size asked for, not the rounded one, and must give back the rounded
        // cost.
        FreeMem(p, c.n);
        EXPECT_EQ(MemAvail(), 10000u) << "FreeMem(" << c.n << ")";
    }
}

TEST_F(MemoryTest, BlocksComeZeroed) {
    auto* p = static_cast<unsigned char*>(GetMem(64));
    unsigned char zero[64] = {};
    EXPECT_EQ(std::memcmp(p, zero, 64), 0);
    FreeMem(p, 64);
}

TEST_F(MemoryTest, AskingForMoreThanIsFreeIsRunTimeError203AtTheCaller) {
    // 95 rounds up to 96, so the first block uses the budget to the last byte.
    ResetMemory(96);
    void* p = nullptr;
    EXPECT_EQ(RunFed([&] { p = GetMem(95); }), -1) << "a block that just fits";
    EXPECT_EQ(MemAvail(), 0u);
    int line = 0;
    // The assignment and the call must stay on one source line, because __LINE__ has to match the
    // line recorded for GetMem.
    EXPECT_EQ(RunFed([&] { line = __LINE__; GetMem(1); }), 203);
    EXPECT_TRUE(Process.errorSet);
    EXPECT_EQ(Process.runtimeError, 203);
    EXPECT_EQ(Process.errorOffset, line) << "the offset is the calling line";
    uint16_t segment = Process.errorSegment;
    // A different line of the same file: the offset may change, the segment may not.
    EXPECT_EQ(RunFed([] { GetMem(2); }), 203);
    EXPECT_EQ(Process.errorSegment, segment) << "one source file, one segment";
    EXPECT_EQ(MemAvail(), 0u) << "a refused block costs nothing";
    FreeMem(p, 95);

    ResetMemory(1000000);
    // In 32 bits FFFFFFFFh + 7 wraps to 6, which rounds down to a cost of 0. A check on that cost
    // alone would grant the block.
    EXPECT_EQ(RunFed([] { GetMem(0xFFFFFFFFu); }), 203) << "a size whose cost wraps round";
}

}  // namespace
