// Pin marking (tool 6), which follows the capture frame of a library
// capture, and library placement (tool 5), which follows loading a library:
// their branches of the rubber-band cycle.
#pragma once

// CommitShape while a capture frame is awaited: the rectangle just dragged
// becomes the frame (no record is stored), the pointer is held inside it
// and pin marking begins.
void FinishCaptureRect();
// StartShape in pin marking: a left click marks the next pin at the pointer
// and asks its direction (U, D, L or R; nothing else, not even Esc, ends the
// question). The 14th pin ends marking and saves the library.
void MarkPin();
// The middle button (waitButtons: let go of it first) or F5: pin marking
// ends with the pins marked so far and the library is saved.
void EndPinMarking(bool waitButtons);

// Placement: the outline follows the pointer while it fits the drawing
// area, and each right click stores one more copy of the component there.
void PlacementStartShape();
void PlacementTrackShape();
// False when the store could not take the whole copy (nothing is stored
// then, and placement ends like any refused figure).
bool PlacementCommitShape();
