// The input feed's pacing: how many empty polls a step waits for, and that a
// step the program never takes cannot hang the run.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "toolkit/mouse.h"

namespace {

// A step reaches the program only after three polls that found no key, both
// for the first step and for one after a key was read.
TEST(InputFeed, StepWaitsForThreeEmptyPolls) {
    StartHeadlessMachine(MachineSetup{});
    FeedKey('a');
    FeedKey('b');
    std::vector<int> emptyBefore;
    int empty = 0;
    int stop = RunFed([&] {
        for (;;) {
            if (!KeyPressed()) {
                ++empty;
                continue;
            }
            ReadKey();
            emptyBefore.push_back(empty);
            empty = 0;
        }
    });
    EXPECT_EQ(stop, 3);
    EXPECT_EQ(emptyBefore, (std::vector<int>{3, 3}));
}

// A key typed while the program polls only the mouse stays in the buffer;
// the button press after it must still arrive, and a script that ends there
// must still end the run with 3.
TEST(InputFeed, UnreadKeyHoldsNothingUp) {
    StartHeadlessMachine(MachineSetup{});
    ResetMouseLayer();
    FeedKey('x');
    FeedDown(1);
    constexpr long Guard = 200000;
    long polls = 0;
    int stop = RunFed([&] {
        do {
            ReadPointer();
        } while (PointerButtons != 1 && ++polls < Guard);
    });
    EXPECT_EQ(stop, -1);
    EXPECT_LT(polls, Guard) << "the press never arrived behind the unread key";
    EXPECT_TRUE(KeyPressed()) << "the unread key is still waiting";

    polls = 0;
    stop = RunFed([&] {
        while (++polls < Guard) ReadPointer();
    });
    EXPECT_EQ(stop, 3) << "the run did not end when the script ran out";
}

}  // namespace

namespace {

// An idle step: its first seconds are polled through a millisecond a poll,
// as the program's own time goes; beyond them a long idle is charged in
// strides, so a day of it costs a small number of polls. Either way the
// clock has gone on by the whole idle when the next step arrives.
TEST(InputFeed, LongIdleIsChargedInStridesAfterItsFirstSeconds) {
    struct Case {
        uint32_t ms;
        uint64_t minPolls, maxPolls;
    };
    const Case cases[] = {
        {500, 500, 510},
        {10000, 10000, 10010},
        {86400000, 10000, 200000},
    };
    for (const Case& c : cases) {
        StartHeadlessMachine(MachineSetup{});
        FeedKey('a');
        FeedIdle(c.ms);
        FeedKey('b');
        uint64_t polls = 0, idleFrom = 0, idleTo = 0;
        RunFed([&] {
            for (;;) {
                if (!KeyPressed()) {
                    ++polls;
                    continue;
                }
                if (ReadKey() == 'a') {
                    idleFrom = ClockMs();
                    polls = 0;
                } else {
                    idleTo = ClockMs();
                    return;
                }
            }
        });
        EXPECT_GE(polls, c.minPolls) << c.ms << " ms idle";
        EXPECT_LE(polls, c.maxPolls) << c.ms << " ms idle";
        EXPECT_GE(idleTo - idleFrom, c.ms) << "the whole idle went by";
        EXPECT_LE(idleTo - idleFrom, uint64_t{c.ms} + 20);
    }
}

}  // namespace
