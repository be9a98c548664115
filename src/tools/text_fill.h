// The two ways of adding to a drawing without a rubber band: the text tool
// (tool 7), one character record per typed character, and the flood fill
// from the middle button or F5.
#pragma once

// Fills the region under the pointer with the current fill pattern and
// colour, bounded by pixels of the current colour, and stores the fill
// record. A press over the menu bar fills and stores nothing.
void FloodFillAt();
// The StartShape branch of the text tool: asks for a line of text across the
// pointer's row and stores it; the rubber band the press began ends here.
void TextStartShape();
