// The keys that switch the cursor guides (tools/guides.h), which work in
// every state of the editor, also while a figure is dragged.
#pragma once

// Alt-V, Alt-H: a guide on or off.
void ToggleVGuide();
void ToggleHGuide();
// F8: tick marks on the guides on or off.
void ToggleGuideTicks();
