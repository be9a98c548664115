// Erasing by count and pick erase are not built yet: Ctrl-Left, Ctrl-Right,
// Ctrl-End, Alt-minus and a right click without a figure change nothing.
#include "store/erase.h"

void EraseVectors(int mode) {}
void PickErase(int16_t x, int16_t y) {}
