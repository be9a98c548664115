// Writing a picture of the schematic as a PNG, showing the emulated pixels
// as the monitor did: 2.4 times as tall as wide.
#pragma once

#include <string>

#include "pictures/sheet_picture.h"
#include "pictures/vector_picture.h"

// How a PNG shows the pixels: scaled sharply (nearest pixel) to square
// pixels at the monitor's shape and then by scale, or, raw, each emulated
// pixel scale x scale with a pHYs chunk stating the pixels' shape.
// fit > 0: the picture at the monitor's shape made to fit fit x fit pixels,
// for a thumbnail; each pixel then shows the colour drawn most in the part
// of the picture it stands for, so thin lines survive the shrinking.
struct PngOptions {
    int scale = 1;
    bool raw = false;
    int fit = 0;
    ColourScheme scheme = ColourScheme::Screen;
};

// The size of the PNG written for a picture of width x height emulated pixels.
void PngSize(int width, int height, const PngOptions& options, int& pngWidth, int& pngHeight);

bool WritePicturePng(const std::string& hostPath, const Picture& picture, const PngOptions& options);
