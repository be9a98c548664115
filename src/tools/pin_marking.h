// Pin marking (tool 6), which follows the capture frame of a library
// capture: F7 copies the records drawn since F6, the next figure dragged
// becomes the capture frame, and each left click inside the frame marks a
// pin and asks the side its lead leaves by.
#pragma once

#include "tools/tool.h"

// The capture frame's part while a frame is awaited: the tool in hand drags
// it, its commit becomes FinishCaptureRect, F5's fill gives way to the end
// of pin marking, and the pointer belongs to the capture.
void FrameWith(Tool& tool);
// The commit while a capture frame is awaited: the band just dragged
// becomes the frame (no record is stored), the pointer is held inside it
// and pin marking begins. Always false: the figure ends.
bool FinishCaptureRect();
// A left click in pin marking marks the next pin at the pointer and asks
// its direction (U, D, L or R; nothing else, not even Esc, ends the
// question). The 14th pin ends marking and saves the library.
void MarkPin();
// The middle button (waitButtons: let go of it first) or F5: pin marking
// ends with the pins marked so far and the library is saved.
void EndPinMarking(const Band& band, bool waitButtons);
bool EndPinMarkingButton(const Band& band);
void EndPinMarkingKey(const Band& band);
// Esc in pin marking: the pointer may go anywhere again.
void PinMarkingCancel();
