// The few screen readers that many tests share, on the headless machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixel of the drawing area, in drawing-area coordinates.
int AreaPixel(int x, int y);

// The whole screen, row after row.
std::vector<uint8_t> Snapshot();

// True when the default-font text stands at screen (x, y) in fg on bg, every
// dot of its 8x8 cells.
bool TextShown(int x, int y, const std::string& text, int fg, int bg);

// The alarm beeps (800 Hz tones) in the speaker's history.
int Beeps();
