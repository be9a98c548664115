// The program's own 5x7 font for titles, menu captions and some prompts.
#pragma once

#include <cstdint>
#include <string>

extern const uint8_t BitmapFontTable[95 * 7];

void BitmapText(const std::string& text, int16_t x, int16_t y, int16_t colour, uint8_t mode);
