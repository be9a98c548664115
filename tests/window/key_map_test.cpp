// The window's keyboard: SDL key presses become the (character, scan code)
// pairs the BIOS puts into the type-ahead buffer, text input becomes code
// page 437 characters, and an Alt or Ctrl chord never also types its letter.
#include "frontends/window/key_map.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

#include <string>
#include <vector>

namespace {

// Checks how the window turns host keyboard input into type-ahead entries, one table of cases per
// rule. Key presses go through MapKeyDown, whose result holds an action, a character and scan
// code, and a chord flag. Text input is decoded byte by byte into code page 437 characters. The
// two paths meet in Buffered, where a ChordText carried from one input to the next decides whether
// text following a press is typed or dropped. One test also holds the window's codes against those
// LookUpKeyName gives for the replay's key names.
constexpr uint16_t None = KMOD_NONE;
// Shift, Ctrl and Alt are the left-hand keys only. The rows for right Alt-X and right Ctrl-C name
// KMOD_RALT and KMOD_RCTRL themselves, so a mapping that looked at the left bit alone fails there.
constexpr uint16_t Shift = KMOD_LSHIFT;
constexpr uint16_t Ctrl = KMOD_LCTRL;
constexpr uint16_t Alt = KMOD_LALT;
constexpr uint16_t NumLock = KMOD_NUM;

// One press and the exact pair it must give. A ch of 0 marks a key known by its scan code alone,
// as F1 is by 59; the name is only printed when a check fails.
struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    uint16_t mod;
    uint8_t ch, scan;
};

// Keys with a fixed BIOS code, written out as the BIOS gives them.
constexpr KeyCase FixedKeys[] = {
    {"Enter", SDLK_RETURN, None, 13, 28},
    {"keypad Enter", SDLK_KP_ENTER, None, 13, 28},
    {"Esc", SDLK_ESCAPE, None, 27, 1},
    {"Backspace", SDLK_BACKSPACE, None, 8, 14},
    {"Tab", SDLK_TAB, None, 9, 15},
    {"Shift-Tab", SDLK_TAB, Shift, 0, 15},
    {"F1", SDLK_F1, None, 0, 59},
    {"F5", SDLK_F5, None, 0, 63},
    {"F10", SDLK_F10, None, 0, 68},
    {"F11", SDLK_F11, None, 0, 133},
    {"F12", SDLK_F12, None, 0, 134},
    {"Shift-F1", SDLK_F1, Shift, 0, 84},
    {"Shift-F10", SDLK_F10, Shift, 0, 93},
    {"Ctrl-F1", SDLK_F1, Ctrl, 0, 94},
    {"Ctrl-F10", SDLK_F10, Ctrl, 0, 103},
    {"Alt-F1", SDLK_F1, Alt, 0, 104},
    {"Alt-F10", SDLK_F10, Alt, 0, 113},
    {"Alt wins over Ctrl and Shift on F2", SDLK_F2, Alt | Shift, 0, 105},
    {"Home", SDLK_HOME, None, 0, 71},
    {"Up", SDLK_UP, None, 0, 72},
    {"PgUp", SDLK_PAGEUP, None, 0, 73},
    {"Left", SDLK_LEFT, None, 0, 75},
    {"Right", SDLK_RIGHT, None, 0, 77},
    {"End", SDLK_END, None, 0, 79},
    {"Down", SDLK_DOWN, None, 0, 80},
    {"PgDn", SDLK_PAGEDOWN, None, 0, 81},
    {"Ins", SDLK_INSERT, None, 0, 82},
    {"Del", SDLK_DELETE, None, 0, 83},
    {"Shift-Left is Left", SDLK_LEFT, Shift, 0, 75},
    {"Ctrl-Left", SDLK_LEFT, Ctrl, 0, 115},
    {"Ctrl-Right", SDLK_RIGHT, Ctrl, 0, 116},
    {"Ctrl-End", SDLK_END, Ctrl, 0, 117},
    {"Ctrl-PgDn", SDLK_PAGEDOWN, Ctrl, 0, 118},
    {"Ctrl-Home", SDLK_HOME, Ctrl, 0, 119},
    {"Ctrl-PgUp", SDLK_PAGEUP, Ctrl, 0, 132},
    {"Ctrl-Up has no code of its own", SDLK_UP, Ctrl, 0, 72},
    {"keypad 7 without Num Lock is Home", SDLK_KP_7, None, 0, 71},
    {"keypad 3 without Num Lock is PgDn", SDLK_KP_3, None, 0, 81},
    {"keypad 4 with Ctrl is Ctrl-Left", SDLK_KP_4, Ctrl, 0, 115},
    {"keypad . without Num Lock is Del", SDLK_KP_PERIOD, None, 0, 83},
    {"Alt-1", SDLK_1, Alt, 0, 120},
    {"Alt-5", SDLK_5, Alt, 0, 124},
    {"Alt-9", SDLK_9, Alt, 0, 128},
    {"Alt-0", SDLK_0, Alt, 0, 129},
    {"Alt-minus", SDLK_MINUS, Alt, 0, 130},
    {"Alt-equals", SDLK_EQUALS, Alt, 0, 131},
    {"right Alt-X", SDLK_x, KMOD_RALT, 0, 45},
    {"Alt-Shift-X", SDLK_x, Alt | Shift, 0, 45},
    {"right Ctrl-C", SDLK_c, KMOD_RCTRL, 3, 46},
    {"Ctrl-Shift-Z types Ctrl-Y, the redo", SDLK_z, Ctrl | Shift, 25, 21},
    {"Ctrl-Shift-Y is Ctrl-Y", SDLK_y, Ctrl | Shift, 25, 21},
    {"Ctrl-M is not Enter: the M key's scan code", SDLK_m, Ctrl, 13, 50},
};

// The checks are EXPECTs, so one wrong row does not hide the rows after it. The chord flag is not
// looked at here.
TEST(WindowKeyMap, KeysWithAFixedBiosCode) {
    for (const KeyCase& k : FixedKeys) {
        MappedKey m = MapKeyDown(k.sym, k.mod);
        EXPECT_EQ(m.action, KeyTyped) << k.name;
        EXPECT_EQ(m.ch, k.ch) << k.name;
        EXPECT_EQ(m.scan, k.scan) << k.name;
    }
}

// The letter keys in keyboard order with the scan codes of their rows:
// Q..P from 16, A..L from 30, Z..M from 44.
struct LetterRow {
    // A letter's place in the string is its distance from firstScan, so the order must stay that
    // of the keyboard: 'e' is at index 2 of the first row and gets 16 + 2 = 18.
    const char* letters;
    uint8_t firstScan;
};
constexpr LetterRow LetterRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};

// Builds the expected codes from the row tables instead of listing them: the scan code comes from
// the key's place, the Ctrl character from the alphabet. Both chords of a letter must share one
// scan code and differ in the character.
TEST(WindowKeyMap, AltAndCtrlLettersGiveTheBiosCodesOfTheirKeys) {
    int seen = 0;
    for (const LetterRow& row : LetterRows) {
        for (int i = 0; row.letters[i] != '\0'; ++i) {
            const char letter = row.letters[i];
            // SDL's keycode for a letter key is the lower-case ASCII character, so the cast is
            // enough as long as the rows are written in lower case.
            const auto sym = static_cast<SDL_Keycode>(letter);
            // For 'c', index 2 of the last row, this is 44 + 2 = 46, the same code the right
            // Ctrl-C row of FixedKeys spells out.
            const uint8_t scan = static_cast<uint8_t>(row.firstScan + i);
            MappedKey alt = MapKeyDown(sym, Alt);
            EXPECT_EQ(alt.action, KeyTyped) << "Alt-" << letter;
            EXPECT_EQ(alt.ch, 0) << "Alt-" << letter;
            EXPECT_EQ(alt.scan, scan) << "Alt-" << letter;
            // The press has already put its code into the buffer, so the flag must be set to have
            // the letter's own text dropped when SDL sends it as well.
            EXPECT_TRUE(alt.chord) << "Alt-" << letter;

            MappedKey ctrl = MapKeyDown(sym, Ctrl);
            EXPECT_EQ(ctrl.action, KeyTyped) << "Ctrl-" << letter;
            // Ctrl-A is 1 and Ctrl-Z is 26. Ctrl-M gives 13, the character of Enter, and only its
            // scan code of 50 against 28 tells the two apart.
            EXPECT_EQ(ctrl.ch, letter - 'a' + 1) << "Ctrl-" << letter;
            EXPECT_EQ(ctrl.scan, scan) << "Ctrl-" << letter;
            EXPECT_TRUE(ctrl.chord) << "Ctrl-" << letter;
            ++seen;
        }
    }
    // The rows hold 10, 9 and 7 letters. A letter lost from a row would otherwise just go
    // untested.
    EXPECT_EQ(seen, 26);
}

// The action and the chord flag are separate answers: plain A and Alt-comma are both KeyIgnored,
// but only Alt-comma also drops the text that follows.
struct OtherCase {
    const char* name;
    SDL_Keycode sym;
    uint16_t mod;
    KeyAction action;
    bool chord;
};

// Keys that put nothing into the buffer themselves, and whether the text
// input SDL may send with them is dropped (chord) or typed.
constexpr OtherCase OtherKeys[] = {
    {"plain letter: its text types it", SDLK_a, None, KeyIgnored, false},
    {"Shift letter: its text types it", SDLK_a, Shift, KeyIgnored, false},
    {"plain digit", SDLK_7, None, KeyIgnored, false},
    {"keypad 7 with Num Lock: its text types 7", SDLK_KP_7, NumLock, KeyIgnored, false},
    {"AltGr as Ctrl+Alt on a letter types the layout's character", SDLK_q, Ctrl | Alt, KeyIgnored, false},
    {"AltGr as Ctrl+Alt on a digit", SDLK_2, Ctrl | Alt, KeyIgnored, false},
    {"AltGr as Ctrl+Alt on minus", SDLK_MINUS, Ctrl | Alt, KeyIgnored, false},
    {"AltGr as Alt with Mode", SDLK_q, Alt | KMOD_MODE, KeyIgnored, false},
    {"Alt-comma types nothing", SDLK_COMMA, Alt, KeyIgnored, true},
    {"plain layout letter (German u umlaut): its text types it", 0xFC, None, KeyIgnored, false},
    {"Alt with a layout letter types nothing", 0xFC, Alt, KeyIgnored, true},
    {"Ctrl with a layout letter types nothing", 0xE9, Ctrl, KeyIgnored, true},
    {"AltGr as Ctrl+Alt on a layout key (German sharp s gives a backslash)", 0xDF, Ctrl | Alt, KeyIgnored, false},
    {"Alt with keypad 7 under Num Lock types nothing", SDLK_KP_7, Alt | NumLock, KeyIgnored, true},
    {"Ctrl with keypad plus types nothing", SDLK_KP_PLUS, Ctrl, KeyIgnored, true},
    {"keypad plus: its text types it", SDLK_KP_PLUS, None, KeyIgnored, false},
    {"Ctrl-equals types nothing", SDLK_EQUALS, Ctrl, KeyIgnored, true},
    {"Ctrl-digit types nothing", SDLK_3, Ctrl, KeyIgnored, true},
    {"Pause alone", SDLK_PAUSE, None, KeyIgnored, false},
    {"Ctrl-Pause is Ctrl-Break", SDLK_PAUSE, Ctrl, KeyCtrlBreak, true},
    {"Alt-Enter is the window's full screen", SDLK_RETURN, Alt, KeyToggleFullscreen, true},
};

// Only the action and the flag are compared; ch and scan have no expected value here, since
// Buffered takes them for KeyTyped alone.
TEST(WindowKeyMap, KeysWithoutABufferCodeAndTheirText) {
    for (const OtherCase& k : OtherKeys) {
        MappedKey m = MapKeyDown(k.sym, k.mod);
        EXPECT_EQ(m.action, k.action) << k.name;
        EXPECT_EQ(m.chord, k.chord) << k.name;
    }
}

// The window types a key as its name says (the names the replay's scripts
// use): a scenario's "key esc" reaches the program as the Esc key of the
// window does.
TEST(WindowKeyMap, WindowAndReplayGiveTheSameCodes) {
    // A replay name may stand for more than one host key: "home" and "del" each appear twice, once
    // for the key itself and once for the keypad key without Num Lock.
    const struct { const char* replayName; SDL_Keycode sym; uint16_t mod; } cases[] = {
        {"esc", SDLK_ESCAPE, None},        {"enter", SDLK_RETURN, None},
        {"backspace", SDLK_BACKSPACE, None}, {"tab", SDLK_TAB, None},
        {"f1", SDLK_F1, None},             {"f12", SDLK_F12, None},
        {"home", SDLK_HOME, None},         {"home", SDLK_KP_7, None},
        {"pgdn", SDLK_PAGEDOWN, None},     {"del", SDLK_KP_PERIOD, None},
        {"ctrl-left", SDLK_LEFT, Ctrl},    {"ctrl-home", SDLK_KP_7, Ctrl},
        {"ctrl-end", SDLK_END, Ctrl},      {"alt-minus", SDLK_MINUS, Alt},
        {"alt-x", SDLK_x, Alt},            {"alt-0", SDLK_0, Alt},
        {"ctrl-m", SDLK_m, Ctrl},          {"ctrl-shift-z", SDLK_z, Ctrl | Shift},
        {"del", SDLK_DELETE, None},
    };
    for (const auto& c : cases) {
        uint8_t ch = 0, scan = 0;
        bool ctrlBreak = false;
        // Ends the test on a name the replay does not know, as there would be no codes to compare
        // the window's with.
        ASSERT_TRUE(LookUpKeyName(c.replayName, ch, scan, ctrlBreak)) << c.replayName;
        MappedKey m = MapKeyDown(c.sym, c.mod);
        EXPECT_EQ(m.action, KeyTyped) << c.replayName;
        // The casts to int make the message show numbers; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(m.ch, ch) << c.replayName << ": window " << int(m.ch) << ", replay " << int(ch);
        EXPECT_EQ(m.scan, scan) << c.replayName << ": window " << int(m.scan) << ", replay " << int(scan);
    }
}

// What one host input puts into the type-ahead buffer: a key press (with
// its modifiers), the text input that follows it, or a key release.
struct HostInput {
    // The type decides which fields count: Down reads sym and mod, Up reads sym, Text reads text.
    // The pointer is null for the other two and does not own its string.
    enum { Down, Text, Up } type;
    SDL_Keycode sym;
    uint16_t mod;
    const char* text;
};

// Characters that come from text input carry scan code 0, which sets them apart from the pairs a
// mapped key press gives.
struct BufferedKey {
    uint8_t ch, scan;
};

// Runs the inputs through the mapping and the chord filter in the order the
// window takes SDL's events.
std::vector<BufferedKey> Buffered(const std::vector<HostInput>& inputs) {
    // One filter lives through the whole sequence, because a text input is judged by the presses
    // and releases before it. Each call starts with a new one, so no case affects the next.
    ChordText chord;
    std::vector<BufferedKey> keys;
    for (const HostInput& in : inputs) {
        switch (in.type) {
        case HostInput::Down: {
            MappedKey m = MapKeyDown(in.sym, in.mod);
            // The filter is told of every press, even one that types nothing. In Ctrl-B, then C
            // with no release between, the plain C is KeyIgnored, yet its press must end the chord
            // or its text would be dropped.
            ChordKeyDown(chord, in.sym, m);
            if (m.action == KeyTyped) keys.push_back({m.ch, m.scan});
            break;
        }
        // The key is passed on because only the chord's own key ends it: releasing Alt while X is
        // still held must leave the text "x" dropped.
        case HostInput::Up: ChordKeyUp(chord, in.sym); break;
        case HostInput::Text:
            if (!ChordTextAccepted(chord)) break;
            // NextCodePoint moves i past the bytes it took, so the loop has no step of its own.
            // The two bytes C3 A9 make one pass and give the single character 130.
            for (size_t i = 0; in.text[i] != '\0';) {
                uint8_t ch = Cp437FromUnicode(NextCodePoint(in.text, i));
                if (ch != 0) keys.push_back({ch, 0});
            }
            break;
        }
    }
    return keys;
}

// The modifier defaults to None, so a Down with one argument is a plain press, whose character has
// to come from a Text after it.
HostInput Down(SDL_Keycode sym, uint16_t mod = None) { return {HostInput::Down, sym, mod, nullptr}; }
HostInput Text(const char* text) { return {HostInput::Text, SDLK_UNKNOWN, None, text}; }
HostInput Up(SDL_Keycode sym) { return {HostInput::Up, sym, None, nullptr}; }

struct SequenceCase {
    const char* name;
    std::vector<HostInput> inputs;
    std::vector<BufferedKey> keys;
};

// Each case gives the inputs in order and the complete buffer expected after them. A held Alt-Q
// sends press, text, press, text, and must leave {0, 16} twice with no 'q' between.
TEST(WindowKeyMap, ChordsNeverTypeTheirLetter) {
    const SequenceCase cases[] = {
        {"Alt-X then y: the x of the chord is dropped, the y typed",
         {Down(SDLK_x, Alt), Text("x"), Up(SDLK_x), Down(SDLK_y), Text("y"), Up(SDLK_y)},
         {{0, 45}, {'y', 0}}},
        {"Ctrl-S with its text", {Down(SDLK_s, Ctrl), Text("s"), Up(SDLK_s)}, {{19, 31}}},
        {"Alt-1 with Shift's text", {Down(SDLK_1, Alt | Shift), Text("!")}, {{0, 120}}},
        {"Alt-minus and Alt-equals drop their text",
         {Down(SDLK_MINUS, Alt), Text("-"), Down(SDLK_EQUALS, Alt), Text("=")},
         {{0, 130}, {0, 131}}},
        {"a held Alt-Q repeats: every repeat's text is dropped",
         {Down(SDLK_q, Alt), Text("q"), Down(SDLK_q, Alt), Text("q"), Up(SDLK_q)},
         {{0, 16}, {0, 16}}},
        {"a chord without text: the released key lets the next text through",
         {Down(SDLK_b, Ctrl), Up(SDLK_b), Text("b")},
         {{2, 48}, {'b', 0}}},
        {"a chord without text: the next key press ends it",
         {Down(SDLK_b, Ctrl), Down(SDLK_c), Text("c")},
         {{2, 48}, {'c', 0}}},
        {"the release of another key keeps the chord's text dropped",
         {Down(SDLK_x, Alt), Up(SDLK_LALT), Text("x")},
         {{0, 45}}},
        {"AltGr as Ctrl+Alt types the layout's character",
         {Down(SDLK_q, Ctrl | Alt), Text("@")},
         {{'@', 0}}},
        {"plain typing with a layout character",
         {Down(SDLK_a, Shift), Text("A"), Down(SDLK_e), Text("\xC3\xA9")},
         {{'A', 0}, {130, 0}}},
    };
    for (const SequenceCase& c : cases) {
        std::vector<BufferedKey> got = Buffered(c.inputs);
        // Must be an ASSERT: the loop below runs to the size of got and would index past the end
        // of c.keys if too many keys came out.
        ASSERT_EQ(got.size(), c.keys.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].ch, c.keys[i].ch) << c.name << ", key " << i;
            EXPECT_EQ(got[i].scan, c.keys[i].scan) << c.name << ", key " << i;
        }
    }
}

// Runs the same decoding loop as Buffered without the chord filter, and adds checks on how far
// each step moves, which matter most for broken UTF-8.
TEST(WindowKeyMap, TextInputBecomesCodePage437) {
    struct TextCase {
        const char* text;
        // Empty when the text types nothing, as for the euro sign; the text itself must still be
        // read to its end.
        std::vector<uint8_t> chars;
    };
    // Some literals are split, as in "\xFF" "a", because a hex escape takes every hex digit after
    // it and would swallow the 'a'.
    const TextCase cases[] = {
        {"Az~ ", {'A', 'z', '~', ' '}},
        {"\xC3\xA9\xC3\xBC\xC3\x87", {130, 129, 128}},       // e acute, u umlaut, C cedilla
        {"\xC3\x9F\xCE\xB2", {225, 225}},                    // sharp s and Greek beta share 225
        {"\xE2\x96\x91\xE2\x95\xAC\xC2\xA0", {176, 206, 255}}, // shade, box cross, no-break space
        {"\xE2\x82\xAC", {}},                                 // the euro sign has no character
        {"\xF0\x9F\x98\x80x", {'x'}},                         // a four-byte emoji, then x
        {"\x7F\t\x01", {}},                                   // control characters type nothing
        {"\xFF" "a", {'a'}},                                  // a stray byte is skipped alone
        {"\xC3" "a", {'a'}},                                  // a cut sequence keeps the next character
        {"a\xE2\x82", {'a'}},                                 // cut at the end of the text
    };
    for (const TextCase& c : cases) {
        std::vector<uint8_t> got;
        const size_t len = std::string(c.text).size();
        for (size_t i = 0; c.text[i] != '\0';) {
            const size_t before = i;
            uint8_t ch = Cp437FromUnicode(NextCodePoint(c.text, i));
            // Stops the test when a step consumes nothing; the loop would otherwise never end.
            ASSERT_GT(i, before) << "no progress in text " << ::testing::PrintToString(std::string(c.text));
            // Reaching len is right, as the loop then sees the terminator. Going beyond it would
            // miss the terminator and read foreign memory. In "a\xE2\x82" len is 3, so the cut
            // sequence may take i from 1 to 3 at most.
            ASSERT_LE(i, len) << "read past the end of " << ::testing::PrintToString(std::string(c.text));
            if (ch != 0) got.push_back(ch);
        }
        EXPECT_EQ(got, c.chars) << ::testing::PrintToString(std::string(c.text));
    }
}

}  // namespace
