// Cursor guides (horizontal and vertical lines following the pointer, with
// optional ticks) and the measurement window.
#pragma once

#include <cstdint>

extern int16_t MeasureRefX, MeasureRefY;

void HideGuides(bool restore);
void ShowGuides();
void ToggleVGuide();
void ToggleHGuide();
void ToggleGuideTicks();
void ToggleMeasure();
void MeasureUpdate();
