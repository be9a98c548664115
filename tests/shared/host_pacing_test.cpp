// The pacing the window and the page share: the PC's clock held to the
// host's, the idle program's waits, and a button change held for the
// program's mouse poll.
#include "frontends/shared/host_pacing.h"

#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/mouse.h"

namespace {

// Steps of the clock: a poll charged (or a delay of delayMs), then the host's
// time, and what the step must leave.
struct ClockCase {
    const char* what;
    PacedClock before;
    PollKind poll;
    uint64_t hostMs;
    bool takesInput;
    int waitMs;
    PacedClock after;
};
constexpr ClockCase ClockCases[] = {
    // Before anybody can see the program its clock reads run at full speed:
    // the lead grows instead of a wait, and the reads take no input.
    {"start-up clock read ahead", {100, 0, false}, PollClock, 10, false, 0, {101, 91, false}},
    {"start-up clock read behind", {5, 0, false}, PollClock, 10, false, 0, {10, 0, false}},
    // The first wait for input paces the clock from then on.
    {"first key test", {100, 91, false}, PollKeyTest, 10, true, 0, {101, 91, true}},
    // The host ahead: the clock moves up to it.
    {"host ahead", {50, 0, true}, PollMouse, 80, true, 0, {80, 0, true}},
    // A lead of a few ms stands; a longer one is waited out, 50 ms at most.
    {"lead within the slack", {50, 0, true}, PollKeyRead, 43, true, 0, {51, 0, true}},
    {"lead past the slack", {60, 0, true}, PollKeyRead, 40, true, 21, {61, 0, true}},
    {"long lead", {500, 0, true}, PollKeyRead, 40, true, 50, {501, 0, true}},
};

bool operator==(const PacedClock& a, const PacedClock& b) {
    return a.clockMs == b.clockMs && a.hostLeadMs == b.hostLeadMs && a.paced == b.paced;
}

TEST(HostPacing, TheClockIsHeldToTheHosts) {
    for (const ClockCase& c : ClockCases) {
        PacedClock clock = c.before;
        EXPECT_EQ(ChargePollCost(clock, c.poll), c.takesInput) << c.what;
        EXPECT_EQ(ClockWaitMs(clock, c.hostMs), c.waitMs) << c.what;
        EXPECT_TRUE(clock == c.after) << c.what << ": clock " << clock.clockMs << ", lead " << clock.hostLeadMs
                                      << ", paced " << clock.paced;
    }
}

TEST(HostPacing, AnIdleProgramWaitsLongerOnlyAfterASecond) {
    IdleWaits idle;
    int polls = 0;
    while (!IdleTimeToWait(idle)) ++polls;
    EXPECT_EQ(polls, IdlePollsBeforeWait);
    int shortWaits = 0;
    while (NextIdleWaitMs(idle, PageLongIdleWaitMs) == IdleWaitMs) ++shortWaits;
    EXPECT_EQ(shortWaits, ShortWaitsBeforeLong);
    EXPECT_EQ(NextIdleWaitMs(idle, WindowLongIdleWaitMs), WindowLongIdleWaitMs);
    // News: busy again, the polls before a wait counted afresh.
    NoteHostNews(idle);
    EXPECT_FALSE(IdleTimeToWait(idle));
    EXPECT_EQ(NextIdleWaitMs(idle, PageLongIdleWaitMs), IdleWaitMs);
}

class HostPointerTest : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessMachine(MachineSetup{}); }
};

TEST_F(HostPointerTest, AButtonChangeWaitsForTheMousePollOrItsTime) {
    HostPointer p;
    EXPECT_FALSE(HoldForPoll(p, PollKeyTest, 0)) << "nothing held";
    SetHostButtons(p, LeftButton, 1000);
    EXPECT_EQ(Mouse.buttons, LeftButton) << "the driver has the change at once";
    // Keyboard polls take no input until the mouse poll has seen it...
    EXPECT_TRUE(HoldForPoll(p, PollKeyTest, 1000 + ButtonHoldMs - 1));
    // ... and that poll takes none either; the next takes input again.
    EXPECT_TRUE(HoldForPoll(p, PollMouse, 1000 + ButtonHoldMs - 1));
    EXPECT_FALSE(HoldForPoll(p, PollKeyTest, 1000 + ButtonHoldMs - 1));
    // A loop that reads only the keyboard gets input after the hold's time.
    SetHostButtons(p, 0, 2000);
    EXPECT_TRUE(HoldForPoll(p, PollKeyRead, 2000 + ButtonHoldMs - 1));
    EXPECT_FALSE(HoldForPoll(p, PollKeyRead, 2000 + ButtonHoldMs));
    // The same buttons again are no change and hold nothing.
    SetHostButtons(p, 0, 3000);
    EXPECT_FALSE(HoldForPoll(p, PollKeyRead, 3000));
}

}  // namespace
