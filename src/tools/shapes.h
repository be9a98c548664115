// The rubber-band cycle shared by every tool and the basic shapes: rectangle
// (filled box), circle (filled circle) and line (continuing as a polyline).
#pragma once

#include <cstdint>

extern int16_t CircleRadius;

void StartShape();
void TrackShape();
void EraseRubberBand(bool final);
void CommitShape();
// Draws the active rubber band once more as it stands (the basic figure at
// the pointer, the arc's handle lines, the placement outline), after a
// screen restore or an erase took it off for a change beneath it.
void RedrawRubberBand();
// Esc while a figure is dragged: remove it, guides back, rubber band off.
void CancelShape();
// 2r + round(0.2r), truncated to 16 bits.
int16_t ScaledRadius(int16_t r);
