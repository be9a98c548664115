// The Color menu: 16 colour swatches, 12 fill patterns, current samples.
#pragma once

#include <cstdint>

// The swatch / pattern index under the pointer (mouse coordinates).
int16_t ColorMenuIndex(int16_t mouseX, int16_t mouseY);
void ColorMenu();
