// The Special menu: the record commands on the test point book and the
// parts list of the current schematic, and their printing. It stays open,
// running one command after another, until Esc or the right button.
#pragma once

#include <cstdint>

void SpecialMenu();

// The key that a left click at pointer row PointerY stands for: the entry
// whose rows hold it, "I" (prInt parts list) for every other row.
uint8_t SpecialMenuRowKey(int16_t pointerY);
