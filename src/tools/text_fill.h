// The two ways of adding to a drawing without a rubber band: the text tool
// (tool 7), one character record per typed character, and the flood fill
// from the middle button or F5.
#pragma once

#include "tools/tool.h"

// Fills the region under the pointer with the current fill pattern and
// colour, bounded by pixels of the current colour, and stores the fill
// record; a band in progress comes off for the fill and goes back on after
// it. A press over the menu bar fills and stores nothing.
void FloodFillAt(const Band& band);
// The flood fill as the tools' middle-button and F5 handlers.
bool FillWithButton(const Band& band);
void FillWithKey(const Band& band);
// The text tool's start: asks for a line of text across the pointer's row
// and stores it; the rubber band the press began ends here.
void TextStartShape();
