// Screenshots of the emulated screen as indexed 8-bit PNG files: every pixel
// value is the colour number the screen holds (0..15), so a test reads colours
// back without guessing from RGB. The palette is the PC's 16-colour palette;
// in the two-colour graphics modes colour 1 is shown white, as the monitor did.
#pragma once

#include <cstdint>
#include <string>

// Writes a 640x200 picture of colour numbers (values above 15 are stored as
// they are and shown black). False when the file cannot be written.
bool WriteIndexedPng(const std::string& hostPath, const uint8_t pixels[200][640], bool twoColour);

// The screen as it is now: the framebuffer in graphics mode, the rendered text
// screen in text mode. The mouse cursor is an overlay and never appears.
bool WriteScreenshot(const std::string& hostPath);
