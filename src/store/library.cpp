// The component library is not built yet: F6 and F7 mark nothing, "Get
// library" loads nothing, so placement (tool 5) and pin marking (tool 6)
// never become active.
#include "store/library.h"

int16_t GhostX1 = 0, GhostY1 = 0;
int16_t captureMinX = 0, captureMinY = 0;

void StartCapture() {}
void EndCapture() {}
void SaveLibrary() {}
void LoadLibrary() {}
