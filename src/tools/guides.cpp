// The cursor guides and the measurement window are not built yet: their
// toggles do nothing, so the guides are never on the screen and hiding or
// showing them has nothing to do.
#include "tools/guides.h"

int16_t MeasureRefX = 0, MeasureRefY = 0;

void HideGuides(bool restore) {}
void ShowGuides() {}
void ToggleVGuide() {}
void ToggleHGuide() {}
void ToggleGuideTicks() {}
void ToggleMeasure() {}
void MeasureUpdate() {}
