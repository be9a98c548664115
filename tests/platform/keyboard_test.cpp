// The BIOS keyboard buffer: extended keys as two codes, a full buffer, and
// Ctrl-Break ending the program from a key poll.
#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"

namespace {

// A fresh machine for each test keeps keys and the Ctrl-Break flag from leaking into the next one.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessMachine(MachineSetup{}); }
};

TEST_F(KeyboardTest, ExtendedKeyGivesZeroThenItsScanCode) {
    ASSERT_TRUE(PushKey('a', 30));
    ASSERT_TRUE(PushExtendedKey(72));  // Up
    ASSERT_TRUE(PushKey('b', 48));
    // An extended key takes one place in the buffer although it is read as two codes, so three
    // pushes count as three.
    EXPECT_EQ(KeysWaiting(), 3);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(LastKeyScan(), 30) << "the scan code that came with the character";
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(KeysWaiting(), 2) << "the pending scan code counts as waiting";
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 72);
    EXPECT_EQ(LastKeyScan(), 72);
    EXPECT_EQ(ReadKey(), 'b');
    EXPECT_EQ(LastKeyScan(), 48);
    EXPECT_EQ(KeysWaiting(), 0);
    EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, FullBufferDropsKeysAndKeepsOrderAcrossTheWrap) {
    // Sixteen keys, A to P, fill the buffer exactly.
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(PushKey(static_cast<uint8_t>('A' + i), 0)) << "key " << i;
    EXPECT_FALSE(PushKey('!', 0)) << "a 17th key does not fit";
    EXPECT_EQ(ReadKey(), 'A');
    EXPECT_EQ(ReadKey(), 'B');
    EXPECT_TRUE(PushKey('x', 0));
    EXPECT_TRUE(PushKey('y', 0));
    EXPECT_FALSE(PushKey('z', 0));
    std::string rest;
    while (KeysWaiting() > 0) rest += static_cast<char>(ReadKey());
    // Two reads freed two places, so C to P is followed by x and y, sixteen keys again.
    EXPECT_EQ(rest, "CDEFGHIJKLMNOPxy");
}

TEST_F(KeyboardTest, ReadKeyWaitsForTheFedKey) {
    FeedIdle(50);
    FeedKey('q');
    uint8_t got = 0;
    // RunFed gives -1 when the function returns by itself, and the exit code when the program
    // halts. The key is fed after an idle spell, so ReadKey has to wait for it.
    EXPECT_EQ(RunFed([&] { got = ReadKey(); }), -1);
    EXPECT_EQ(got, 'q');
}

TEST_F(KeyboardTest, CtrlBreakHaltsWith255AtTheNextPollOnce) {
    RaiseCtrlBreak();
    EXPECT_EQ(KeysWaiting(), 0) << "Ctrl-Break never enters the buffer";
    EXPECT_EQ(RunFed([] { KeyPressed(); }), 255);
    EXPECT_EQ(RunFed([] { KeyPressed(); }), -1) << "the flag is cleared by the halt";

    // While the program waits in a key read.
    FeedIdle(10);
    // The break is raised from the feed, once ReadKey is already waiting on an empty buffer.
    FeedCall([] { RaiseCtrlBreak(); });
    EXPECT_EQ(RunFed([] { ReadKey(); }), 255);
}

TEST_F(KeyboardTest, AltKeyScanCodes) {
    struct Case { char c; uint8_t scan; };
    // Either letter case is accepted, the digit 0 follows 9, and characters without an Alt code
    // give 0.
    const Case cases[] = {{'q', 16}, {'X', 45}, {'a', 30}, {'m', 50}, {'z', 44},
                          {'1', 120}, {'9', 128}, {'0', 129}, {'-', 0}, {' ', 0}};
    for (const Case& k : cases) EXPECT_EQ(AltKeyScan(k.c), k.scan) << "Alt-" << k.c;
}

}  // namespace
