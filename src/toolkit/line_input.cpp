// The one-line text editor that every dialog types into, and the small key
// operations the whole program uses. The editor draws in the kernel's 8x8
// default font, accepts only the characters of its kind, refuses characters
// past its maximum with a beep and blinks its own cursor by counting idle
// keyboard polls; there is no timer.
#include "toolkit/line_input.h"

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/text_entry.h"
#include "toolkit/alarm_beep.h"

const char* const EscapeMarker = "^ESC^";
uint16_t BlinkPeriod = 0;

namespace {

constexpr int MaxLineLength = 80;
constexpr uint32_t CursorPauseMs = 100;

bool Accepted(int kind, uint8_t key) {
    // An unknown kind takes no character but still lets the user leave.
    if (key == BackspaceKey || key == EnterKey || key == EscKey) return true;
    return CharacterAccepted(kind, key);
}

// The editor's state for one call.
struct LineEditor {
    int16_t x, y;
    int16_t textColour, backColour;
    bool cursorOn;
    bool cursorShown = false;
};

// Shows or hides the cursor: an underline under the next character cell with
// a bar at its right edge. Each toggle pauses, which is what paces the blink.
void ToggleCursor(LineEditor& ed) {
    if (!ed.cursorOn) return;
    SetColor(ed.cursorShown ? ed.backColour : ed.textColour);
    Line(ed.x, ed.y + 7, ed.x + 8, ed.y + 7);
    Line(ed.x + 8, ed.y, ed.x + 8, ed.y + 6);
    ed.cursorShown = !ed.cursorShown;
    Delay(CursorPauseMs);
}

void HideEditorCursor(LineEditor& ed) {
    if (ed.cursorShown) ToggleCursor(ed);
}

// Polls until a key of the kind arrives, blinking the cursor meanwhile.
uint8_t WaitAcceptedKey(LineEditor& ed, int kind) {
    uint16_t idle = 0;
    for (;;) {
        uint8_t key = 0;
        if (KeyPressed()) {
            key = ReadPlainKey();             // extended keys are dropped whole
            if (kind == InputFileName && key == '.') key = 0;
        } else {
            ++idle;
            if (idle == BlinkPeriod) {
                ToggleCursor(ed);
                idle = 0;
            }
        }
        if (key != 0 && Accepted(kind, key)) return key;
    }
}

}  // namespace

std::string InputLine(int16_t x, int16_t y, int16_t textColour, int16_t backColour,
                      int kind, int maximum, uint8_t cursorOn) {
    const TextEntry entry;
    FlushKeys();
    const int savedColour = GetColor();
    LineSettingsType savedLine;
    GetLineSettings(savedLine);
    SetLineStyle(SolidLn, 0, NormWidth);
    if (maximum > MaxLineLength) maximum = MaxLineLength;
    if (maximum < 1) maximum = 1;
    SetColor(textColour);

    LineEditor ed{x, y, textColour, backColour, cursorOn != 0};
    char buffer[MaxLineLength];
    int count = 0;
    uint8_t key;
    do {
        key = WaitAcceptedKey(ed, kind);
        if (key == BackspaceKey) {
            if (count > 0) {
                HideEditorCursor(ed);
                ed.x = static_cast<int16_t>(ed.x - TextWidth(std::string(1, buffer[count - 1])));
                SetColor(backColour);
                for (int j = 0; j <= 8; ++j) Line(ed.x, ed.y + j, ed.x + 8, ed.y + j);
                SetColor(textColour);
                --count;
            }
        } else if (key != EnterKey && key != EscKey) {
            if (count < maximum) {
                const std::string ch(1, static_cast<char>(key));
                buffer[count++] = static_cast<char>(key);
                HideEditorCursor(ed);
                SetColor(textColour);
                OutTextXY(ed.x, ed.y, ch);
                ed.x = static_cast<int16_t>(ed.x + TextWidth(ch));
            } else {
                AlarmBeep();
            }
        }
    } while (key != EnterKey && key != EscKey);

    HideEditorCursor(ed);
    SetLineStyle(savedLine.lineStyle, savedLine.pattern, savedLine.thickness);
    SetColor(savedColour);
    if (key == EscKey) return EscapeMarker;
    return std::string(buffer, static_cast<size_t>(count));
}

void CalibrateBlink() {
    // The editor's blink is counted in idle polls, so measure how many polls
    // of about 10 ms fit into one second of the DOS clock. The loops are
    // bounded so that a clock that never ticks cannot hang the start.
    constexpr long MaxReads = 1000000;
    constexpr uint16_t MaxPasses = 6000;
    DosTime t;
    GetTime(t);
    const uint16_t first = t.second;
    for (long i = 0; i < MaxReads && t.second == first; ++i) GetTime(t);
    const uint16_t start = t.second;
    uint16_t count = 0;
    do {
        GetTime(t);
        Delay(10);
        ++count;
    } while (t.second == start && count < MaxPasses);
    BlinkPeriod = static_cast<uint16_t>(count / 10);
}

void FlushKeys() {
    while (KeyPressed()) ReadKey();
}

// The key is taken whole: the second code of an extended key left waiting
// would be read by whatever reads keys next as a plain character (Del as
// "S", Home as "G"), so that dismissing a message could run a command.
void WaitKey() { ReadPlainKey(); }

uint8_t ReadPlainKey() {
    const uint8_t c = ReadKey();
    if (c == 0) ReadKey();
    return c;
}

uint8_t UpperCaseKey(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

void ReadKeyCode(uint8_t& code) { code = ReadKey(); }

void UpperCaseText(std::string& text) {
    for (char& c : text) c = static_cast<char>(UpperCaseKey(static_cast<uint8_t>(c)));
}
