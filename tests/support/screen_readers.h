// The few screen readers that many tests share, on the headless machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/drawing_area.h"

// The screen position of a drawing-area point: where the pointer is fed
// for the program to read it as (PointerX, PointerY) = (x, y).
constexpr int ScreenXOf(int x) { return x + DrawingAreaLeft; }
constexpr int ScreenYOf(int y) { return y + DrawingAreaTop; }

// Pixel of the drawing area, in drawing-area coordinates: on the screen now,
// or in a Snapshot taken before.
int AreaPixel(int x, int y);
int AreaPixelOf(const std::vector<uint8_t>& shot, int x, int y);

// The whole screen, row after row.
std::vector<uint8_t> Snapshot();
// The drawing area alone, row after row (drawing-area coordinates).
std::vector<uint8_t> AreaSnapshot();

// True when the default-font text stands at screen (x, y) in fg on bg, every
// dot of its 8x8 cells.
bool TextShown(int x, int y, const std::string& text, int fg, int bg);

// The alarm beeps (800 Hz tones) in the speaker's history.
int Beeps();
