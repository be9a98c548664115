// The line editor: accepted characters by kind, the maximum and its beep,
// Backspace, Enter and Esc, ignored extended keys, the cursor, and the small
// key operations beside it.
#include "toolkit/line_input.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "state/editor_state.h"
#include "support/screen_readers.h"
#include "toolkit/mouse.h"

namespace {

constexpr uint8_t Esc = EscKey, Enter = EnterKey, Backspace = BackspaceKey;
constexpr uint8_t ScanLeft = 75, ScanHome = 71, ScanF1 = 59, ScanUp = 72;
constexpr int16_t X = 40, Y = 60;
constexpr int16_t Text = 15, Back = 1;

class LineInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadlessMachine(MachineSetup{});
        ResetMouseLayer();
        ResetEditorState();  // the parts of the editor reset this floor stands on
        ResetPointerState();
        int driver = DriverEgaVga, mode = ModeVgaLo;
        RegisterBGIdriver(driver);
        InitGraph(driver, mode, "");
        BlinkPeriod = 10;
        // The field's background, so erasures can be told from untouched screen.
        SetFillStyle(SolidFill, Back);
        SetColor(Back);
        for (int y = 50; y < 80; ++y) Line(0, y, 639, y);
    }

    std::string Run(int kind, int maximum, uint8_t cursorOn = 0) {
        std::string result = "(no result)";
        EXPECT_EQ(RunFed([&] { result = InputLine(X, Y, Text, Back, kind, maximum, cursorOn); }), -1)
            << "the editor did not end";
        EXPECT_EQ(FeedPending(), 0u) << "input left unread";
        return result;
    }

    // True when the 8x8 cell at screen (x, y) shows ch in the text colour on the field colour.
    static bool CellShows(int x, int y, char ch) { return TextShown(x, y, std::string(1, ch), Text, Back); }
};

TEST_F(LineInputTest, EachKindAcceptsItsCharactersOnly) {
    struct Case { int kind; const char* typed; const char* result; };
    const Case cases[] = {
        {InputDigits, "a1 b2-3.", "123"},
        {InputText, "Hi {x}|~ z.Z", "Hi x z.Z"},
        {InputFileName, "AMP.1 z", "AMP1 z"},
        {3, "abc12", ""},            // a kind of no characters still ends on Enter
    };
    for (const Case& c : cases) {
        SetUp();
        FeedText(c.typed);
        FeedKey(Enter);
        EXPECT_EQ(Run(c.kind, 40), c.result) << "kind " << c.kind << " typing \"" << c.typed << "\"";
        EXPECT_EQ(Beeps(), 0) << "ignored characters do not beep";
    }
}

TEST_F(LineInputTest, MaximumIsClampedAndTheExtraCharacterBeeps) {
    struct Case { int maximum; size_t accepted; };
    const Case cases[] = {{20, 20}, {0, 1}, {-5, 1}, {100, 80}, {80, 80}};
    for (const Case& c : cases) {
        SetUp();
        FeedText(std::string(c.accepted + 1, 'k'));
        FeedKey(Enter);
        EXPECT_EQ(Run(InputText, c.maximum), std::string(c.accepted, 'k')) << "maximum " << c.maximum;
        EXPECT_EQ(Beeps(), 1) << "maximum " << c.maximum;
    }
}

TEST_F(LineInputTest, RefusedCharacterIsNotShownAndBackspaceRemovesTheLast) {
    FeedText("abcdefghijklmnopqrst");     // 20 characters
    FeedKey('U');                          // refused
    FeedCall([] {
        EXPECT_TRUE(CellShows(X + 19 * 8, Y, 't'));
        EXPECT_TRUE(CellShows(X + 20 * 8, Y, ' ')) << "the refused U was drawn";
    });
    FeedKey(Backspace);
    FeedKey('V');
    FeedKey(Enter);
    EXPECT_EQ(Run(InputText, 20), "abcdefghijklmnopqrsV");
    EXPECT_TRUE(CellShows(X + 19 * 8, Y, 'V'));
}

TEST_F(LineInputTest, BackspaceErasesANineByNineBlock) {
    SetColor(7);
    PutPixel(X + 16, Y + 8, 7);   // inside the 9x9 block of the second cell
    PutPixel(X + 17, Y + 8, 7);   // just outside it
    PutPixel(X + 12, Y + 9, 7);   // below it
    FeedKey(Backspace);            // nothing to erase yet
    FeedText("MW");
    FeedKey(Backspace);
    FeedKey(Enter);
    EXPECT_EQ(Run(InputText, 10), "M");
    EXPECT_TRUE(CellShows(X, Y, 'M'));
    for (int j = 0; j <= 8; ++j)
        for (int i = 0; i <= 8; ++i)
            EXPECT_EQ(ScreenPixel(X + 8 + i, Y + j), Back) << "block pixel " << i << "," << j;
    EXPECT_EQ(ScreenPixel(X + 17, Y + 8), 7) << "right of the block";
    EXPECT_EQ(ScreenPixel(X + 12, Y + 9), 7) << "below the block";
}

TEST_F(LineInputTest, EnterEscAndTheMarker) {
    struct Case { const char* typed; uint8_t end; const char* result; };
    const Case cases[] = {
        {"", Enter, ""},
        {"abc", Esc, "^ESC^"},
        {"", Esc, "^ESC^"},
        {"^ESC^", Enter, "^ESC^"},
    };
    for (const Case& c : cases) {
        SetUp();
        FeedText(c.typed);
        FeedKey(c.end);
        EXPECT_EQ(Run(InputText, 20), c.result) << "\"" << c.typed << "\" then " << int(c.end);
    }
    EXPECT_STREQ(EscapeMarker, "^ESC^");
}

TEST_F(LineInputTest, ExtendedKeysAreIgnoredWhole) {
    // Home's scan code 71 is "G" and Left's 75 is "K": neither may be typed.
    FeedKey('a');
    FeedKey(0, ScanLeft);
    FeedKey(0, ScanHome);
    FeedKey(0, ScanF1);
    FeedKey('b');
    FeedKey(Enter);
    EXPECT_EQ(Run(InputText, 20), "ab");
    EXPECT_EQ(KeysWaiting(), 0);
}

TEST_F(LineInputTest, KeysTypedBeforeTheCallAreDiscarded) {
    PushKey('x', 0);
    PushKey(Enter, 0);
    FeedText("ok");
    FeedKey(Enter);
    EXPECT_EQ(Run(InputText, 20), "ok");
}

TEST_F(LineInputTest, CursorBlinksWhenIdleAndIsGoneAtTheEnd) {
    SetColor(4);
    SetLineStyle(DashedLn, 0, ThickWidth);
    FeedKey('a');
    FeedIdle(50);
    FeedCall([] {
        // After "a" the cursor sits under the second cell.
        EXPECT_EQ(ScreenPixel(X + 8, Y + 7), Text) << "underline";
        EXPECT_EQ(ScreenPixel(X + 16, Y), Text) << "bar at the cell's right edge";
    });
    FeedKey(Enter);
    EXPECT_EQ(Run(InputText, 20, 1), "a");
    EXPECT_EQ(ScreenPixel(X + 8, Y + 7), Back) << "the cursor is hidden on leaving";
    EXPECT_EQ(ScreenPixel(X + 16, Y), Back);
    EXPECT_EQ(GetColor(), 4) << "kernel colour restored";
    LineSettingsType ls;
    GetLineSettings(ls);
    EXPECT_EQ(ls.lineStyle, DashedLn);
    EXPECT_EQ(ls.thickness, ThickWidth);
}

TEST_F(LineInputTest, WithoutCursorNothingBlinksOrPauses) {
    FeedIdle(3000);
    FeedCall([] {
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 9; ++i) EXPECT_EQ(ScreenPixel(X + i, Y + j), Back) << i << "," << j;
    });
    FeedKey(Enter);
    EXPECT_EQ(Run(InputText, 20, 0), "");
}

TEST_F(LineInputTest, KeyReadingTakesExtendedKeysInTwoCodes) {
    PushKey(0, ScanUp);
    PushKey('q', 0);
    uint8_t code = 0xFF;
    ReadKeyCode(code);
    EXPECT_EQ(code, 0);
    ReadKeyCode(code);
    EXPECT_EQ(code, ScanUp);
    ReadKeyCode(code);
    EXPECT_EQ(code, 'q');

    // WaitKey takes an extended key whole: its scan code must not be left
    // for the next reader, which would take it for a plain character.
    PushKey(0, ScanUp);
    PushKey('q', 0);
    WaitKey();
    ReadKeyCode(code);
    EXPECT_EQ(code, 'q');

    PushKey('a', 0);
    PushKey(0, ScanUp);
    FlushKeys();
    EXPECT_EQ(KeysWaiting(), 0);
    FlushKeys();   // returns at once with nothing waiting
}

TEST_F(LineInputTest, UpperCaseChangesOnlyLetters) {
    std::string text = "amp1.sch {z}~ \xE4";
    UpperCaseText(text);
    EXPECT_EQ(text, "AMP1.SCH {Z}~ \xE4");
}

TEST_F(LineInputTest, BlinkPeriodIsCalibratedFromTheClock) {
    BlinkPeriod = 0;
    CalibrateBlink();
    // About 90 passes of a 10 ms wait plus a clock read fit into a second.
    EXPECT_GE(BlinkPeriod, 8);
    EXPECT_LE(BlinkPeriod, 10);
}

}  // namespace
