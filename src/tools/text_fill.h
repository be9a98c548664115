// The text tool and flood fill.
#pragma once

void FloodFillAt();
void TextStartShape();
