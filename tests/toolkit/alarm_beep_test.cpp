// The alarm beep: its two tones, their lengths and the silence after them.
#include "toolkit/alarm_beep.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontends/headless/input_feed.h"

namespace {

TEST(AlarmBeepTest, FallsFrom800To600Hz) {
    StartHeadlessMachine(MachineSetup{});
    const uint64_t start = VirtualNowMs();
    AlarmBeep();
    const std::vector<ToneChange>& tones = ToneHistory();
    ASSERT_EQ(tones.size(), 3u);
    EXPECT_EQ(tones[0].hz, 800u);
    EXPECT_EQ(tones[1].hz, 600u);
    EXPECT_EQ(tones[2].hz, 0u);
    EXPECT_EQ(tones[1].atMs - tones[0].atMs, 150u);
    EXPECT_EQ(tones[2].atMs - tones[1].atMs, 100u);
    EXPECT_EQ(VirtualNowMs() - start, 250u);
}

}  // namespace
