// The two yes/no waits of every question. Neither wait draws: the caller has
// already put the question on the screen.
#include "toolkit/yes_no.h"

#include <cstdint>

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "state/editor_state.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"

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

bool AskYesNoKeys() {
    FlushKeys();
    for (;;) {
        const uint8_t key = UpperCaseKey(ReadPlainKey());
        if (key == 'Y') return true;
        if (key == 'N' || key == EscKey) return false;
    }
}
