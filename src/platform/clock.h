// The clock: the DOS time of day and a millisecond delay. Both come from the
// front-end (the window uses real time, the replay a virtual clock in which a
// delay takes no real time).
#pragma once

#include <cstdint>

// What one poll of the keyboard, the mouse or the clock costs in the PC's
// time. The line editor's blink is counted in idle polls and calibrated at
// start-up against the clock, so every front-end charges a poll this much,
// in the calibration and afterwards alike: the cursor then blinks at the
// rate the calibration measured, in the window as in the replay.
constexpr uint32_t PollCostMs = 1;

struct DosTime {
    uint16_t hour, minute, second, hundredths;
};

// DOS function 2Ch. Used by the blink calibration of the line editor.
void GetTime(DosTime& t);
// Waits ms milliseconds. Used by the beep, the cursor blink and dialogs.
void Delay(uint32_t ms);
// Milliseconds since the machine was switched on.
uint64_t ClockMs();
