// The Special menu: test point books, parts lists, printing.
#pragma once

void SpecialMenu();
// Part of the editor reset: the test point record buffer's text fields emptied.
void ResetTestPointBuffer();
