// The two yes/no waits of every question. Neither wait draws: the caller has
// already put the question on the screen.
#include "toolkit/yes_no.h"

#include <cstdint>

#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "state/editor_state.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

// The host's questions, as the program's other questions stand.
constexpr PopupColours QuestionColours = {{14, 1}, {4, 0}, 6, {15, 1}};
constexpr int16_t QuestionTop = 88, QuestionBottom = 98;

}  // namespace

bool AskYesNo() {
    FlushKeys();
    for (;;) {
        KeyChar = 0;
        if (KeyPressed())
            KeyChar = ReadPlainKey();
        else
            ReadPointer();
        const uint8_t key = UpperCaseKey(KeyChar);
        // Buttons are compared as whole values: two buttons together answer nothing.
        if (key == 'Y' || PointerButtons == LeftButton) return true;
        if (key == 'N' || PointerButtons == RightButton) return false;
    }
}

bool AskCentredQuestion(const std::string& question) {
    // The keys it takes said as the program's own questions say them.
    const std::string text = question.substr(0, CentredQuestionMost) + " [Y/N]";
    const int16_t width = static_cast<int16_t>(TextWidth(text) + 8);
    const int16_t left = static_cast<int16_t>((GetMaxX() + 1 - width) / 2);
    HideCursor();
    OpenPopup(left, QuestionTop, static_cast<int16_t>(left + width), QuestionBottom, QuestionColours);
    OutTextXY(3, 1, text);
    const bool yes = AskYesNoKeys();
    ClosePopup();
    ApplyDrawingAttributes();
    ShowCursor();
    return yes;
}

bool AskYesNoKeys() {
    FlushKeys();
    for (;;) {
        const uint8_t key = UpperCaseKey(ReadPlainKey());
        if (key == 'Y') return true;
        if (key == 'N' || key == EscKey) return false;
    }
}
