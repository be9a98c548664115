// Library placement and pin marking.
#pragma once

// Draws the placement outline again at its screen position (after a scroll).
void DrawPlacementOutline();
void EndPinMarking(bool waitButtons);
