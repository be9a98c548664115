// Replicate (F3): the records drawn since the F2 mark, copied a number of
// times, each set shifted a fixed number of pixels further in one direction.
#pragma once

#include <cstdint>

// Asks the direction, the times and the pixels, then inserts the copies and
// repaints. Nothing after the mark, Esc at a question, or times 0 or empty
// make no copies; a copy the store refuses, or one that would leave the
// 16-bit coordinate range, ends the copying.
void Replicate();

// The copying itself, for the dialog and its tests: `times` sets of the
// records ReplicateMark+1..UsedCount, set k moved k * step pixels towards
// direction ('U', 'D', 'L' or 'R'). Returns the copies made.
uint16_t ReplicateRecords(char direction, int times, int step);
