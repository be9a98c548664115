// The yes/no waits.
#include "toolkit/yes_no.h"

#include <gtest/gtest.h>

#include <functional>

#include "frontends/headless/input_feed.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "toolkit/mouse.h"

namespace {

constexpr uint8_t Esc = EscKey;
// An arrow key arrives as code 0 followed by this one. As a plain character 72 would be "H", so a
// wait has to take both codes together.
constexpr uint8_t ScanUp = 72;

// The reset order follows the mouse tests, with the pointer area added because AskYesNo also
// listens to the buttons.
class YesNoTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadlessMachine(MachineSetup{});
        ResetMouseLayer();
        ResetEditorState();  // the parts of the editor reset this floor stands on
        ResetPointerState();
        ResetPointerArea();
    }

    // Runs the wait over the queued input; fails the test when it did not answer.
    bool Ask(bool (*wait)()) {
        // False is also a valid answer, so a wait that never returned would look like "no". The
        // check on RunFed's -1 tells the two apart.
        bool answer = false;
        EXPECT_EQ(RunFed([&] { answer = wait(); }), -1) << "the wait did not answer";
        return answer;
    }
};

TEST_F(YesNoTest, AskYesNoTakesLettersOfEitherCaseAndSingleButtons) {
    // The keyChar field is what KeyChar must hold afterwards: the letter as typed, in its own
    // case, or 0 when a button answered.
    struct Case { const char* what; std::function<void()> feed; bool yes; uint8_t keyChar; };
    const Case cases[] = {
        {"Y", [] { FeedKey('Y'); }, true, 'Y'},
        {"y", [] { FeedKey('y'); }, true, 'y'},
        {"N", [] { FeedKey('N'); }, false, 'N'},
        {"n", [] { FeedKey('n'); }, false, 'n'},
        {"left button", [] { FeedDown(1); }, true, 0},
        {"right button", [] { FeedDown(2); }, false, 0},
        {"Esc, arrow and x ignored, then n", [] { FeedKey(Esc); FeedKey(0, ScanUp); FeedKey('x'); FeedKey('n'); },
         false, 'n'},
        {"middle button ignored, then y", [] { FeedDown(4); FeedUp(4); FeedKey('y'); }, true, 'y'},
        {"two buttons together ignored, then right alone", [] { FeedDown(3); FeedUp(1); }, false, 0},
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once per test, not per case. Without this call a button still
        // held from one case, such as the left one, would carry over into the next.
        SetUp();
        // A value no case expects, so that the 0 after a mouse answer is known to have been
        // written by the wait.
        KeyChar = 'Q';
        c.feed();
        EXPECT_EQ(Ask(AskYesNo), c.yes) << c.what;
        EXPECT_EQ(KeyChar, c.keyChar) << c.what;
        EXPECT_EQ(KeysWaiting(), 0) << c.what << ": an extended key's second code must be taken too";
    }
}

// PushKey fills the keyboard buffer before the wait starts, while FeedKey delivers during it. The
// wait must empty the buffer first; otherwise the early "y" would answer and give true.
TEST_F(YesNoTest, KeysTypedBeforeTheQuestionDoNotAnswerIt) {
    PushKey('y', 0);
    PushKey('Y', 0);
    FeedKey('n');
    EXPECT_FALSE(Ask(AskYesNo));

    PushKey('y', 0);
    FeedKey('n');
    EXPECT_FALSE(Ask(AskYesNoKeys));
}

// Esc means "no" here, whereas AskYesNo ignores it and goes on waiting. Buttons have no effect in
// this wait.
TEST_F(YesNoTest, AskYesNoKeysTakesOnlyTheKeyboard) {
    struct Case { const char* what; std::function<void()> feed; bool yes; };
    const Case cases[] = {
        {"y", [] { FeedKey('y'); }, true},
        {"Y", [] { FeedKey('Y'); }, true},
        {"n", [] { FeedKey('n'); }, false},
        {"N", [] { FeedKey('N'); }, false},
        {"Esc", [] { FeedKey(Esc); }, false},
        {"arrow, q and a click ignored, then y", [] { FeedKey(0, ScanUp); FeedKey('q'); FeedDown(1); FeedKey('y'); },
         true},
    };
    for (const Case& c : cases) {
        SetUp();
        KeyChar = 'Q';
        c.feed();
        EXPECT_EQ(Ask(AskYesNoKeys), c.yes) << c.what;
        // Unlike AskYesNo, this wait leaves the shared KeyChar alone, so the preset "Q" must
        // survive each answer.
        EXPECT_EQ(KeyChar, 'Q') << c.what << ": KeyChar is not written";
    }
}

}  // namespace
