// The alarm beep on the PC speaker.
#include "toolkit/alarm_beep.h"

#include "platform/clock.h"
#include "platform/speaker.h"

void AlarmBeep() {
    Sound(800);
    Delay(150);
    Sound(600);
    Delay(100);
    NoSound();
}
