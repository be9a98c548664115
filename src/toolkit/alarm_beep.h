// The alarm beep: the program's only error signal besides its dialogs. A
// refusal (a full store, a character past an entry's end, a missing mouse
// driver) is answered with it alone.
#pragma once

// 800 Hz for 150 ms, then 600 Hz for 100 ms.
void AlarmBeep();
