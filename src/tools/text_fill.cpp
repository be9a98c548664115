// The text tool and flood fill are not built yet: the middle button and F5
// fill nothing, and tool 7 types nothing.
#include "tools/text_fill.h"

void FloodFillAt() {}
void TextStartShape() {}
