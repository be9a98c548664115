// What the display class sets once graphics are on (see display_class.h).
#include "toolkit/display_class.h"

#include <cstdint>

#include "platform/graphics.h"
#include "state/editor_state.h"
#include "toolkit/mouse.h"

void SetDisplayClass(bool twoColour) {
    ResetPointerArea();
    TwoColourMode = twoColour;
    FontMode = twoColour ? 1 : 2;
    CharWidth = static_cast<int16_t>(TextWidth("M"));
}
