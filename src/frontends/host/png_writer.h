// Indexed 4-bit PNG files of colour numbers with a 16-entry palette: every
// pixel value is the colour number (0..15), so a test reads colours back without guessing from RGB.
// The palette is the PC's 16-colour palette; in the two-colour graphics modes
// colour 1 is shown white, as the monitor did. The replay's screenshots and
// the export tool's pictures are written here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A picture to write: its size, the display class, and the pixel shape to
// state in a pHYs chunk (pixels per unit across and down; 0 writes none).
struct PngPicture {
    int width = 0, height = 0;
    bool twoColour = false;
    uint32_t pixelsPerUnitX = 0, pixelsPerUnitY = 0;
    // The RGB each colour number 0..15 is shown in, when not the monitor's.
    std::function<uint32_t(uint8_t colour)> rgb;
    // Row y of the picture (width colour numbers); called once per row, in
    // order. nullptr for a row the same as the one before (not row 0): a
    // picture stretched to the monitor's shape repeats most of its rows,
    // which are then packed once.
    std::function<const uint8_t*(int y)> row;
};

// Writes the picture to a host file. False when the file cannot be written
// (a partly written file is removed).
bool WritePictureFile(const std::string& hostPath, const PngPicture& picture);

// Writes a 640x200 picture of colour numbers (values above 15 are stored as
// colour 0). False when the file cannot be written.
bool WriteIndexedPng(const std::string& hostPath, const uint8_t pixels[200][640], bool twoColour);

// The screen as it is now: the framebuffer in graphics mode, the rendered text
// screen in text mode. The mouse cursor is an overlay and never appears.
bool WriteScreenshot(const std::string& hostPath);
