// Taking records off the end of the drawing: erasing hides the last visible
// records behind the insertion point, where they can be restored; deleting
// removes them for good. A right click on a record's first point erases that
// record and everything drawn after it.
#pragma once

#include <cstdint>

enum EraseMode {
    EraseRestore = 1,      // make the next n erased records visible (Ctrl-Right)
    EraseHide = 2,         // hide the last n visible records (Ctrl-Left, the pick)
    EraseRestoreAll = 3,   // every erased record visible again (Ctrl-End)
    EraseDelete = 4,       // remove the last n visible records for good (Alt-minus)
};

// n = 0 asks "How many vectors: " first (restore all never asks); an empty
// answer is 1, Esc changes nothing. Repaints whenever the mode had something
// to act on.
void EraseVectors(EraseMode mode, uint16_t n = 0);
// The first visible record whose first point lies within 5 pixels of the
// world point (x, y) on both axes, and every visible record after it, are
// erased. The search itself, for the benchmark: the position, or 0.
void PickErase(int16_t x, int16_t y);
uint16_t PickRecord(int16_t x, int16_t y);
