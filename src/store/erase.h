// Erasing, restoring and deleting records by count, and pick erase.
#pragma once

#include <cstdint>

// mode 1 restore n, 2 erase n, 3 restore all, 4 delete n.
void EraseVectors(int mode);
// Erase the record nearest the world point (x, y).
void PickErase(int16_t x, int16_t y);
