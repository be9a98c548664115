// Pictures of the drawing for the page's downloads: RGBA pixels (as a
// canvas's ImageData holds them) at the monitor's 4:3 shape, each emulated
// pixel scaled sharply (nearest row) to 2.4 times as tall as wide, which the
// page turns into a PNG.
#pragma once

#include <cstdint>

// The drawing area as the screen shows it now, pixel for pixel. Returns the
// pixels, row after row; valid until the next call.
const uint32_t* TakeViewPicture();
int PictureWidth();
int PictureHeight();
